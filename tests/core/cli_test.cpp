// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's front end: how words become a mode's options and
// operands, and the loading step of the modes.
#include "cli/command_line.h"
#include "cli/load_files.h"

#include "cli_support.h"
#include "state/app_state.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gbx;

namespace {

// A mode shaped like --render and --save-without together: a leading operand,
// a flag, a value, a repeatable list, a settings folder, then operands.
const ModeSpec& Sample() {
    // Options come first: a flag with no value name, a size, a repeatable number list and a
    // settings folder. Then come three operands: one file word, a run of one or more words, and
    // one last word. The spec is built once. Each test copies it into a local ModeSpec before
    // setting Run, so the shared copy is never changed.
    static const ModeSpec mode{"--sample",
                               "a mode of the tests",
                               "Reads its words.",
                               {{"--flag", "", ValueKind::Text, false, "a flag"},
                                {"--size", "WxH", ValueKind::Size, false, "a size"},
                                {"--hide", "N[,N...]", ValueKind::Numbers, true, "numbers"},
                                {"--config-dir", "DIR", ValueKind::SettingsFolder, false, "dir"}},
                               {{"OUT.tvl", ValueKind::OverlayFile, 1, 1, true, "out"},
                                {"FILE...", ValueKind::Text, 1, -1, false, "files"},
                                {"LAST", ValueKind::Text, 1, 1, false, "last"}},
                               {}};
    return mode;
}

// One parameter row: the words given, the status RunMode must return, and the text to compare.
struct ReadCase {
    const char* Name;
    std::vector<std::string> Words; // "@DIR" stands for an existing folder
    int Status;
    std::string Err; // the whole message line, or what the runner saw
    // Lets GoogleTest print only the case name instead of dumping every field of a failing row.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.Name; }
};

class FrontEnd : public testing::TestWithParam<ReadCase> {};

// What the runner saw: options in name order with their values, then the
// words of each operand.
std::string Seen(const ModeArgs& args) {
    // Builds a compact trace of the parsed arguments. Options come in the map's own order, each
    // value prefixed by "=", so two --hide words "1, 2" and "3" give "--hide=1, 2=3 ". Each
    // operand then opens with "|" and each of its words is preceded by a space, as in "| o.tvl| a
    // b| c".
    std::string seen;
    for (const auto& [name, values] : args.Options) {
        seen += name;
        for (const std::string& v : values)
            seen += "=" + v;
        seen += " ";
    }
    for (const auto& words : args.Operands) {
        seen += "|";
        for (const std::string& w : words)
            seen += " " + w;
    }
    return seen;
}

// Runs the sample mode on the row's words. On success it compares what the runner saw; on failure
// it compares the error stream.
TEST_P(FrontEnd, ReadsWordsOrSaysWhatIsWrong) {
    test::ScratchDir dir;
    // An ordinary file, so one row can pass a path that exists but is not a folder.
    dir.write("plain-file", "");
    ModeSpec mode = Sample();
    std::string seen;
    // The runner only records the parsed arguments and reports success. The success rows therefore
    // test parsing alone.
    mode.Run = [&seen](const ModeArgs& args, const ModeStreams&) {
        seen = Seen(args);
        return 0;
    };
    std::vector<std::string> words;
    // rfind with position 0 is a starts-with test. "@DIR/none" becomes the scratch path followed
    // by "/none".
    for (std::string w : GetParam().Words)
        words.push_back(w.rfind("@DIR", 0) == 0 ? dir.path() + w.substr(4) : w);
    std::ostringstream out, err;
    EXPECT_EQ(RunMode(mode, words, out, err), GetParam().Status);
    // A status of 0 means the runner ran, so its trace is compared; otherwise the message written
    // to err is compared.
    std::string said = GetParam().Status == 0 ? seen : err.str();
    // Puts the "@DIR" marker back in place of the scratch path, so the expected texts do not
    // depend on where the scratch folder lies. Only the first occurrence is replaced.
    if (said.find(dir.path()) != std::string::npos)
        said.replace(said.find(dir.path()), dir.path().size(), "@DIR");
    EXPECT_EQ(said, GetParam().Err);
}

// The tail of every usage error here, pointing to the mode's help.
const std::string Hint = " (see GBX_View --sample --help)\n";

// The rows show these rules. Options may sit between operands. Repeated list values add up, with
// "1, 2" kept as one word. "--" ends option parsing. Only the first problem is reported. A missing
// operand is reported before a missing settings folder is checked. For the words o.tvl a b c, the
// run operand takes a and b and LAST takes c.
INSTANTIATE_TEST_SUITE_P(
    Words, FrontEnd,
    testing::Values(
        ReadCase{"OptionsAnywhere",
                 {"o.tvl", "a", "--flag", "b", "--size", "60x70", "c"},
                 0,
                 "--flag --size=60x70 | o.tvl| a b| c"},
        ReadCase{"ListsAddUp",
                 {"--hide", "1, 2", "o.TVL", "a", "b", "--hide", "3"},
                 0,
                 "--hide=1, 2=3 | o.TVL| a| b"},
        ReadCase{
            "DoubleDashEndsOptions", {"o.tvl", "--", "--flag", "-h"}, 0, "| o.tvl| --flag| -h"},
        ReadCase{"UnknownOption",
                 {"o.tvl", "a", "b", "--bogus"},
                 1,
                 "GBX_View --sample: unknown option --bogus" + Hint},
        ReadCase{"RepeatedOption",
                 {"--flag", "o.tvl", "a", "b", "--flag"},
                 1,
                 "GBX_View --sample: --flag is given twice" + Hint},
        ReadCase{"MissingValueAtTheEnd",
                 {"o.tvl", "a", "b", "--size"},
                 1,
                 "GBX_View --sample: --size needs a value: --size WxH" + Hint},
        ReadCase{"AnOptionIsNoValue",
                 {"o.tvl", "a", "b", "--size", "--flag"},
                 1,
                 "GBX_View --sample: --size needs a value: --size WxH" + Hint},
        ReadCase{"MalformedValue",
                 {"o.tvl", "a", "b", "--hide", "1,,2"},
                 1,
                 "GBX_View --sample: bad --hide \"1,,2\": equilibrium numbers from 1, separated by "
                 "commas" +
                     Hint},
        ReadCase{"MalformedOperand",
                 {"o.png", "a", "b"},
                 1,
                 "GBX_View --sample: bad OUT \"o.png\": the name must end in .tvl" + Hint},
        ReadCase{"MissingOperand", {"o.tvl", "a"}, 1, "GBX_View --sample: LAST missing" + Hint},
        ReadCase{"NoWords", {}, 1, "GBX_View --sample: OUT missing" + Hint},
        ReadCase{"FirstProblemTold",
                 {"--bogus", "--flag", "--flag"},
                 1,
                 "GBX_View --sample: unknown option --bogus" + Hint},
        ReadCase{"SettingsFolderMissing",
                 {"--config-dir", "@DIR/none", "o.tvl", "a", "b"},
                 1,
                 "GBX_View --sample: the settings folder @DIR/none does not exist" + Hint},
        ReadCase{"SettingsFolderIsAFile",
                 {"--config-dir", "@DIR/plain-file", "o.tvl", "a", "b"},
                 1,
                 "GBX_View --sample: the settings folder @DIR/plain-file is not a folder" + Hint},
        ReadCase{"UsageErrorBeforeTheFolder",
                 {"--config-dir", "@DIR/none", "o.tvl", "a"},
                 1,
                 "GBX_View --sample: LAST missing" + Hint}),
    [](const auto& i) { return std::string(i.param.Name); });

// --help or -h wins anywhere: after an unknown option, or before an option still waiting for its
// value. It returns 0, writes nothing to err and never calls the runner.
TEST(FrontEnd, HelpWinsAndListsEveryOption) {
    ModeSpec mode = Sample();
    bool ran = false;
    mode.Run = [&ran](const ModeArgs&, const ModeStreams&) { return ran = true, 0; };
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"--help"}, {"--bogus", "-h"}, {"o.tvl", "--help", "--size"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunMode(mode, words, out, err), 0);
        EXPECT_EQ(err.str(), "");
        // rfind at position 0 checks that the usage line opens the help text rather than merely
        // appearing in it.
        EXPECT_EQ(out.str().rfind("usage: GBX_View --sample OUT.tvl [--flag] [--size WxH] [--hide "
                                  "N[,N...]] [--config-dir DIR] FILE... LAST\n",
                                  0),
                  0u)
            << out.str();
        // Each option, each operand and --help itself must have its own row in the help listing.
        for (const char* row : {"  OUT.tvl ", "  --flag ", "  --size WxH ", "  --hide N[,N...] ",
                                "  --config-dir DIR ", "  FILE... ", "  LAST ", "  --help "})
            EXPECT_NE(out.str().find(row), std::string::npos) << row;
    }
    EXPECT_FALSE(ran);
}

