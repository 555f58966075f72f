// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/settings_file.h"

#include "config/colors.h"
#include "config/settings.h"
#include "util/dates.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace gbx {

namespace {

using SettingField = std::variant<std::uint8_t Settings::*, std::int32_t Settings::*,
                                  TColor Settings::*, bool Settings::*, std::string Settings::*>;

// The alternative held in Field picks, through std::visit in ApplyScalar, the Convert overload
// that parses the value.
struct ScalarKey {
    std::string_view Name;
    SettingField Field;
};

// The scalar settings, each under its key.
const ScalarKey ScalarKeys[] = {
    {"LastDirs", &Settings::LastDirs},
    {"TitlesSize", &Settings::TitlesSize},
    {"LabelsSize", &Settings::LabelsSize},
    {"MinDistDiv", &Settings::MinDistDiv},
    {"LinesWidth", &Settings::LinesWidth},
    {"LabelSepX", &Settings::LabelSepX},
    {"LabelSepY", &Settings::LabelSepY},
    {"PathLength", &Settings::PathLength},
    {"AvgSize", &Settings::AvgSize},
    {"SmpAvgSize", &Settings::SmpAvgSize},
    {"CUPeriod", &Settings::CUPeriod},
    {"CMPScale", &Settings::CMPScale},
    {"CurrentTDB", &Settings::CurrentTDB},
    {"MaxAvgDist", &Settings::MaxAvgDist},
    {"FillColor", &Settings::FillColor},
    {"PenColor", &Settings::PenColor},
    {"GridColor", &Settings::GridColor},
    {"AutoColor", &Settings::AutoColor},
    {"MajorGrid", &Settings::MajorGrid},
    {"MinorGrid", &Settings::MinorGrid},
    {"ShowLegend", &Settings::ShowLegend},
    {"AutoAxes", &Settings::AutoAxes},
    {"CleanClose", &Settings::CleanClose},
    {"Bar2kbar", &Settings::Bar2kbar},
    {"Log2a", &Settings::Log2a},
    {"Numerate", &Settings::Numerate},
    {"NumerateAll", &Settings::NumerateAll},
    {"AddCMP", &Settings::AddCMP},
    {"GBXPaused", &Settings::GBXPaused},
    {"ShowAVG", &Settings::ShowAVG},
    {"xAll", &Settings::xAll},
    {"x15s", &Settings::x15s},
    {"xIR", &Settings::xIR},
    {"xSimple", &Settings::xSimple},
    {"xCross", &Settings::xCross},
    {"xEllipse", &Settings::xEllipse},
    {"ForceDB", &Settings::ForceDB},
    {"ColoredAvg", &Settings::ColoredAvg},
    {"WtSmpAvg", &Settings::WtSmpAvg},
    {"AvgOut", &Settings::AvgOut},
    {"SmpAvgOut", &Settings::SmpAvgOut},
    {"SmpJackknife", &Settings::SmpJackknife},
    {"AvgBW", &Settings::AvgBW},
    {"ChkUpdates", &Settings::ChkUpdates},
    {"WatchFolder", &Settings::WatchFolder},
    {"Repository", &Settings::Repository},
    {"GBXDir", &Settings::GBXDir},
    {"DOSBox", &Settings::DOSBox},
};

// The reader (ApplyDesktopField) and the writer (SettingsWriter::Desktop) share these tables, so a
// key added here is both read and written.
struct DesktopFlag {
    std::string_view Name;
    bool tDesktop::*Field;
};
struct DesktopBound {
    std::string_view Name;
    int tDesktop::*Field;
};

const DesktopFlag DesktopFlags[] = {{"ShowEquil", &tDesktop::ShowEquil},
                                    {"ShowFiles", &tDesktop::ShowFiles},
                                    {"ShowCMP", &tDesktop::ShowCMP},
                                    {"ShowOpt", &tDesktop::ShowOpt}};

// In the order the writer puts them.
const DesktopBound DesktopBounds[] = {
    {"MainTop", &tDesktop::MainTop},       {"MainLeft", &tDesktop::MainLeft},
    {"MainHeight", &tDesktop::MainHeight}, {"MainWidth", &tDesktop::MainWidth},
    {"FileTop", &tDesktop::FileTop},       {"FileLeft", &tDesktop::FileLeft},
    {"FileHeight", &tDesktop::FileHeight}, {"FileWidth", &tDesktop::FileWidth},
    {"OptTop", &tDesktop::OptTop},         {"OptLeft", &tDesktop::OptLeft},
    {"EquTop", &tDesktop::EquTop},         {"EquLeft", &tDesktop::EquLeft},
    {"EquHeight", &tDesktop::EquHeight},   {"EquWidth", &tDesktop::EquWidth},
    {"CMPTop", &tDesktop::CMPTop},         {"CMPLeft", &tDesktop::CMPLeft},
    {"CMPHeight", &tDesktop::CMPHeight},   {"CMPWidth", &tDesktop::CMPWidth},
    {"AvgTop", &tDesktop::AvgTop},         {"AvgLeft", &tDesktop::AvgLeft},
    {"AvgHeight", &tDesktop::AvgHeight},   {"AvgWidth", &tDesktop::AvgWidth},
    {"FindTop", &tDesktop::FindTop},       {"FindLeft", &tDesktop::FindLeft},
};

// The reader looks only at the first character (Y/y or N/n), so these words read back to the same
// flag.
const char* YesNo(bool b) {
    return b ? "Yes" : "No";
}

// Written as a signed 32-bit decimal, the form that Convert for TColor parses back.
std::string ColorText(TColor c) {
    return std::to_string(std::int32_t(c));
}

// Applies the lines of one settings file; each line's key and value are held
// while it is applied so that every conversion can report the line.
class SettingsReader {
  public:
    SettingsReader(Settings& s, Ui& ui) : s_(s), ui_(ui) {}

