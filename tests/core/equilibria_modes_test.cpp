// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless --save-without and --list-equilibria modes: what they write,
// what they print, and how they refuse.
#include "cli/info.h"
#include "cli_support.h"
#include "test_support.h"
#include "util/files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

using namespace gbx;
using gbx::test::ScratchDir;
using nlohmann::json;

namespace {

// GBX_EXAMPLES must be defined at build time as the folder of example files.
const std::string Rock = std::string(GBX_EXAMPLES) + "/Rock-suite";

using ModeRun = test::CliRun;

// The mode flag goes first, and the remaining words are passed unchanged.
ModeRun SaveWithout(std::vector<std::string> args) {
    args.insert(args.begin(), "--save-without");
    return test::RunCli(args);
}
ModeRun ListEquilibria(std::vector<std::string> args) {
    args.insert(args.begin(), "--list-equilibria");
    return test::RunCli(args);
}

// Reduces each curve of the first plot to [Phases, Coefs, Coords], so two files compare by content
// and not by bytes.
json Curves(const std::string& file) {
    const test::CliRun run = test::RunCli({"--info", file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const json info = json::parse(run.Out);
    json curves = json::array();
    for (const json& c : info["Plots"][0]["Curves"])
        curves.push_back({c["Phases"], c["Coefs"], c["Coords"]});
    return curves;
}

// "2,5" lists 1-based equilibrium numbers separated by commas.
TEST(SaveWithoutMode, TheCopyReadsBackAsExactlyTheOtherCurves) {
    ScratchDir dir;
    const std::string source = JoinPath(Rock, "RS-03.P1"),
                      dest = JoinPath(dir.path(), "REDUCED.P1");
    const ModeRun r = SaveWithout({"2,5", dest, source});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const json printed = json::parse(r.Out);
    EXPECT_EQ(printed["Out"], dest);
    EXPECT_EQ(printed["Hidden"][0]["Number"], 2);

    const json all = Curves(source);
    std::set<json> hidden = {all[1][0], all[4][0]}; // the phases of equilibria 2 and 5
    json expected = json::array();
    for (const json& c : all)
        if (!hidden.count(c[0])) expected.push_back(c);
    EXPECT_EQ(Curves(dest), expected);
    // CurvesLeftOut counts every dropped curve, which can exceed the two numbers given.
    EXPECT_EQ(printed["CurvesLeftOut"], all.size() - expected.size());
    EXPECT_EQ(ReadFileBytes(source), ReadFileBytes(JoinPath(Rock, "RS-03.P1"))); // untouched
}

struct RefusalCase {
    std::string name;
    std::vector<std::string> args; // "@DIR" stands for a scratch folder, "@ROCK" for the examples
    int status;
    std::string message;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class ModeRefusals : public testing::TestWithParam<RefusalCase> {};

// Bad arguments exit with 1 and unusable files or folders with 2. In every case stdout stays empty
// and the scratch folder stays empty.
TEST_P(ModeRefusals, ExitWithTheirStatusAndSayWhy) {
    ScratchDir dir;
    std::vector<std::string> args;
    for (std::string a : GetParam().args) {
        // rfind with position 0 tests for a prefix, and the rest of the word follows the
        // substituted path.
        if (a.rfind("@DIR", 0) == 0) a = dir.path() + a.substr(4);
        if (a.rfind("@ROCK", 0) == 0) a = Rock + a.substr(5);
        args.push_back(a);
    }
    // The case name chooses the mode: names starting with "Save" run --save-without, all others
    // --list-equilibria.
    const bool save = GetParam().name.rfind("Save", 0) == 0;
    const ModeRun r = save ? SaveWithout(args) : ListEquilibria(args);
    EXPECT_EQ(r.Status, GetParam().status);
    EXPECT_NE(r.Err.find(GetParam().message), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty());
    EXPECT_TRUE(ListFiles(dir.path()).empty()); // nothing written
}

// RS-01.P1 has 14 equilibria, so 99 is beyond the list and fails with status 2, not as a bad
// argument.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, ModeRefusals,
    testing::Values(
        RefusalCase{"SaveMissingWords", {"1", "@DIR/OUT.P1"}, 1, "FILE missing"},
        RefusalCase{"SaveUnknownOption",
                    {"--types", "P1", "1", "@DIR/O", "@ROCK/RS-01.P1"},
                    1,
                    "unknown option --types"},
        RefusalCase{"SaveNumberZero",
                    {"0", "@DIR/OUT.P1", "@ROCK/RS-01.P1"},
                    1,
                    "bad N \"0\": equilibrium numbers from 1"},
        RefusalCase{"SaveNotANumber", {"1,x", "@DIR/OUT.P1", "@ROCK/RS-01.P1"}, 1, "bad N \"1,x\""},
        RefusalCase{"SaveNumberBeyondTheList",
                    {"99", "@DIR/OUT.P1", "@ROCK/RS-01.P1"},
                    2,
                    "has no equilibrium 99 (it has 14)"},
        RefusalCase{"SaveUnreadableFile",
                    {"1", "@DIR/OUT.P1", "@DIR/NONE.P1"},
                    2,
                    "/NONE.P1: Error: can not open plot-file"},
        RefusalCase{"SaveMissingSettingsFolder",
                    {"--config-dir", "@DIR/none", "1", "@DIR/O", "@ROCK/RS-01.P1"},
                    1,
                    "the settings folder"},
        RefusalCase{"ListNoFolder", {}, 1, "FOLDER missing"},
        RefusalCase{"ListBadType", {"--types", "P1,LONG", "@DIR"}, 1, "bad --types \"P1,LONG\""},
        RefusalCase{"ListMissingFolder", {"--types", "P1", "@DIR/none"}, 2, "does not exist"}),
    [](const auto& i) { return i.param.name; });

TEST(ListEquilibriaMode, WritesEqAllOfTheFolderByTheSettingsTypes) {
    ScratchDir dir, config;
    for (const char* name : {"RS-01.P1", "RS-02.P1"})
        dir.write(name, *ReadFileBytes(JoinPath(Rock, name)));
    // The P2 copy is left out only because the settings leave P2 unchecked.
    dir.write("RS-03.P2", *ReadFileBytes(JoinPath(Rock, "RS-03.P1")));
    config.write("GBX_View.ini", "Extension=P1 Yes\r\nExtension=P2 No\r\n");
    // The JSON result goes to stdout and the confirmation to stderr.
    const ModeRun r = ListEquilibria({"--config-dir", config.path(), dir.path()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const json printed = json::parse(r.Out);
    const std::string path = JoinPath(dir.path(), "EQ_ALL.TXT");
    EXPECT_EQ(printed["File"], path);
    EXPECT_EQ(printed["PlotFiles"], 2);
    EXPECT_EQ(printed["Equilibria"][0], "1. Alm+Phl=Py+Ann");
    std::string expected;
    for (const json& line : printed["Equilibria"])
        expected += line.get<std::string>() + "\r\n";
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_NE(r.Err.find("List of all equilibria is written to file " + path), std::string::npos);
    // The settings file is read, never written.
    EXPECT_EQ(ReadFileBytes(JoinPath(config.path(), "GBX_View.ini")),
              "Extension=P1 Yes\r\nExtension=P2 No\r\n");

    // --types overrides the settings and is accepted in lower case, so only the P2 copy is read.
    const ModeRun p2 = ListEquilibria({"--types", "p2", dir.path()});
    ASSERT_EQ(p2.Status, 0) << p2.Err;
    EXPECT_EQ(json::parse(p2.Out)["PlotFiles"], 1);
    // Without settings that check a type, the package's types P1 and P2.
    const ModeRun bare = ListEquilibria({dir.path()});
    ASSERT_EQ(bare.Status, 0) << bare.Err;
    // With both default types, all three files are read.
    EXPECT_EQ(json::parse(bare.Out)["PlotFiles"], 3);
}

} // namespace
