// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lists of equilibria: "This plot" (the Equilibria window's items) and "All
// plots" (the light reader over every plot file of the folder).
#include "equilibria/equilibria_lists.h"

#include "chart_state_support.h"
#include "commands/equilibria_commands.h"
#include "util/files.h"

#include <gtest/gtest.h>

using namespace gbx;
using gbx::test::ChartState;
using gbx::test::Fields;
using gbx::test::Node;
using gbx::test::ScratchDir;

namespace {

// CRLF line ends throughout: two axis lines, then a line of four numbers.
const std::string Head = "T(C)\r\nP(bar)\r\n  400 800 2000 10000\r\n";

// A curve record with the label lines given as they stand after the four numbers.
std::string Curve(const std::vector<std::string>& labels) {
    // The first header field is the number of label lines. Four nodes follow, split over three
    // lines, before the labels.
    std::string s = Fields({(long long)labels.size(), 4, 0, 0, 1}) + "\r\n" + Node(500, 3000) +
                    Node(600, 3500) + Node(700, 4000) + "\r\n" + Node(800, 4500) + "\r\n";
    // Each label line starts with four numbers, and the label text follows them.
    for (const std::string& l : labels)
        s += "  500.0 3000.0 0.0 1  " + l + "\r\n";
    return s;
}

// One collector serves all files, so duplicates are dropped across files. A default PlotModel has
// empty replacement tables.
std::vector<std::string> Collect(const std::vector<std::string>& files, PlotModel model = {}) {
    EquilibriaCollector c;
    for (const std::string& f : files)
        CollectEquilibria(f, model, c);
    return c.Lines;
}

// Only the text after the last dot is dropped, so "RS.01.P12" keeps "RS.01".
TEST(EquilibriaListName, DropsTheExtension) {
    EXPECT_EQ(EquilibriaListName("ROCK.P1"), "EQ_ROCK.TXT");
    EXPECT_EQ(EquilibriaListName("ROCK"), "EQ_ROCK.TXT");
    EXPECT_EQ(EquilibriaListName("RS.01.P12"), "EQ_RS.01.TXT");
}

// Item 1 is unchecked, yet it is still written, numbered plot.curve. Index 1 selects P2.P1, which
// names the file.
TEST(ThisPlot, WritesEveryItemAsShownHiddenOnesToo) {
    ChartState s({{{"Grt+Qz", "Ky"}, {"Ky", "Sil"}}, {{"Ms", "Kfs"}}});
    s.state.Folder.PlotFileList = {"P1.P1", "P2.P1"};
    SetEquilibriumChecked(s.state, 1, false);
    const auto path =
        WriteEquilibriaList(s.state.Folder, s.state.Model, s.state.EquilibriaView.Items, s.ui, 1);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, JoinPath(s.dir.path(), "EQ_P2.TXT"));
    EXPECT_EQ(ReadFileBytes(*path), "1.1. Grt+Qz=Ky\r\n1.2. Ky=Sil\r\n2.1. Ms=Kfs\r\n");
    EXPECT_EQ(s.ui.Messages.back(), "List of equilibria is written to file " + *path);
}

// Index -1 means no plot file is selected. Only the error is shown, and the folder still holds
// just P1.P1.
TEST(ThisPlot, WithoutASelectedPlotFileWritesNothing) {
    ChartState s({{test::Reaction{"Grt+Qz", "Ky"}}});
    s.state.Folder.PlotFileList = {"P1.P1"};
    EXPECT_FALSE(
        WriteEquilibriaList(s.state.Folder, s.state.Model, s.state.EquilibriaView.Items, s.ui, -1));
    EXPECT_EQ(s.ui.Messages.back(), "Error: no plot-file is selected in the Plot-files window!");
    EXPECT_EQ(ListFiles(s.dir.path()), std::vector<std::string>{"P1.P1"});
}

struct LightCase {
    std::string name;
    std::vector<std::string> files;
    std::vector<std::string> lines;
    friend void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }
};

class AllPlotsReader : public testing::TestWithParam<LightCase> {};

// Lines are numbered from 1 in the order first met, across all files.
TEST_P(AllPlotsReader, ListsEachEquilibriumOnce) {
    EXPECT_EQ(Collect(GetParam().files), GetParam().lines);
}