    // Only the first "=" splits the line, so a value may hold more of them. Lines without "="
    // (blank ones too) are skipped. The tables are tried in order (scalars, desktop fields,
    // collections), and the first match takes the key.
    void Line(std::string_view line) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        // key_ and value_ point into the caller's bytes and are valid only while this call runs.
        key_ = TrimView(line.substr(0, eq));
        value_ = line.substr(eq + 1);
        if (ApplyScalar() || ApplyDesktopField() || ApplyCollection()) return;
        ui_.message("Unknown variable in GBX_View.ini: " + Cp1252ToUtf8(UpperCase(key_)));
    }

  private:
    // A case-insensitive match, so "lastdirs" and "LASTDIRS" both find LastDirs.
    bool Is(std::string_view name) const { return EqualsNoCase(key_, name); }

    // The key is shown upper-cased and the text left-trimmed, both converted from CP1252 to UTF-8
    // for the message.
    void Bad(std::string_view text) {
        ui_.message("Error in GBX_View.ini, variable " + Cp1252ToUtf8(UpperCase(key_)) + ": " +
                    Cp1252ToUtf8(TrimLeftView(text)));
    }

    // A signed decimal number of 32 bits. On a bad character the digits before
    // it count; a number that does not fit leaves target as it was.
    void Convert(std::string_view text, std::int32_t& target) {
        // Only leading blanks are trimmed, so a trailing blank counts as a bad character. " 12x"
        // stores 12 and reports; "" or "-" stores 0 (no digits) and reports.
        const std::string_view t = TrimLeftView(text);
        std::size_t i = 0;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        const std::size_t first = i;
        // 2^31 = 2147483648, the magnitude of INT32_MIN.
        constexpr std::int64_t Limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
        std::int64_t v = 0;
        bool overflow = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            if (!overflow) {
                v = v * 10 + (t[i] - '0');
                // Accumulation stops once v passes Limit, so v never grows past about ten times
                // Limit and cannot overflow 64 bits.
                overflow = v > Limit;
            }
        if (negative) v = -v;
        // "-2147483648" gives v = -Limit and is stored as INT32_MIN; "2147483648" leaves v ==
        // Limit and is refused, keeping target.
        overflow = overflow || v == Limit;
        if (!overflow) target = std::int32_t(v);
        if (overflow || i == first || i != t.size()) Bad(text);
    }
    // The number is parsed as 32 bits, and only its low byte is kept: 300 becomes 44 and -1
    // becomes 255. Starting from the present value keeps it when the number overflows.
    void Convert(std::string_view text, std::uint8_t& target) {
        std::int32_t v = target;
        Convert(text, v);
        target = std::uint8_t(std::uint32_t(v) & 0xFF);
    }
    // The value goes through int32, matching ColorText on the writing side.
    void Convert(std::string_view text, TColor& target) {
        auto v = std::int32_t(target);
        Convert(text, v);
        target = TColor(v);
    }
    // "yes", "Y" and "yellow" all give true. An empty or other value is reported and leaves target
    // unchanged.
    void Convert(std::string_view text, bool& target) {
        const std::string_view t = TrimLeftView(text);
        const char c = t.empty() ? '\0' : t.front();
        if (c == 'Y' || c == 'y')
            target = true;
        else if (c == 'N' || c == 'n')
            target = false;
        else
            Bad(text);
    }
    void Convert(std::string_view text, std::string& target) { target = Trim(text); }

