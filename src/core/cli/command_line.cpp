// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/command_line.h"

#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

namespace gbx {

namespace {

// Opens every usage line, message prefix and help hint.
constexpr std::string_view Program = "GBX_View";
constexpr std::string_view ExitStatusText =
    "Exit status: 0 done; 1 a usage error (an unknown or repeated option, a missing or malformed "
    "value, a --config-dir that is not a folder); 2 refused input or an output that could not be "
    "written.\n";
// The longest plot-file type Misfit accepts in --types.
constexpr std::size_t MaxTypeLength = 3; // characters of a plot-file type
// Inclusive bounds on each side of a WIDTHxHEIGHT size in ParseSize.
constexpr int MinSize = 50, MaxSize = 20000;

bool IsHelp(std::string_view word) {
    return word == "--help" || word == "-h";
}
// Needs more than the two dashes: a bare "--" ends the options, and "-h" or "-5" are not options
// here (only IsHelp knows "-h"), so "-5" goes to the operands.
bool LooksLikeOption(std::string_view word) {
    return word.size() > 2 && word.substr(0, 2) == "--";
}

// "FILE" of "FILE...", "N" of "N[,N...]", "OUT" of "OUT.png|OUT.svg|OUT.pdf".
std::string_view ShortName(std::string_view name) {
    // Cuts at the first '.', '[' or '|'; a name without any of them stays whole, since npos is
    // clamped to the size.
    return name.substr(0, std::min(name.find_first_of(".[|"), name.size()));
}

// What a malformed value of kind should have been; empty when value fits.
std::string_view Misfit(ValueKind kind, std::string_view value) {
    // Upper-cased so that a.PNG and a.png both count as PNG.
    const std::string ext = UpperCase(ExtensionOf(FileNameOf(std::string(value))));
    switch (kind) {
    case ValueKind::Text:
    case ValueKind::SettingsFolder:
    case ValueKind::NewSettingsFolder:
    case ValueKind::Folder:
        // Only emptiness is checked here; whether a folder exists is left to FolderMisfit once
        // every word has been read.
        return value.empty() ? "a name that is not empty" : "";
    case ValueKind::Types:
        // An empty or blank list names no type at all: as malformed as an
        // empty entry of a longer one.
        if (TrimView(value).empty())
            return "plot-file types of 1 to 3 characters, separated by commas";
        // SplitCommaList trims each entry, so " P1 , P2" passes while "P1,,P2", "P1." or a
        // four-character type does not.
        for (const std::string& t : SplitCommaList(value))
            if (t.empty() || t.size() > MaxTypeLength ||
                t.find_first_of(". /\\\t") != std::string::npos)
                return "plot-file types of 1 to 3 characters, separated by commas";
        return "";
    case ValueKind::Numbers:
        // A blank value yields no entries and so passes; each entry given must lie from 1 to
        // INT_MAX, the range EquilibriumNumbers later narrows to int.
        for (const std::string& n : SplitCommaList(value)) {
            const auto number = ParseInt(n);
            if (!number || *number < 1 || *number > INT_MAX)
                return "equilibrium numbers from 1, separated by commas";
        }
        return "";
    case ValueKind::Size:
        return ParseSize(value) ? "" : "WIDTHxHEIGHT, 50 to 20000 pixels each";
    case ValueKind::Picture:
        return ext == "PNG" || ext == "SVG" || ext == "PDF"
                   ? ""
                   : "the name must end in .png, .svg or .pdf";
    case ValueKind::OverlayFile:
        return ext == "TVL" ? "" : "the name must end in .tvl";
    }
    // Reached only for a kind outside the enumerators.
    return "";
}

bool IsFolderKind(ValueKind kind) {
    return kind == ValueKind::SettingsFolder || kind == ValueKind::NewSettingsFolder ||
           kind == ValueKind::Folder;
}

// A usage error or a refused FOLDER, before the mode runs.
struct Refusal {
    int Status = ExitUsage;
    std::string Text;
};

// The check of a folder value: a settings folder that is not one is a usage
// error, a working folder that is not one refused input.
std::optional<Refusal> FolderMisfit(ValueKind kind, const std::string& path) {
    // Nothing to refuse for a kind that is not a folder, or for a path that is a directory.
    if (!IsFolderKind(kind) || IsDirectory(path)) return std::nullopt;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // A new settings folder may be absent; only something existing there that is not a folder is
    // refused.
    if (kind == ValueKind::NewSettingsFolder && !exists) return std::nullopt;
    // Example: a working-folder operand "x" that does not exist gives ExitRefused and "the folder
    // x does not exist"; the same path as a settings folder gives ExitUsage.
    const bool settings = kind != ValueKind::Folder;
    return Refusal{settings ? ExitUsage : ExitRefused,
                   (settings ? "the settings folder " : "the folder ") + path +
                       (exists ? " is not a folder" : " does not exist")};
}

// The words of a mode sorted into its options and operands, or the first
// thing that does not fit; help when --help was among them.
struct Reading {
    ModeArgs Args;
    std::optional<Refusal> Problem;
    bool Help = false;
};

Reading Read(const ModeSpec& mode, const std::vector<std::string>& words) {
    Reading r;
    r.Args.Mode = &mode;
    // Only the first problem is kept; since operands are checked after all the words, an option's
    // problem is told before an operand's.
    auto problem = [&r](std::string text) {
        if (!r.Problem) r.Problem = Refusal{ExitUsage, std::move(text)};
    };
    std::vector<std::string> loose;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // After "--" every word, even "--help" or an option name, is loose and goes to the
        // operands.
        if (!optionsEnded && w == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsHelp(w)) {
            // Reading goes on; RunMode looks at Help before Problem, so --help wins over any
            // error.
            r.Help = true;
        } else if (!optionsEnded && LooksLikeOption(w)) {
            const auto spec = std::find_if(mode.Options.begin(), mode.Options.end(),
                                           [&w](const OptionSpec& o) { return o.Name == w; });
            if (spec == mode.Options.end()) {
                problem("unknown option " + w);
                // The unknown option's next word, if any, is then read as a loose word.
                continue;
            }
            // again is taken before Options[w] creates the entry; a flag without a value is
            // recorded by that entry alone, with an empty list.
            const bool again = r.Args.has(w);
            std::vector<std::string>& values = r.Args.Options[w];
            // The repeated value is still stored, though the problem already stops the mode.
            if (again && !spec->Repeatable) problem(w + " is given twice");
            if (spec->Value.empty()) continue;
            // A next word that looks like an option counts as no value, so a value cannot begin
            // with "--" and more than two characters.
            if (i + 1 >= words.size() || LooksLikeOption(words[i + 1])) {
                problem(w + " needs a value: " + w + " " + std::string(spec->Value));
                continue;
            }
            // ++i consumes the value word so that it is not read again as an operand.
            values.push_back(words[++i]);
            if (const auto misfit = Misfit(spec->Kind, values.back()); !misfit.empty())
                problem("bad " + w + " \"" + values.back() + "\": " + std::string(misfit));
        } else {
            loose.push_back(w);
        }
    }
    // The loose words fill the operands in order, each at least its minimum
    // while words last, the open-ended ones all but what those after need.
    std::size_t next = 0;
    // Example: operands OUT (Min 1, Max 1) then FILE... (Min 1, unbounded) and loose {a, b, c}:
    // OUT takes 3 - 1 = 2, capped to 1; FILE takes b and c. With {a} alone OUT still takes a, and
    // FILE is missing.
    for (std::size_t k = 0; k < mode.Operands.size(); ++k) {
        const OperandSpec& spec = mode.Operands[k];
        std::size_t laterMin = 0;
        for (std::size_t j = k + 1; j < mode.Operands.size(); ++j)
            laterMin += std::size_t(mode.Operands[j].Min);
        const std::size_t left = loose.size() - next;
        std::size_t take = left > laterMin ? left - laterMin : 0;
        // A negative Max means no upper bound.
        if (spec.Max >= 0) take = std::min(take, std::size_t(spec.Max));
        // An earlier operand takes its minimum while words last, even when a later one then goes
        // short.
        take = std::max(take, std::min(left, std::size_t(spec.Min)));
        if (take < std::size_t(spec.Min)) problem(std::string(ShortName(spec.Name)) + " missing");
        // Every operand gets a list, empty when short, so Operands[k] lines up with
        // mode.Operands[k] for the folder checks below.
        r.Args.Operands.emplace_back(loose.begin() + std::ptrdiff_t(next),
                                     loose.begin() + std::ptrdiff_t(next + take));
        next += take;
        for (const std::string& word : r.Args.Operands.back())
            if (const auto misfit = Misfit(spec.Kind, word); !misfit.empty())
                problem("bad " + std::string(ShortName(spec.Name)) + " \"" + word +
                        "\": " + std::string(misfit));
    }
    // Words beyond every operand's Max; only the first is named.
    if (next < loose.size()) problem("unexpected argument " + loose[next]);
    if (r.Problem) return r;

