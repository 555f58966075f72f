// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/session_file.h"

#include "commands/chart_builder.h"
#include "commands/folder_refresh.h"
#include "commands/load_plot.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace gbx {

namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// ReadSessionText requires this exact format name and version; any other version is refused with
// both numbers named.
constexpr const char* FormatName = "GBX_View session";
constexpr int FormatVersion = 1;

// A problem found in the document, with where it is.
struct Problem {
    // The text becomes the error of the result; the first problem found ends the reading.
    std::string What;
};

// Looks up key and throws a Problem naming it when it is missing or of the wrong type. For
// number_integer, unsigned values also fit, because the library stores non-negative whole numbers
// as unsigned. The returned reference points into object.
const json& Need(const json& object, const char* key, json::value_t type, const char* what) {
    const auto it = object.find(key);
    if (it == object.end()) throw Problem{std::string("\"") + key + "\" is missing"};
    const bool fits = type == json::value_t::number_integer
                          ? it->is_number_integer() || it->is_number_unsigned()
                          : it->type() == type;
    if (!fits) throw Problem{std::string("\"") + key + "\" is not " + what};
    return *it;
}

// The separator goes only between items: {"a","b"} gives "a\r\nb", and an empty list gives "".
std::string Joined(const std::vector<std::string>& items, const char* between = "\r\n") {
    std::string s;
    for (const std::string& i : items)
        s += (s.empty() ? "" : between) + i;
    return s;
}

} // namespace