    // s_.*field names the member of the settings that the key's pointer designates.
    bool ApplyScalar() {
        for (const ScalarKey& k : ScalarKeys)
            if (Is(k.Name)) {
                std::visit([&](auto field) { Convert(value_, s_.*field); }, k.Field);
                return true;
            }
        return false;
    }

    // Fields of the desktop started last; ignored before the first Desktop line.
    bool ApplyDesktopField() {
        // A field met before any Desktop line still counts as known, so it is not reported as
        // unknown, but it is not stored.
        for (const DesktopFlag& f : DesktopFlags)
            if (Is(f.Name)) {
                if (!s_.Desktops.empty()) Convert(value_, s_.Desktops.back().*f.Field);
                return true;
            }
        for (const DesktopBound& f : DesktopBounds)
            if (Is(f.Name)) {
                if (!s_.Desktops.empty()) Convert(value_, s_.Desktops.back().*f.Field);
                return true;
            }
        return false;
    }

    // The order of lines matters here: Cfc belongs to the last Phase, SLN to the last TDB, and
    // desktop fields to the last Desktop.
    bool ApplyCollection() {
        if (Is("PlotPath"))
            s_.PlotPaths.push_back(Trim(value_));
        else if (Is("Color"))
            Convert(value_, s_.ColorList.emplace_back());
        else if (Is("Extension"))
            Extension();
        else if (Is("Desktop"))
            Desktop();
        else if (Is("Phase"))
            Phase();
        else if (Is("Cfc"))
            Cfc();
        else if (Is("TDB"))
            s_.Databases.push_back({Trim(value_).substr(0, MaxDatabaseNameLength), "?"});
        else if (Is("SLN"))
            Solution();
        else if (Is("dTRanges"))
            DTRanges();
        else if (Is("LastUpdate"))
            s_.LastUpdate = ParseUpdateTime(value_).value_or(NowAsDays());
        else
            return false;
        return true;
    }

    // "plt Yes" gives "PLT", checked. A value without a blank is kept as written, not upper-cased,
    // and is checked. Either way the type is cut to 3 characters, so "plot" becomes "plo".
    void Extension() {
        const std::string_view v = TrimView(value_);
        // The limit is tested before anything is added, so the 21st and later lines are reported
        // and dropped.
        if (s_.Extensions.size() >= std::size_t(MaxExtensions)) {
            ui_.message("Error in GBX_View.ini: maximum number of extensions is 20, " +
                        Cp1252ToUtf8(UpperCase(key_)) + " " + Cp1252ToUtf8(v) + " is ignored");
            return;
        }
        // An empty type could not be written back: "Extension= Yes" reads as
        // the type "Yes".
        if (v.empty()) {
            Bad(v);
            return;
        }
        std::string ext(v);
        bool checked = true;
        std::size_t blank = 0;
        while (blank < v.size() && !IsBlank(v[blank]))
            ++blank;
        if (blank < v.size()) {
            ext = UpperCase(TrimView(v.substr(0, blank)));
            // A bad flag is reported and leaves checked true.
            Convert(v.substr(blank + 1), checked);
        }
        // This keeps ExtensionChecked exactly as long as Extensions before both grow by one.
        s_.ExtensionChecked.resize(s_.Extensions.size());
        s_.Extensions.push_back(ext.substr(0, MaxExtensionLength));
        s_.ExtensionChecked.push_back(checked);
    }

    void Desktop() {
        // A new desktop starts as a copy of the one before it, so fields it does not list keep
        // that desktop's values. The first desktop starts from zeros.
        s_.Desktops.push_back(s_.Desktops.empty() ? tDesktop{} : s_.Desktops.back());
        // The names are brought to one per earlier desktop so that the new name lands at the new
        // desktop's index.
        s_.DesktopNames.resize(s_.Desktops.size() - 1);
        s_.DesktopNames.push_back(Trim(value_));
    }

    // CfcSeries is set to -1, meaning no series yet.
    void Phase() {
        tPhaseDef def;
        def.Name = MakeAbbreviation(TrimView(value_));
        def.CfcSeries.fill(-1);
        s_.PhaseDefs.push_back(std::move(def));
    }