    // The folders last: a usage error is told before a folder is looked at.
    auto checkFolder = [&r](ValueKind kind, const std::vector<std::string>& values) {
        for (const std::string& v : values)
            if (!r.Problem) r.Problem = FolderMisfit(kind, v);
    };
    // Options in the mode's order, then operands; the first folder problem is kept.
    for (const OptionSpec& spec : mode.Options)
        if (const auto it = r.Args.Options.find(spec.Name); it != r.Args.Options.end())
            checkFolder(spec.Kind, it->second);
    for (std::size_t k = 0; k < mode.Operands.size(); ++k)
        checkFolder(mode.Operands[k].Kind, r.Args.Operands[k]);
    return r;
}

// Example: " (see GBX_View --render --help)" for a mode named --render; a nameless mode gives "
// (see GBX_View --help)".
std::string HelpHint(const ModeSpec& mode) {
    return " (see " + std::string(Program) + (mode.Name.empty() ? "" : " ") +
           std::string(mode.Name) + " --help)";
}

// text with its lines broken at blanks to fit HelpWidth columns, every line
// after the first of a paragraph indented by indent; "\n" starts a paragraph.
std::string Wrap(std::string_view text, std::size_t indent, std::size_t firstIndent = 0) {
    // Runs of blanks collapse to one; words are never split, so a word longer than the line stands
    // alone and overruns it.
    constexpr std::size_t HelpWidth = 79;
    std::string out;
    std::size_t column = firstIndent;
    bool lineStart = true;
    for (std::size_t p = 0; p < text.size();) {
        if (text[p] == '\n') {
            out += '\n';
            // A new paragraph starts at column 0, without indent.
            column = 0, lineStart = true, ++p;
            continue;
        }
        if (text[p] == ' ') {
            ++p;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \n", p), text.size());
        const std::string_view word = text.substr(p, end - p);
        // Breaks only before a word that would pass column 79 and never at a line start;
        // continuation lines begin at indent.
        if (!lineStart && column + 1 + word.size() > HelpWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent, lineStart = true;
        }
        if (!lineStart) out += ' ', ++column;
        out += word;
        column += word.size(), lineStart = false, p = end;
    }
    return out;
}

// The option or operand column of a help text, and its explanation.
std::string HelpRows(const std::vector<std::pair<std::string, std::string>>& rows) {
    // The help column starts after two blanks, the widest left entry and three more blanks: with a
    // widest entry of 10 characters every help begins, and wraps, at column 15.
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::string text;
    for (const auto& [left, help] : rows) {
        const std::string head = "  " + left + std::string(width + 3 - left.size(), ' ');
        text += head + Wrap(help, head.size(), head.size()) + "\n";
    }
    return text;
}

} // namespace

// First value only; empty both when the option is absent and when it was given without a value.
std::string ModeArgs::value(std::string_view option) const {
    const auto it = Options.find(option);
    return it == Options.end() || it->second.empty() ? std::string() : it->second.front();
}

// nullopt only when the option is absent; each value is split at commas and repeats add up:
// --types P1,P2 --types P3 gives {P1, P2, P3}.
std::optional<std::vector<std::string>> ModeArgs::list(std::string_view option) const {
    const auto it = Options.find(option);
    if (it == Options.end()) return std::nullopt;
    std::vector<std::string> entries;
    for (const std::string& v : it->second)
        for (std::string& e : SplitCommaList(v))
            entries.push_back(std::move(e));
    return entries;
}

// Every message then starts with, for example, "GBX_View --render: ", or "GBX_View: " for the
// nameless mode.
ModeStreams::ModeStreams(std::ostream& out, std::ostream& err, std::string_view mode)
    : Out(out), Err(err),
      prefix_(std::string(Program) + (mode.empty() ? "" : " ") + std::string(mode)) {}

// Trimmed lines, blank ones dropped, joined with "; ", or with a blank after a line ending in ':':
// "Cannot read:\n  a.P1\n\nb" gives "Cannot read: a.P1; b".
std::string OneLine(std::string_view text) {
    std::string line;
    for (const std::string_view part : SplitLines(text)) {
        const std::string_view piece = TrimView(part);
        if (piece.empty()) continue;
        if (!line.empty()) line += line.back() == ':' ? " " : "; ";
        line += piece;
    }
    return line;
}

void ModeStreams::message(std::string_view text) const {
    Err << prefix_ << ": " << OneLine(text) << '\n';
}

// Says text and returns ExitRefused, for a mode's Run to return.
int ModeStreams::refuse(std::string_view text) const {
    message(text);
    return ExitRefused;
}

void ModeStreams::json(const nlohmann::ordered_json& object) const {
    // dump(-1) writes one compact line; the replace handler turns invalid UTF-8 into U+FFFD
    // instead of throwing.
    Out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

// Every question gets DefaultAnswer true; each echoed text goes out as a message, after file and
// ": " when file is given. The lambda keeps this and file, so the ScriptedUi must not outlive
// either.
ScriptedUi ModeStreams::ui(const std::string* file) const {
    ScriptedUi ui;
    ui.DefaultAnswer = true;
    ui.Echo = [this, file](const std::string& text) { message(file ? *file + ": " + text : text); };
    return ui;
}

// Blank text gives no entries; otherwise n commas give n + 1 trimmed entries, empty ones kept: "a,
// ,b," gives {a, "", b, ""}. The last piece runs to the end because npos - start reaches past it.
std::vector<std::string> SplitCommaList(std::string_view text) {
    std::vector<std::string> entries;
    if (TrimView(text).empty()) return entries;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        entries.push_back(Trim(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) return entries;
        start = comma + 1;
    }
}

// An entry that does not parse becomes 0; Misfit refuses those while the words are read.
std::vector<int> EquilibriumNumbers(const std::vector<std::string>& entries) {
    std::vector<int> numbers;
    for (const std::string& n : entries)
        numbers.push_back(int(ParseInt(n).value_or(0)));
    return numbers;
}

// Splits at the first x or X: "800x600" gives (800, 600); either side outside 50 to 20000, or not
// a number, gives nothing.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseInt(text.substr(0, x));
    const auto h = ParseInt(text.substr(x + 1));
    if (!w || !h || *w < MinSize || *h < MinSize || *w > MaxSize || *h > MaxSize)
        return std::nullopt;
    return std::make_pair(int(*w), int(*h));
}

std::string UsageLine(const ModeSpec& mode) {
    // Appended piece by piece: GCC 12 sees a false overlap in "text" + string.
    std::string line(Program);
    auto add = [&line](auto... pieces) { (line.append(std::string_view(pieces)), ...); };
    if (!mode.Name.empty()) add(" ", mode.Name);
    auto operands = [&](bool leading) {
        for (const OperandSpec& o : mode.Operands)
            if (o.Leading == leading) add(o.Min == 0 ? " [" : " ", o.Name, o.Min == 0 ? "]" : "");
    };
    // Leading operands, then every option in brackets, then the other operands; an operand with
    // Min 0 is bracketed too.
    operands(true);
    for (const OptionSpec& o : mode.Options)
        add(" [", o.Name, o.Value.empty() ? "" : " ", o.Value, "]");
    operands(false);
    return line;
}

std::string ModeHelp(const ModeSpec& mode) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const OperandSpec& o : mode.Operands)
        if (o.Leading) rows.emplace_back(o.Name, o.Help);
    // A repeatable option's help says its lists add up, as ModeArgs::list joins them.
    for (const OptionSpec& o : mode.Options)
        rows.emplace_back(std::string(o.Name) + (o.Value.empty() ? "" : " ") + std::string(o.Value),
                          std::string(o.Help) + (o.Repeatable ? "; may be given more than once, "
                                                                "the lists add up"
                                                              : ""));
    for (const OperandSpec& o : mode.Operands)
        if (!o.Leading) rows.emplace_back(o.Name, o.Help);
    // Read takes --help before looking up options, so it is listed here for every mode.
    rows.emplace_back("--help", "print this help and exit");
    return "usage: " + UsageLine(mode) + "\n\n" + Wrap(mode.Description, 0) + "\n" +
           HelpRows(rows) + "\n" + Wrap(ExitStatusText, 0);
}

