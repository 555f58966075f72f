// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of GBX_View, read one way for every mode. A mode is a
// leading "--MODE" word with its options and operands; the table of modes
// (cli/modes.h) says, once, which options each mode takes and what kind of
// value each one holds. From that table come the usage lines, the --help
// texts and every check made before a mode runs, so that each mode refuses an
// unknown option, a repeated option or a malformed value in the same words
// and with the same exit status.
//
// Exit status of every mode: 0 done; 1 a usage error (an unknown or repeated
// option, a missing or malformed value, a --config-dir that is not a folder);
// 2 refused input or an output that could not be written.
//
// Every message of a mode goes to its error stream as one line
// "GBX_View --MODE: text" ("GBX_View: text" without a mode).
#pragma once

#include "util/scripted_ui.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gbx {

enum ExitStatus : int { ExitDone = 0, ExitUsage = 1, ExitRefused = 2 };

// What a value on the command line must be. Every kind but Folder is checked
// before the mode runs, and a value that does not fit is a usage error; a
// FOLDER that does not exist is refused input.
enum class ValueKind {
    Text,              // any word (a file to read, the name of an output)
    Types,             // EXT[,EXT...]: plot-file types of 1 to 3 characters
    Numbers,           // N[,N...]: equilibrium numbers from 1
    Size,              // WxH: 50 to 20000 pixels each
    Picture,           // a name ending in .png, .svg or .pdf
    OverlayFile,       // a name ending in .tvl
    SettingsFolder,    // an existing folder whose settings are read
    NewSettingsFolder, // a folder for the windows' settings, made when missing
    Folder,            // an existing working folder
};

struct OptionSpec {
    std::string_view Name;  // "--types"
    std::string_view Value; // what the value looks like, "EXT[,EXT...]"; empty for a flag
    ValueKind Kind = ValueKind::Text;
    bool Repeatable = false; // a comma list given twice: the lists add up
    std::string_view Help;
};

struct OperandSpec {
    std::string_view Name; // "FILE...", "OUT.tvl", "[FILE]" is written from Min
    ValueKind Kind = ValueKind::Text;
    int Min = 1, Max = 1;  // how many words it takes; Max -1: no limit
    bool Leading = false;  // written before the options in the usage line
    std::string_view Help; // for --help, after the name
};

struct ModeArgs;
class ModeStreams;

// Runs a mode on its checked arguments, writing JSON to streams.Out and
// messages to streams.Err; returns the exit status.
using ModeRunner = std::function<int(const ModeArgs& args, const ModeStreams& streams)>;

struct ModeSpec {
    std::string_view Name;        // "--render"; empty for the windows
    std::string_view Summary;     // one line for GBX_View --help
    std::string_view Description; // what GBX_View --MODE --help says below the usage line
    std::vector<OptionSpec> Options;
    std::vector<OperandSpec> Operands;
    ModeRunner Run; // empty when this build cannot run the mode
};

// The arguments of one mode, every value checked against its kind.
struct ModeArgs {
    const ModeSpec* Mode = nullptr;
    std::map<std::string, std::vector<std::string>, std::less<>> Options; // given: their values
    std::vector<std::vector<std::string>> Operands; // the words of each operand of the mode

    bool has(std::string_view option) const { return Options.find(option) != Options.end(); }
    // The value of an option taking one value; empty when not given.
    std::string value(std::string_view option) const;
    // The entries of a comma-list option, of every time it was given; nothing
    // when not given.
    std::optional<std::vector<std::string>> list(std::string_view option) const;
    // The first (or only) word of operand i.
    const std::string& operand(std::size_t i) const { return Operands.at(i).at(0); }
};

// A message of several lines as one: its lines trimmed, blank ones left out,
// joined by "; " (by a space after a line ending in ":").
std::string OneLine(std::string_view text);

// The streams of a mode and its one message format.
class ModeStreams {
  public:
    ModeStreams(std::ostream& out, std::ostream& err, std::string_view mode);
    std::ostream& Out;
    std::ostream& Err;

    // "GBX_View --MODE: text" on one line of Err (text made OneLine).
    void message(std::string_view text) const;
    // message(text), and ExitRefused.
    int refuse(std::string_view text) const;
    // One JSON object on a line of Out (text that is not UTF-8 replaced).
    void json(const nlohmann::ordered_json& object) const;
    // A Ui for the mode: every question answered Yes, every message written
    // through message(); with file, each message also starts with *file and
    // ": " (a name as the user gave it, read at each message).
    ScriptedUi ui(const std::string* file = nullptr) const;
    const std::string& prefix() const { return prefix_; }

  private:
    std::string prefix_; // "GBX_View --MODE"
};

// The entries of a comma list, each trimmed of blanks ("P1, p2" is P1 and p2);
// an empty entry stays, for the check to refuse. The one splitter of every
// comma-separated value.
std::vector<std::string> SplitCommaList(std::string_view text);

// The entries of a checked N[,N...] as numbers.
std::vector<int> EquilibriumNumbers(const std::vector<std::string>& entries);

// "WxH" (or "WXH") as width and height when both are 50 to 20000.
std::optional<std::pair<int, int>> ParseSize(std::string_view text);

// "GBX_View --render OUT.png|OUT.svg|OUT.pdf [--size WxH] ... FILE...".
std::string UsageLine(const ModeSpec& mode);

// Usage line, description and one line per option and operand.
std::string ModeHelp(const ModeSpec& mode);

// Every usage line, the modes and the exit status.
std::string ProgramHelp(const std::vector<ModeSpec>& modes);

// Reads words (what follows the mode's own word) as mode takes them and runs
// it: --help anywhere (before "--") prints the mode's help and ends with 0;
// a usage error or a FOLDER that does not exist ends with its message.
int RunMode(const ModeSpec& mode, const std::vector<std::string>& words, std::ostream& out,
            std::ostream& err);

// The whole command line (without the program's name): the mode its first
// word names, "--help" (or "-h") alone for ProgramHelp, else the mode without
// a name (the windows).
int RunCommandLine(const std::vector<ModeSpec>& modes, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);

} // namespace gbx