    // The writer produces "name;Yes": the name is taken up to ';', and what follows is the checked
    // flag.
    void Cfc() {
        if (s_.PhaseDefs.empty()) {
            ui_.message("Error in GBX_View.ini: variable " + Cp1252ToUtf8(UpperCase(key_)) +
                        " appeared before phase definition");
            return;
        }
        tPhaseDef& def = s_.PhaseDefs.back();
        if (def.CfcCount >= MaxVariables) {
            ui_.message("Error in GBX_View.ini: phase " + Cp1252ToUtf8(def.Name) +
                        " has more than 25 variables, " + Cp1252ToUtf8(UpperCase(key_)) + " " +
                        Cp1252ToUtf8(TrimView(value_)) + " is ignored");
            return;
        }
        std::string rest(value_), name;
        SplitField(rest, ';', name);
        const std::size_t i = def.CfcCount++;
        def.CfcNames[i] = MakeAbbreviation(name);
        // The flag is cleared before Convert, so a bad or missing flag leaves the variable
        // unchecked.
        def.CfcChecked[i] = false;
        def.CfcPresent[i] = false;
        def.CfcSeries[i] = -1;
        Convert(rest, def.CfcChecked[i]);
    }

    // The name is trimmed and cut to 12 characters, and it overwrites the "?" of the last TDB
    // entry.
    void Solution() {
        const std::string name = Trim(value_);
        if (s_.Databases.empty()) {
            ui_.message("Error in GBX_View.ini: SLN-file " + Cp1252ToUtf8(name) +
                        " is specified before any of TDB-files");
            return;
        }
        s_.Databases.back().SLN = name.substr(0, MaxDatabaseNameLength);
    }

    // Pairs of a class limit and its colour, separated by blanks.
    void DTRanges() {
        // "10 255 20 65280" adds two classes: limit 10 with colour 255, and limit 20 with colour
        // 65280. Every class starts hidden. The grays are filled in afterwards by SetDTRangeGrays
        // in ParseSettings.
        std::string rest = Trim(value_), limit, color;
        while (!rest.empty()) {
            SplitField(rest, ' ', limit);
            SplitField(rest, ' ', color);
            std::int32_t l = 0;
            tDTRangeColor c;
            Convert(limit, l);
            Convert(color, c.Color);
            s_.DTRangeLimits.push_back(l);
            s_.DTRangeColors.push_back(c);
            s_.DTRangeShown.push_back(false);
        }
    }

    Settings& s_;
    Ui& ui_;
    std::string_view key_;
    std::string_view value_;
};

// A text value the reader would get back unchanged in its meaning: one that
// holds no control character (a line end would split the line, a NUL or a
// Ctrl-Z is junk from a damaged file).
bool Writable(std::string_view value) {
    return !HasControlCharacters(value);
}

// Collects the whole file in memory with CRLF line ends. Take moves the text out and leaves the
// writer empty.
class SettingsWriter {
  public:
    // A text setting; left out when it cannot be written, so that the next
    // start takes the default instead of a broken line.
    void Text(std::string_view key, std::string_view value) {
        if (Writable(value)) Line(key, value);
    }
    void Line(std::string_view key, std::string_view value) {
        out_ += key;
        out_ += '=';
        out_ += value;
        out_ += CrLf;
    }
    // The const char* and std::string overloads exist because a string literal would otherwise
    // pick this bool overload: pointer-to-bool is a standard conversion and beats the conversion
    // to string_view.
    void Line(std::string_view key, bool value) { Line(key, std::string_view(YesNo(value))); }
    void Line(std::string_view key, const char* value) { Line(key, std::string_view(value)); }
    void Line(std::string_view key, const std::string& value) {
        Line(key, std::string_view(value));
    }
    // Widening to int64 makes uint8_t fields print as numbers rather than as characters.
    void Number(std::string_view key, std::int64_t value) { Line(key, std::to_string(value)); }
    void Color(std::string_view key, TColor value) { Line(key, ColorText(value)); }
    void Empty() { out_ += CrLf; }