// Coefficients are glued to their names and blanks dropped. The duplicate key ignores coefficients
// and case, keeping the first spelling met. "Clinozoisite" becomes "Clinoz" and "12Paragonite"
// becomes "12Para", six characters per token. A trailing "=" in a label is not doubled. Ctrl-Z
// ends the file.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, AllPlotsReader,
    testing::Values(
        LightCase{
            "BlankSeparatedTokens", {Head + Curve({"2 Grt + Qz", "3 Ky"})}, {"1. 2Grt+Qz=3Ky"}},
        LightCase{"TokensJoinedByPlus",
                  {Head + Curve({"Grs+2Ky+Qz", "3An"}) + Curve({"Alm+Phl", "Py+Ann"})},
                  {"1. Grs+2Ky+Qz=3An", "2. Alm+Phl=Py+Ann"}},
        LightCase{"SameReactionWithAndWithoutCoefficientsFirstOneMet",
                  {Head + Curve({"Grt + Qz", "Ky"}), Head + Curve({"2 Grt + Qz", "3 Ky"})},
                  {"1. Grt+Qz=Ky"}},
        LightCase{"KeysComparedWithoutRegardToCase",
                  {Head + Curve({"Grt+Qz", "Ky"}) + Curve({"GRT+QZ", "KY"}) + Curve({"Ky", "And"})},
                  {"1. Grt+Qz=Ky", "2. Ky=And"}},
        LightCase{"CurvesWithoutLabelsOnceForTheFolder",
                  {Head + Curve({}) + Curve({"Ky", "Sil"}), Head + Curve({})},
                  {"1. ", "2. Ky=Sil"}},
        LightCase{"LabelLinesAfterTheSecondAddNothing",
                  {Head + Curve({"2Grt+Qz=", "Ky", "Sil"}) + Curve({"Grt+Qz", "Ky"})},
                  {"1. 2Grt+Qz=Ky"}},
        LightCase{"TextRecordsAndBlankLinesArePassedOver",
                  {Head + "    1\r\n 0 0 0 0 2 Grt + Qz\r\n\r\n" + Curve({"Ky", "Sil"}) +
                   "\r\n   \r\n" + Curve({"And", "Sil"})},
                  {"1. Ky=Sil", "2. And=Sil"}},
        LightCase{"LongNamesCutToSixCharacters",
                  {Head + Curve({"Clinozoisite + 12Paragonite", "Anorthite"})},
                  {"1. Clinoz+12Para=Anorth"}},
        // The header is read by its fields, so ten label lines are no text record.
        LightCase{"TenLabelLines",
                  {Head + Curve({"Grt+Qz", "Ky", "a", "b", "c", "d", "e", "f", "g", "h"}) +
                   Curve({"Ky", "Sil"})},
                  {"1. Grt+Qz=Ky", "2. Ky=Sil"}},
        LightCase{"NothingAfterACtrlZ",
                  {Head + Curve({"Ky", "Sil"}) + "\x1A" + Curve({"And", "Sil"})},
                  {"1. Ky=Sil"}},
        LightCase{"HeadOnlyAndEmptyFiles", {Head, "", "T(C)\r\n"}, {}}),
    [](const auto& i) { return i.param.name; });

// ReplaceTables[1] is table two. Qtz becomes Qz before the duplicate test, so the second curve is
// dropped.
TEST(AllPlotsReaderNames, GoThroughReplacementTableTwo) {
    PlotModel m;
    m.ReplaceTables[1] = {{"Qtz", "Qz"}};
    EXPECT_EQ(Collect({Head + Curve({"Grt+Qz", "Ky"}) + Curve({"Grt+Qtz", "Ky"})}, m),
              std::vector<std::string>{"1. Grt+Qz=Ky"});
}

// Records progress and event passes on top of the scripted answers.
struct ProgressUi : ScriptedUi {
    std::vector<std::string> Calls;
    // Each call is recorded as text, so the test can check the order and values of the progress
    // calls.
    void progressStart(const std::string& text, int max, bool) override {
        Calls.push_back(text + " 0.." + std::to_string(max));
    }
    void progressStep(int position) override { Calls.push_back(std::to_string(position)); }
    void progressFinish() override { Calls.push_back("finish"); }
    // Counts event passes instead of running them.
    void processEvents() override { ++Events; }
    int Events = 0;
};

// S14 (i = 4) is listed but never written. Even i gives And and odd i gives Sil, so only two
// distinct lines result.
TEST(AllPlots, WritesEqAllAndShowsProgressForMoreThanTenFiles) {
    ScratchDir dir;
    AppState state;
    state.Model.WorkDir = dir.path();
    for (int i = 0; i < 11; ++i) {
        const std::string name = "S" + std::to_string(10 + i) + ".P1";
        state.Folder.PlotFileList.push_back(name);
        if (i != 4) dir.write(name, Head + Curve({"Ky", i % 2 ? "Sil" : "And"}));
    }
    ProgressUi ui;
    const auto path = WriteAllEquilibriaList(state.Folder, state.Model, ui);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, JoinPath(dir.path(), "EQ_ALL.TXT"));
    EXPECT_EQ(ReadFileBytes(*path), "1. Ky=And\r\n2. Ky=Sil\r\n");
    EXPECT_EQ(ui.Messages,
              std::vector<std::string>{"List of all equilibria is written to file " + *path});
    // One start, eleven steps at positions 0..10, and one finish make 13 calls. Calls[11] is the
    // last step.
    ASSERT_EQ(ui.Calls.size(), 13u);
    EXPECT_EQ(ui.Calls.front(), "Processing plot files: 0..10");
    EXPECT_EQ(ui.Calls[11], "10");
    EXPECT_EQ(ui.Calls.back(), "finish");
    EXPECT_EQ(ui.Events, 11);

    // With ten files no progress is shown, so the dialog appears only above ten files.
    state.Folder.PlotFileList.resize(10);
    ProgressUi few;
    ASSERT_TRUE(WriteAllEquilibriaList(state.Folder, state.Model, few));
    EXPECT_TRUE(few.Calls.empty());
}

// The working folder does not exist, so the write fails and one message gives the target and the
// reason.
TEST(AllPlots, AFailedWriteIsReported) {
    ScratchDir dir;
    AppState state;
    state.Model.WorkDir = JoinPath(dir.path(), "gone");
    ScriptedUi ui;
    EXPECT_FALSE(WriteAllEquilibriaList(state.Folder, state.Model, ui));
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0], JoinPath(state.Model.WorkDir, "EQ_ALL.TXT") +
                                  " could not be written: No such file or directory (no "
                                  "temporary file could be made in " +
                                  state.Model.WorkDir + ")");
}

} // namespace