// Items are trimmed, so " " gives an empty list. A trailing or lone comma still yields empty
// items, which callers must reject themselves. ParseSize takes an upper-case X, refuses a width of
// 49 while taking 50, and refuses a missing height.
TEST(FrontEnd, CommaListsSplitOneWay) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitCommaList("P1, p2"), (V{"P1", "p2"}));
    EXPECT_EQ(SplitCommaList(" "), V{});
    EXPECT_EQ(SplitCommaList("P1,"), (V{"P1", ""}));
    EXPECT_EQ(SplitCommaList(","), (V{"", ""}));
    EXPECT_EQ(ParseSize("50X20000"), std::make_pair(50, 20000));
    EXPECT_EQ(ParseSize("49x100"), std::nullopt);
    EXPECT_EQ(ParseSize("100x"), std::nullopt);
}

// A mode word after another word, and a mode this build cannot run.
TEST(FrontEnd, ModesComeFirstAndMayBeMissing) {
    // A mode word that is not the first word is refused with that mode's usage line, even when it
    // is otherwise well formed.
    const test::CliRun late = test::RunCli({"--config-dir", "x", "--info", "F"});
    EXPECT_EQ(late.Status, 1);
    EXPECT_EQ(late.Err, "GBX_View: --info must come first: GBX_View --info [--config-dir DIR] "
                        "[--session FILE] [FILE...]\n");
    // RunCli passes default PlatformRunners. With those, --render reports that it cannot run
    // rather than trying to open a window.
    const test::CliRun render = test::RunCli({"--render", "o.png", "F.P1"});
    EXPECT_EQ(render.Status, 1);
    EXPECT_EQ(render.Err, "GBX_View --render: this build of the program has no windows and cannot "
                          "run this mode\n");
}