    void Desktop(const std::string& name, const tDesktop& d) {
        // Every desktop is written, so that the fields of the following ones stay
        // in place; control characters are dropped from its name.
        std::string shown;
        // Each character is tested on its own, so only the control characters are removed and the
        // rest of the name is kept.
        for (char c : name)
            if (!HasControlCharacters(std::string_view(&c, 1))) shown += c;
        Line("Desktop", shown);
        for (const DesktopFlag& f : DesktopFlags)
            Line(f.Name, d.*f.Field);
        for (const DesktopBound& f : DesktopBounds)
            Number(f.Name, d.*f.Field);
        Empty();
    }

    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

} // namespace

// Grays are derived only once every dTRanges line is in, and NormalizeSettings runs last so that
// it sees the whole file.
void ParseSettings(std::string_view bytes, Settings& s, Ui& ui) {
    SettingsReader reader(s, ui);
    for (std::string_view line : SplitLines(bytes))
        reader.Line(line);
    SetDTRangeGrays(s);
    NormalizeSettings(s, ui);
}

// A missing file is not a refusal: the empty parse gives the defaults, and true is returned. A
// file that exists but was not read is reported, parsed as empty, and returns false. If exists()
// fails, the file counts as missing.
bool ReadSettings(const std::string& path, Settings& s, Ui& ui) {
    const FileBytes read = ReadRegularFile(path, SettingsFileLimit);
    std::error_code ec;
    const bool refused = !read.Bytes && std::filesystem::exists(path, ec);
    if (refused)
        ui.message("Error: the settings file " + path + " was not read (" + read.Reason +
                   "): the default settings are used, and it is not replaced");
    ParseSettings(read.Bytes ? std::string_view(*read.Bytes) : std::string_view(), s, ui);
    return !refused;
}

// The keys come out in a fixed order, followed by the desktops and then the phases.
std::string FormatSettings(const Settings& s) {
    SettingsWriter w;
    for (const std::string& p : s.PlotPaths)
        w.Text("PlotPath", p);
    w.Number("LastDirs", s.LastDirs);
    w.Text("Repository", s.Repository);
    w.Number("PathLength", s.PathLength);
    if (!s.GBXDir.empty()) w.Text("GBXDir", s.GBXDir);
    w.Text("DOSBox", s.DOSBox);
    w.Line("ForceDB", s.ForceDB);
    for (const tDatabase& db : s.Databases) {
        // A TDB and its SLN are left out together, so that on reading, each SLN still attaches to
        // its own TDB.
        if (!Writable(db.TDB) || !Writable(db.SLN)) continue;
        w.Line("TDB", db.TDB);
        w.Line("SLN", db.SLN);
    }
    // CurrentTDB is written only when it is non-negative and databases exist.
    if (s.CurrentTDB >= 0 && !s.Databases.empty()) w.Number("CurrentTDB", s.CurrentTDB);
    w.Line("GBXPaused", s.GBXPaused);
    w.Line("ShowAVG", s.ShowAVG);
    w.Line("xAll", s.xAll);
    w.Line("x15s", s.x15s);
    w.Line("xIR", s.xIR);
    w.Line("xSimple", s.xSimple);
    w.Line("xCross", s.xCross);
    w.Line("xEllipse", s.xEllipse);
    for (std::size_t i = 0; i < s.Extensions.size(); ++i) {
        // A blank would end the type early when it is read back.
        if (!Writable(s.Extensions[i]) || Contains(s.Extensions[i], " ")) continue;
        // An extension without a checked flag is written as checked.
        const bool checked = i < s.ExtensionChecked.size() ? s.ExtensionChecked[i] : true;
        w.Line("Extension", s.Extensions[i] + " " + YesNo(checked));
    }
    w.Line("AutoColor", s.AutoColor);
    for (TColor c : s.ColorList)
        w.Color("Color", c);
    w.Color("FillColor", s.FillColor);
    w.Color("PenColor", s.PenColor);
    w.Color("GridColor", s.GridColor);
    w.Line("MajorGrid", s.MajorGrid);
    w.Line("MinorGrid", s.MinorGrid);
    w.Number("TitlesSize", s.TitlesSize);
    w.Number("LabelsSize", s.LabelsSize);
    w.Line("ShowLegend", s.ShowLegend);
    w.Line("AutoAxes", s.AutoAxes);
    w.Line("CleanClose", s.CleanClose);
    w.Number("MinDistDiv", s.MinDistDiv);
    w.Number("LinesWidth", s.LinesWidth);
    w.Line("Bar2kbar", s.Bar2kbar);
    w.Line("Log2a", s.Log2a);
    w.Number("LabelSepX", s.LabelSepX);
    w.Number("LabelSepY", s.LabelSepY);
    w.Line("Numerate", s.Numerate);
    // Written only when on, so a file of the usual keys stays as it was.
    if (s.NumerateAll) w.Line("NumerateAll", s.NumerateAll);
    w.Line("AddCMP", s.AddCMP);
    w.Number("CMPScale", s.CMPScale);
    if (!s.DTRangeLimits.empty()) {
        std::string ranges;
        for (std::size_t i = 0; i < s.DTRangeLimits.size(); ++i) {
            if (i > 0) ranges += ' ';
            // A limit without a colour is written with colour 0, so the pairs stay aligned when
            // read back.
            ranges += std::to_string(s.DTRangeLimits[i]) + ' ' +
                      ColorText(i < s.DTRangeColors.size() ? s.DTRangeColors[i].Color : 0);
        }
        w.Line("dTRanges", ranges);
    }
    w.Line("ColoredAvg", s.ColoredAvg);
    w.Line("WtSmpAvg", s.WtSmpAvg);
    w.Number("AvgSize", s.AvgSize);
    w.Line("AvgOut", s.AvgOut);
    w.Number("SmpAvgSize", s.SmpAvgSize);
    w.Line("SmpAvgOut", s.SmpAvgOut);
    w.Line("SmpJackknife", s.SmpJackknife);
    w.Line("AvgBW", s.AvgBW);
    w.Line("WatchFolder", s.WatchFolder);
    w.Line("ChkUpdates", s.ChkUpdates);
    w.Number("CUPeriod", s.CUPeriod);
    w.Line("LastUpdate", FormatUpdateTime(s.LastUpdate));
    w.Empty();

    auto name = [&](std::size_t i) {
        return i < s.DesktopNames.size() ? s.DesktopNames[i] : std::string();
    };
    // The first desktop named "Default" (in any case) is written first, then every other desktop
    // in its present order.
    std::size_t first = s.Desktops.size();
    for (std::size_t i = 0; i < s.Desktops.size() && first == s.Desktops.size(); ++i)
        if (EqualsNoCase(name(i), "Default")) first = i;
    if (first < s.Desktops.size()) w.Desktop(name(first), s.Desktops[first]);
    for (std::size_t i = 0; i < s.Desktops.size(); ++i)
        if (i != first) w.Desktop(name(i), s.Desktops[i]);

    bool firstPhase = true;
    for (const tPhaseDef& def : s.PhaseDefs) {
        if (!Writable(def.Name)) continue;
        // Phases are separated by an empty line, with none before the first.
        if (!firstPhase) w.Empty();
        firstPhase = false;
        w.Line("Phase", def.Name.view());
        // A ";" would end the variable's name early when it is read back.
        for (std::size_t i = 0; i < def.CfcCount && i < std::size_t(MaxVariables); ++i)
            if (Writable(def.CfcNames[i]) && !Contains(def.CfcNames[i], ";"))
                w.Line("Cfc", def.CfcNames[i] + ";" + YesNo(def.CfcChecked[i]));
    }
    return w.Take();
}