std::string ProgramHelp(const std::vector<ModeSpec>& modes) {
    std::string text;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const ModeSpec& m : modes) {
        // Later usage lines are indented by the width of "usage: ".
        text += (text.empty() ? "usage: " : "       ") + UsageLine(m) + "\n";
        // The nameless mode, which runs when no mode word comes first, is listed as "(no mode)".
        rows.emplace_back(m.Name.empty() ? "(no mode)" : m.Name, m.Summary);
    }
    return text + "\nModes:\n" + HelpRows(rows) + "\n" +
           Wrap(std::string(Program) +
                    " --MODE --help prints the options of a mode. The modes need no display; they "
                    "print JSON on standard output and messages on standard error, and read the "
                    "settings of --config-dir without writing them.\n\n",
                0) +
           Wrap(ExitStatusText, 0);
}

int RunMode(const ModeSpec& mode, const std::vector<std::string>& words, std::ostream& out,
            std::ostream& err) {
    const ModeStreams streams(out, err, mode.Name);
    const Reading r = Read(mode, words);
    // Help comes before any problem, so a mode's help prints even with bad words around it.
    if (r.Help) {
        out << ModeHelp(mode);
        return ExitDone;
    }
    if (r.Problem) {
        // The help hint follows usage errors only, not a refused folder.
        streams.message(r.Problem->Text +
                        (r.Problem->Status == ExitUsage ? HelpHint(mode) : std::string()));
        return r.Problem->Status;
    }
    // A mode without Run is declared but cannot run in this build; that is a usage error.
    if (!mode.Run) {
        streams.message("this build of the program has no windows and cannot run this mode");
        return ExitUsage;
    }
    return mode.Run(r.Args, streams);
}