// With several files on one command line, each message names the file it is
// about, as the user wrote it.
TEST(CommandLineLoad, MessagesNameTheirFile) {
    test::ScratchDir dir;
    const std::string head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
    const std::string a = dir.write("A.P1", head);
    // The fourth line of B holds two labels where the record's count asks otherwise, so reading B
    // fails with a line-numbered error.
    const std::string b = dir.write("B.P1", head + "  x 2    1\r\n");
    const std::string c = dir.write("C.P1", head);
    AppState state;
    std::ostringstream out, err;
    int calls = 0;
    EXPECT_EQ(
        LoadFilesForCli(state, {a, b, c, a}, ModeStreams(out, err, "--info"), [&] { ++calls; }), 2);
    EXPECT_EQ(calls, 4);
    // Each message is prefixed with the mode and the file as written, and messages keep the order
    // of the words.
    EXPECT_EQ(err.str(), "GBX_View --info: " + b +
                             ": Error: incorrect number of labels:   x 2 (plot-file " + b +
                             ", line 4)\n" + "GBX_View --info: " + a + ": Error: file " + a +
                             " is already loaded!\n");
    // Only the files that read cleanly stay loaded, in command-line order, and the duplicate is
    // not added again.
    EXPECT_EQ(state.Model.PlotFiles, (std::vector<std::string>{a, c}));
}

} // namespace

// Every message of a mode is one line: a message of several lines (a list of
// files, a blank line between parts) is joined, a colon's list after a space.
TEST(ModeStreams, AMessageOfSeveralLinesIsWrittenAsOne) {
    // Each case pairs a raw message with the single line expected on err after the "GBX_View
    // --info: " prefix.
    struct Case {
        const char* text;
        const char* line;
    };
    // CR, LF and CRLF all break lines, blank lines are dropped, and parts are joined with "; ". A
    // part after a line ending in a colon is joined with a space instead, as in "Opened.; NB!
    // Missing: /a/B.P1".
    const Case cases[] = {
        {"one line", "one line"},
        {"NB! Backup files are left:\n  A.BAK\n  B.BAK\n",
         "NB! Backup files are left: A.BAK; B.BAK"},
        {"Opened.\r\n\r\nNB! Missing:\r\n/a/B.P1", "Opened.; NB! Missing: /a/B.P1"},
        {"a\rb", "a; b"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        const gbx::ModeStreams streams(out, err, "--info");
        streams.message(c.text);
        EXPECT_EQ(err.str(), std::string("GBX_View --info: ") + c.line + "\n") << c.text;
    }
}