// Returns nothing on success, otherwise the message. When stat fails (no file yet), the file is
// simply written.
std::optional<std::string> WriteSettings(const std::string& path, const Settings& s) {
    // A settings file that was refused when read (not a regular file, over the
    // limit) is the user's to look at: it is not replaced by the defaults.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || std::uint64_t(st.st_size) > SettingsFileLimit.Bytes))
        return path + " could not be written: it was not read as a settings file";
    std::string error;
    if (WriteFileAtomic(path, FormatSettings(s), &error)) return std::nullopt;
    return error;
}

// An override folder is created if needed and returned even when creating it fails. Otherwise the
// program's own folder is used when it is writable. Failing that, a "GBX_View" folder is created
// under $XDG_CONFIG_HOME, $HOME/.config, or the temporary folder, tried in that order.
std::string SettingsFolder(const std::string& exeDir, const std::string& overrideDir) {
    std::error_code ec;
    if (!overrideDir.empty()) {
        std::filesystem::create_directories(overrideDir, ec);
        return overrideDir;
    }
    if (!exeDir.empty() && IsDirectory(exeDir) && ::access(exeDir.c_str(), W_OK) == 0)
        return exeDir;
    std::string base;
    // Only an absolute XDG_CONFIG_HOME is used; a relative one falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = JoinPath(home, ".config");
    else
        base = std::filesystem::temp_directory_path(ec).string();
    const std::string folder = JoinPath(base, "GBX_View");
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace gbx
