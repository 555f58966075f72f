// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Details of the side files that are easy to get wrong: empty fields of
// Simple.AVG, the axis kinds kept in Averages.dat, titles longer than any
// buffer, the Ctrl-Z at the end of the package's control file, and the plot-file
// types the command line falls back to.
#include "averages/averages_dat.h"
#include "averages/axis_kinds.h"
#include "averages/simple_avg_file.h"
#include "cli_support.h"
#include "runner/package_files.h"
#include "test_support.h"
#include "util/files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace gbx;

namespace {

struct SimpleLine {
    const char* name;
    std::string line;
    tSimpleAverage read;
    friend void PrintTo(const SimpleLine& c, std::ostream* os) { *os << c.name; }
};

class SimpleAvgFields : public testing::TestWithParam<SimpleLine> {};

TEST_P(SimpleAvgFields, EveryTabEndsAFieldAndAnEmptyFieldCountsAsZero) {
    FolderData f;
    f.PlotFileList = {"A.P1"};
    ApplySimpleAvg(GetParam().line + "\r\n", f);
    ASSERT_EQ(f.SimpleAverages.size(), 1u);
    EXPECT_EQ(f.SimpleAverages[0], GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleAvgFields,
    testing::Values(
        SimpleLine{"EmptyXm", "A.P1\t\t2\t3\t4", {.Xm = 0, .Ym = 2, .Scatter = 4, .nR = 3}},
        SimpleLine{"EmptyYm", "A.P1\t1\t\t3\t4", {.Xm = 1, .Ym = 0, .Scatter = 4, .nR = 3}},
        SimpleLine{"EmptyCount", "A.P1\t1\t2\t\t4", {.Xm = 1, .Ym = 2, .Scatter = 4, .nR = 0}},
        SimpleLine{"BlankField", "A.P1\t1\t \t3\t4", {.Xm = 1, .Ym = 0, .Scatter = 4, .nR = 3}},
        SimpleLine{
            "EmptyExtraFourth", "A.P1\t1\t2\t\t5\t6", {.Xm = 1, .Ym = 2, .Scatter = 6, .nR = 5}},
        SimpleLine{"EmptyNameFieldsAfter", "A.P1\t1\t2", {.Xm = 1, .Ym = 2, .Scatter = 0, .nR = 0}},
        SimpleLine{"BlanksAroundFields",
                   "  A.P1 \t 1.5 \t2\t 3 \t4  ",
                   {.Xm = 1.5, .Ym = 2, .Scatter = 4, .nR = 3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AxesValue {
    const char* name;
    std::string value; // after "Axes="
    std::string axes;  // as kept and written back
    friend void PrintTo(const AxesValue& c, std::ostream* os) { *os << c.name; }
};

class AveragesDatAxes : public testing::TestWithParam<AxesValue> {};

TEST_P(AveragesDatAxes, KeepTheirFirstTwoCharactersAsWritten) {
    FolderData f;
    f.PlotFileList = {"A.P1"};
    ApplyAveragesDat("\r\nFile=A.P1\r\nAxes=" + GetParam().value + "\r\nAll=3 1 2 3 4\r\n", f,
                     Settings());
    ASSERT_NE(f.AvgSlots[0], nullptr);
    EXPECT_EQ(f.AvgSlots[0]->Axes, GetParam().axes);
    // Written and read back, the record stays as it is.
    const std::string written = FormatAveragesDat(f);
    EXPECT_NE(written.find("\r\nAxes=" + GetParam().axes + "\r\n"), std::string::npos);
    FolderData back;
    back.PlotFileList = f.PlotFileList;
    ApplyAveragesDat(written, back, Settings());
    EXPECT_EQ(FormatAveragesDat(back), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AveragesDatAxes,
    testing::Values(AxesValue{"Kinds", "PA", "PA"}, AxesValue{"LowerCase", "tp", "tp"},
                    AxesValue{"OtherLetters", "XY", "XY"}, AxesValue{"LongerValue", "APT", "AP"},
                    AxesValue{"OneCharacter", "P", "PT"}, AxesValue{"Empty", "", "TT"},
                    AxesValue{"InnerBlank", "P A", "PT"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LongTitles {
    const char* name;
    std::size_t padding; // blanks before the first title
    std::string titles;
    std::string axes;
    friend void PrintTo(const LongTitles& c, std::ostream* os) { *os << c.name; }
};

class AxisKindsOfLongTitles : public testing::TestWithParam<LongTitles> {};

TEST_P(AxisKindsOfLongTitles, AreReadWhateverTheLengthOfTheTitles) {
    test::ScratchDir dir;
    ScriptedUi ui;
    const LongTitles& c = GetParam();
    const std::string path =
        dir.write("LONG.P1", std::string(c.padding, ' ') + c.titles + " 400 800 1 9\r\n");
    EXPECT_EQ(ReadAxisKinds(path, ui), c.axes);
    EXPECT_TRUE(ui.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisKindsOfLongTitles,
    testing::Values(LongTitles{"Short", 0, "T(C)\r\nP(bar)\r\n", "TP"},
                    LongTitles{"FirstOver64KB", 70 * 1024, "T(C)\r\nP(bar)\r\n", "TP"},
                    LongTitles{"FirstOverOneMB", 1100 * 1024, "Log a(H2O)\r\nP(bar)\r\n", "AP"},
                    LongTitles{"FirstEndsAtAReadBoundary", 4 * 1024 - 6, "T(C)\r\nP(bar)\r\n",
                               "TP"},
                    LongTitles{"LoneCarriageReturns", 70 * 1024, "T(C)\rP(bar)\r", "TP"},
                    LongTitles{"NoSecondTitle", 70 * 1024, "P(bar)", "PT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateControlFile, ACtrlZAtTheEndStaysWhereItWasNotAnExtraLine) {
    struct Case {
        const char* name;
        std::string before, after;
    };
    const std::string head = "1\r\n2\r\n3\r\n4\r\n5\r\nA.TDB,X.Y,B.SLN\r\n";
    const std::string line6 = "1\r\n2\r\n3\r\n4\r\n5\r\nD.TDB,X.Y,S.SLN\r\n";
    for (const Case& c :
         {Case{"after the last line end", head + "7\r\n\x1a", line6 + "7\r\n\x1a"},
          Case{"after line 6", head + "\x1a", line6 + "\x1a"},
          Case{"on the last line", head + "7\x1a", line6 + "7\r\n\x1a"},
          Case{"with bytes after it", head + "\x1a\r\njunk", line6 + "\x1a\r\njunk"},
          Case{"none", head + "7", line6 + "7\r\n"}}) {
        test::ScratchDir pkg;
        AppState st;
        st.Config.GBXDir = pkg.path();
        st.Config.Databases = {{"D.TDB", "S.SLN"}};
        st.Config.CurrentTDB = 0;
        st.Package.UseDosBox = true;
        ScriptedUi ui;
        pkg.write("PTAXCON.FIG", c.before);
        ASSERT_TRUE(UpdateControlFile(st, ui)) << c.name;
        EXPECT_EQ(ReadFileBytes(JoinPath(pkg.path(), "PTAXCON.FIG")), c.after) << c.name;
    }
}

TEST(InfoMode, WithoutCheckedTypesFindsTheAveragesOfP1AndP2Files) {
    test::ScratchDir work, config;
    const std::string plot = work.write("A.P1", "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n");
    work.write("A.AVG", "Intersections\r\n Tot Ints #\r\n      40      30 6000 300 600 9\r\n"
                        "-Exclusion\r\n");
    config.write("GBX_View.ini", "Extension=P1 No\r\nExtension=P2 No\r\n");
    const test::CliRun r = test::RunCli({"--info", "--config-dir", config.path(), plot});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto json = nlohmann::json::parse(r.Out);
    const std::string info = json["Plots"][0]["PlotInfo"];
    EXPECT_NE(info.find("All: X=600"), std::string::npos) << info;
}

} // namespace