int RunCommandLine(const std::vector<ModeSpec>& modes, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err) {
    auto named = [&modes](std::string_view word) {
        // A nameless mode cannot be picked by a word, not even an empty one.
        return std::find_if(modes.begin(), modes.end(), [word](const ModeSpec& m) {
            return !m.Name.empty() && m.Name == word;
        });
    };
    // A mode word counts only as the first argument; the words after it go to that mode.
    if (!args.empty())
        if (const auto mode = named(args[0]); mode != modes.end())
            return RunMode(*mode, {args.begin() + 1, args.end()}, out, err);
    const auto windows =
        std::find_if(modes.begin(), modes.end(), [](const ModeSpec& m) { return m.Name.empty(); });
    const ModeStreams streams(out, err, "");
    // Stops at "--", so a mode name or --help after it reaches the nameless mode as a word.
    for (const std::string& word : args) {
        if (word == "--") break;
        if (IsHelp(word)) {
            out << ProgramHelp(modes);
            return ExitDone;
        }
        // A mode word anywhere else is a usage error that shows where it belongs.
        if (const auto mode = named(word); mode != modes.end()) {
            streams.message(word + " must come first: " + UsageLine(*mode));
            return ExitUsage;
        }
    }
    if (windows == modes.end()) {
        // A default ModeSpec has an empty name, so the hint points to the program's own --help.
        streams.message("give a mode" + HelpHint(ModeSpec{}));
        return ExitUsage;
    }
    // The nameless mode reads all the words, options included.
    return RunMode(*windows, args, out, err);
}

} // namespace gbx