// ordered_json keeps keys in insertion order, so the file lists Format, Version, Plots, Units,
// View, Table and Windows in that order.
std::string SessionText(const Session& s) {
    json plots = json::array();
    for (const SessionPlot& p : s.Plots)
        plots.push_back({{"Path", p.Path}, {"Size", p.Size}, {"Modified", p.Modified}});
    json doc = {
        {"Format", FormatName},
        {"Version", FormatVersion},
        {"Plots", plots},
        {"Units", {{"Bar2kbar", s.Bar2kbar}, {"Log2a", s.Log2a}}},
        {"View", ViewStateToJson(s.View)},
        {"Table",
         {{"Kind", s.Table.Kind}, {"SortColumn", s.Table.SortColumn}, {"Ticked", s.Table.Ticked}}},
        {"Windows", s.Windows}};
    // One tab per nesting level, with non-ASCII text kept as UTF-8. Invalid UTF-8 is replaced
    // instead of throwing, and the text ends with a newline.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// Works in two stages: JSON syntax errors give "not JSON (...)", then each structural check throws
// a Problem. The result holds either the session or the error text, never both.
SessionReadResult ReadSessionText(std::string_view bytes) {
    json doc;
    try {
        doc = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {
        // "parse error at line 3, column 4: syntax error ..." (or "number
        // overflow parsing ...") without the library's own prefix.
        std::string what = e.what();
        if (const auto at = what.find("parse error"); at != std::string::npos)
            what = what.substr(at);
        return {std::nullopt, "not JSON (" + what + ")"};
    }
    try {
        if (!doc.is_object()) throw Problem{"not a session (the document is not an object)"};
        // Format is checked before Version, so any other JSON document is called "not a session"
        // rather than a wrong version.
        const auto format = doc.find("Format");
        if (format == doc.end() || *format != FormatName)
            throw Problem{std::string("not a session (\"Format\" is not \"") + FormatName + "\")"};
        const json& version = Need(doc, "Version", json::value_t::number_integer, "a whole number");
        // A version of 2 gives "a session of version 2, this program reads version 1".
        if (!version.is_number_integer() || version.get<long long>() != FormatVersion)
            throw Problem{"a session of version " + version.dump() +
                          ", this program reads version " + std::to_string(FormatVersion)};
        Session s;
        for (const json& p : Need(doc, "Plots", json::value_t::array, "a list")) {
            if (!p.is_object()) throw Problem{"an entry of \"Plots\" is not an object"};
            SessionPlot plot;
            plot.Path = Need(p, "Path", json::value_t::string, "a text").get<std::string>();
            if (plot.Path.empty() || plot.Path.find('\0') != std::string::npos)
                throw Problem{"a plot file's \"Path\" is empty or holds a zero byte"};
            const json& size = Need(p, "Size", json::value_t::number_integer, "a whole number");
            const json& mod = Need(p, "Modified", json::value_t::number_integer, "a whole number");
            // Negative sizes are refused before the unsigned conversion, which would otherwise
            // turn, say, -5 into a huge value.
            if (size.is_number_integer() && size.get<long long>() < 0)
                throw Problem{"a plot file's \"Size\" is negative"};
            plot.Size = size.get<std::uintmax_t>();
            // Modified is kept as a signed 64-bit number, so unsigned values above INT64_MAX are
            // refused; negative values are accepted.
            if (mod.is_number_unsigned() && mod.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
                throw Problem{"a plot file's \"Modified\" is too large"};
            plot.Modified = mod.get<std::int64_t>();
            s.Plots.push_back(std::move(plot));
        }
        // Nothing could be shown: such a session is refused rather than
        // opened as an empty chart.
        if (s.Plots.empty()) throw Problem{"\"Plots\" names no plot file"};
        const json& units = Need(doc, "Units", json::value_t::object, "an object");
        s.Bar2kbar = Need(units, "Bar2kbar", json::value_t::boolean, "true or false").get<bool>();
        s.Log2a = Need(units, "Log2a", json::value_t::boolean, "true or false").get<bool>();
        std::string viewError;
        auto view =
            ViewStateFromJson(Need(doc, "View", json::value_t::object, "an object"), &viewError);
        // ViewStateFromJson words its own problem through viewError.
        if (!view) throw Problem{viewError};
        s.View = std::move(*view);
        const json& table = Need(doc, "Table", json::value_t::object, "an object");
        const long long kind =
            Need(table, "Kind", json::value_t::number_integer, "a whole number").get<long long>();
        const long long column =
            Need(table, "SortColumn", json::value_t::number_integer, "a whole number")
                .get<long long>();
        // Both numbers are read before either range is checked, so a wrong type is reported before
        // a value out of range.
        if (kind < 0 || kind > 2) throw Problem{"\"Kind\" of \"Table\" is not 0, 1 or 2"};
        if (column < -1 || column > 1000)
            throw Problem{"\"SortColumn\" of \"Table\" is out of range"};
        // The casts to int come after the range checks, so the values fit.
        s.Table.Kind = int(kind);
        s.Table.SortColumn = int(column);
        for (const json& n : Need(table, "Ticked", json::value_t::array, "a list")) {
            if (!n.is_string()) throw Problem{"an entry of \"Ticked\" is not a text"};
            s.Table.Ticked.push_back(n.get<std::string>());
        }
        for (const json& w : Need(doc, "Windows", json::value_t::array, "a list")) {
            if (!w.is_string()) throw Problem{"an entry of \"Windows\" is not a text"};
            s.Windows.push_back(w.get<std::string>());
        }
        return {std::move(s), {}};
    } catch (const Problem& p) {
        return {std::nullopt, p.What};
    } catch (const json::exception& e) {
        return {std::nullopt, e.what()};
    }
}

// An empty configDir or an unreadable file gives an empty list. Empty lines are skipped, and only
// the first MaxRecentSessions entries are kept.
std::vector<std::string> ReadRecentSessions(const std::string& configDir) {
    std::vector<std::string> list;
    if (configDir.empty()) return list;
    const auto bytes =
        ReadFileBytes(JoinPath(configDir, RecentSessionsFileName), SettingsFileLimit);
    if (!bytes) return list;
    for (const std::string_view line : SplitLines(*bytes))
        if (!line.empty() && list.size() < MaxRecentSessions) list.emplace_back(line);
    return list;
}

// Moves path to the front and drops its earlier copies: [A,B,C] with B gives [B,A,C]. The list is
// then cut to MaxRecentSessions. It is returned even when no configDir lets it be written.
std::vector<std::string> RememberSession(const std::string& configDir, const std::string& path) {
    std::vector<std::string> list = ReadRecentSessions(configDir);
    std::erase(list, path);
    list.insert(list.begin(), path);
    if (list.size() > MaxRecentSessions) list.resize(MaxRecentSessions);
    if (configDir.empty()) return list;
    std::string text;
    for (const std::string& p : list)
        text += p + "\n";
    WriteFileAtomic(JoinPath(configDir, RecentSessionsFileName), text);
    return list;
}

// Absolute entries are only normalized; relative ones are resolved against the session file's
// folder. A session /d/s.gbxs with entry ../p/a.gbx gives /p/a.gbx.
std::string SessionPlotPath(const std::string& sessionPath, const std::string& entry) {
    const fs::path p(entry);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(FolderOf(AbsolutePath(sessionPath))) / p).lexically_normal().string();
}

Session MakeSession(const AppState& state, const std::string& sessionPath) {
    Session s;
    const fs::path folder = FolderOf(AbsolutePath(sessionPath));
    for (const std::string& file : state.Model.PlotFiles) {
        SessionPlot p;
        // Paths are stored relative to the session's folder where possible, using / as the
        // separator. lexically_relative is empty when no relative path exists, and then the full
        // path is kept.
        const fs::path rel = fs::path(file).lexically_relative(folder);
        p.Path = rel.empty() ? file : rel.generic_string();
        // A file that cannot be stamped keeps the default Size and Modified.
        if (const auto stamp = StampFile(file)) {
            p.Size = stamp->Size;
            p.Modified = stamp->Modified;
        }
        s.Plots.push_back(std::move(p));
    }
    s.Bar2kbar = state.Config.Bar2kbar;
    s.Log2a = state.Config.Log2a;
    s.View = CaptureViewState(state);
    // Only Kind of the table is taken here; SortColumn, Ticked and Windows keep their Session
    // defaults.
    s.Table.Kind = state.Folder.CurrentKind;
    return s;
}

bool SaveSession(const Session& session, const std::string& path, std::string* error) {
    return WriteFileAtomic(path, SessionText(session), error);
}

// The extension is compared in upper case, so a.gbxs and A.GBXS both count.
bool IsSessionFileName(const std::string& path) {
    return UpperCase(ExtensionOf(FileNameOf(path))) == "GBXS";
}

// The steps run in a fixed order: the text is read and checked, the units are set, each file's
// stamp is compared, the plots are loaded, and the chart is built. The view is applied last, so it
// lands on the new chart. Opened is true once the text is valid, even when no plot loads.
SessionOpened OpenSession(AppState& state, Ui& ui, const std::string& path, SessionNotes how) {
    SessionOpened r;
    auto refuse = [&](const std::string& problem) {
        ui.message("Error: can not open the session " + path + ": " + problem);
        // refuse is only called before Opened is set, so r comes back with Opened false.
        return r;
    };
    const FileBytes file = ReadRegularFile(path, SessionFileLimit);
    if (!file.Bytes) return refuse(file.Reason);
    const std::string* bytes = &*file.Bytes;
    SessionReadResult read = ReadSessionText(*bytes);
    if (!read.Read) return refuse(read.Error);
    r.Opened = true;
    r.Content = std::move(*read.Read);
    const Session& s = r.Content;

    // The units decide how the plot files are read.
    state.Config.Bar2kbar = s.Bar2kbar;
    // Set before LoadPlotFiles, because the plot files are read with these settings.
    state.Config.Log2a = s.Log2a;
    std::vector<std::string> files;
    for (const SessionPlot& p : s.Plots) {
        const std::string file = SessionPlotPath(path, p.Path);
        const auto stamp = StampFile(file);
        // Missing files are noted and never reach the loader.
        if (!stamp) {
            r.Missing.push_back(file);
            continue;
        }
        // Size is compared first and reported with both numbers, for example "x.gbx (1200 bytes
        // then, 1350 now)". The time is compared only when the sizes match, so each file gets at
        // most one note.
        if (stamp->Size != p.Size)
            r.Changed.push_back(file + " (" + std::to_string(p.Size) + " bytes then, " +
                                std::to_string(stamp->Size) + " now)");
        else if (stamp->Modified != p.Modified)
            r.Changed.push_back(file + " (modified since)");
        files.push_back(file);
    }
    // The callback's i indexes files, the list actually passed, so Refused names the right paths.
    const int refused = LoadPlotFiles(state, ui, files, true, [&](std::size_t i, bool loaded) {
        if (!loaded) r.Refused.push_back(files[i]);
    });
    // None of its plots could be loaded: the chart shows none either.
    if (std::size_t(refused) == files.size()) ClearPlots(state.Model);
    // The view and table kind are restored after the chart is rebuilt, which would otherwise reset
    // them.
    BuildChart(state, true);
    state.Folder.CurrentKind = s.Table.Kind;
    ApplyViewState(state, s.View);

    // With OneLineEach, every file gets its own message. Otherwise each kind of note is grouped
    // into a single message, shown only when there is something to note.
    if (how == SessionNotes::OneLineEach) {
        for (const std::string& f : r.Missing)
            ui.message("NB! This plot file of the session is missing: " + f);
        for (const std::string& f : r.Changed)
            ui.message("NB! This plot file changed since the session was saved: " + f);
        for (const std::string& f : r.Refused)
            ui.message("NB! This plot file of the session could not be read: " + f);
        return r;
    }
    std::vector<std::string> notes;
    if (!r.Missing.empty())
        notes.push_back("NB! These plot files of the session are missing:\r\n" + Joined(r.Missing));
    if (!r.Changed.empty())
        notes.push_back("NB! These plot files changed since the session was saved:\r\n" +
                        Joined(r.Changed));
    if (!r.Refused.empty())
        notes.push_back("NB! These plot files of the session could not be read:\r\n" +
                        Joined(r.Refused));
    if (!notes.empty())
        ui.message("The session " + path + " was opened.\r\n\r\n" + Joined(notes, "\r\n\r\n"));
    return r;
}

} // namespace gbx
