// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of averages and the Find pop-up as data: the cells of a folder,
// sorting with empty cells last, ticks, the TAB file, comments, and finding
// the file of a combination of analyses.
#include "averages/averages_table.h"
#include "averages/avg_files.h"
#include "compositions/find_grid.h"
#include "util/files.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace gbx;

namespace {

// Four files: A and C have averages of intersections (A two "All" ones), B and
// C simple averages, D only the number of its curves; the reference file names
// A, B and C.
struct Table {
    // The folder WorkDir points at; the save tests write into it and put their own files there
    // with write.
    test::ScratchDir dir;
    AppState st;
    // Records Messages and Questions and answers prompts from TextAnswers in order, as the tests
    // below read them.
    ScriptedUi ui;
    // Filled once in the constructor; a test that changes CurrentKind or RefLines must call
    // FillAveragesTable again before the cells show the change.
    AveragesTable t;
    Table() {
        FolderData& f = st.Folder;
        st.Model.WorkDir = dir.path();
        f.PlotFileList = {"A.P1", "B.P1", "C.P1", "D.P1"};
        f.AvgSlots.resize(4);
        // Indexed like PlotFileList; A has no comment, which gives the one empty cell in the
        // Comments sort.
        f.FileComments = {"", "zircon", "*check", "Apatite"};
        // Adds an average of the given kind to file i and opens its slot the first time. DispY and
        // DispDY are ten times X and dX, so each Y cell can be traced back to its X: 612.5 gives
        // 6125.00.
        auto add = [&](int i, int kind, double x, double dx, std::uint16_t used) {
            // Only the slots of A and C are opened, so B and D keep no averages and their first
            // five cells stay blank.
            if (!f.AvgSlots[std::size_t(i)]) OpenAvgSlot(f, i);
            f.AvgSlots[std::size_t(i)]->ByKind[std::size_t(kind)].push_back(
                {.DispX = x, .DispY = x * 10, .DispDX = dx, .DispDY = dx * 10, .Used = used});
        };
        add(0, 0, 612.5, 12, 30);
        // This entry follows A's first "All" average, and the first test expects 612.50, so only
        // the first average of a kind reaches the cells.
        add(0, 0, 999, 99, 1); // a second "All" average: not shown
        add(2, 0, 580.25, 8.5, 25);
        add(2, 1, 590, 4, 12);
        // Also indexed by file: A gets an empty entry and D only nR = 1, which the first test
        // shows as a lone "1" among blank simple-average cells.
        f.SimpleAverages = {{},
                            {.Xm = 600.125, .Ym = 7.5, .Scatter = 3.5, .nR = 12},
                            {.Xm = 571, .Ym = 6.25, .Scatter = 1.25, .nR = 9},
                            {.nR = 1}};
        // The first line has no "X:" prefix. A, B and C give their analyses after the colon; D is
        // named nowhere, so its Analyses cell shows "-".
        f.RefLines = {"Samples of the suite", "A: Grt-1 Pl-7", "B: Grt-2 Pl-7", "C: Grt-2 Pl-8"};
        // CurrentKind keeps its default here, which the first test shows is the "All" kind.
        FillAveragesTable(st.Folder, st.Model.WorkDir, t);
    }
    // Returns the file names in the order the rows are shown, so the sort tests can compare whole
    // orders.
    std::vector<std::string> Files() const {
        std::vector<std::string> r;
        for (const AvgTableRow& row : t.Rows)
            r.push_back(row.File);
        return r;
    }
};

} // namespace

TEST(AveragesTable, CellsShowTheFirstAverageOfTheKindTheSimpleAverageAnalysesAndComment) {
    Table x;
    ASSERT_EQ(x.t.Rows.size(), 4u);
    using Cells = std::array<std::string, 11>;
    // The cells are the TAB columns after File. X, dX, Y and dY print with two decimals (612.5
    // gives "612.50"), and Used prints as an integer.
    EXPECT_EQ(x.t.Rows[0].Cells, (Cells{"30", "612.50", "12.00", "6125.00", "120.00", "", "", "",
                                        "", "Grt-1 Pl-7", ""}));
    // Xm 600.125 prints as "600.13", while Ym, nR and Scatter keep their short forms "7.5", "12"
    // and "3.5". B has no slot, so its first five cells are empty.
    EXPECT_EQ(x.t.Rows[1].Cells,
              (Cells{"", "", "", "", "", "600.13", "7.5", "12", "3.5", "Grt-2 Pl-7", "zircon"}));
    EXPECT_EQ(x.t.Rows[3].Cells, (Cells{"", "", "", "", "", "", "", "1", "", "-", "Apatite"}))
        << "too few curves: only nR; no reference: -";
    EXPECT_EQ(AveragesCaption(x.st.Folder.CurrentKind), "Averages: All");

    // Kind 1 is the one the TAB name test calls "15s". The cells are computed by
    // FillAveragesTable, so changing the kind alone would not alter them.
    x.st.Folder.CurrentKind = 1;
    FillAveragesTable(x.st.Folder, x.st.Model.WorkDir, x.t);
    EXPECT_EQ(x.t.Rows[0].Cells[0], "") << "A has no 15s average";
    // The rows are still in file order, so row 2 is C, whose kind-1 average was added with X 590.
    EXPECT_EQ(x.t.Rows[2].Cells[1], "590.00");
}

TEST(AveragesTable, SortsWithEmptyCellsLastTheSameWayEveryTime) {
    Table x;
    // C has Scatter 1.25 and B has 3.5; A and D have empty cells and follow, A before D, giving C
    // B A D.
    SortAveragesTable(x.t, ColScatter);
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"C.P1", "B.P1", "A.P1", "D.P1"}));
    EXPECT_EQ(x.t.Captions[ColScatter], "< Scatter >");
    // Sorting the same column again keeps the ascending order rather than reversing it, and it
    // does not wrap the caption a second time.
    SortAveragesTable(x.t, ColScatter);
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"C.P1", "B.P1", "A.P1", "D.P1"}));
    EXPECT_EQ(x.t.Captions[ColScatter], "< Scatter >") << "marked once";

    // Empty B and D come after C and A, in the order they already had.
    SortAveragesTable(x.t, 3); // dX: A 12, C 8.5
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"C.P1", "A.P1", "B.P1", "D.P1"}));
    // Only the sorted column carries the marks; the previous caption gets its plain text back.
    EXPECT_EQ(x.t.Captions[ColScatter], "Scatter");
    EXPECT_EQ(x.t.Captions[3], "< dX >");

    // The capital A of "Apatite" sorts before the small z of "zircon", so case is not ignored
    // here.
    SortAveragesTable(x.t, ColComments); // bytes: "*check" < "Apatite" < "zircon", empty last
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"C.P1", "D.P1", "B.P1", "A.P1"}));
    // Sorting by File gives back the fixture's order.
    SortAveragesTable(x.t, ColFile);
    EXPECT_EQ(x.Files(), (std::vector<std::string>{"A.P1", "B.P1", "C.P1", "D.P1"}));
    // The columns run from ColFile to ColComments, and ColComments - 1 is the last index of Cells,
    // so 12 lies past the end.
    SortAveragesTable(x.t, 12); // not a column: nothing changes
    EXPECT_EQ(x.t.SortedColumn, ColFile);
}

TEST(AveragesTable, TabFileNamedByKindAndSortedColumnHoldsTheRowsAsShown) {
    Table x;
    // No data column has been sorted yet, so the name carries only the kind.
    EXPECT_EQ(AveragesTabName(x.t, 0), "AVG_All.TAB");
    x.st.Folder.CurrentKind = 1;
    FillAveragesTable(x.st.Folder, x.st.Model.WorkDir, x.t);
    SortAveragesTable(x.t, 6);
    // Column 6 is Xm, and its caption follows the kind after a hyphen.
    EXPECT_EQ(AveragesTabName(x.t, 1), "AVG_15s-Xm.TAB");
    x.st.Folder.CurrentKind = 0;
    FillAveragesTable(x.st.Folder, x.st.Model.WorkDir, x.t);
    SortAveragesTable(x.t, 3);
    // The tick changes nothing in the file: all four rows are written below.
    x.t.Rows[0].Checked = true;
    x.dir.write("avg_all-dx.tab", "old"); // replaced whatever its case
    const auto path = SaveAveragesTab(x.st.Folder, x.st.Model.WorkDir, x.t, x.ui);
    ASSERT_TRUE(path);
    // The returned path keeps the name already on disk, not the capitalisation AVG_All-dX.TAB that
    // the sort would give.
    EXPECT_EQ(FileNameOf(*path), "avg_all-dx.tab");
    // The file has a header led by File, then the rows in the shown order (C A B D from the dX
    // sort), tab-separated with CRLF ends. Empty cells become empty fields.
    EXPECT_EQ(ReadFileBytes(*path),
              "File\tUsed\tX\tdX\tY\tdY\tXm\tYm\tnR\tScatter\tAnalyses\tComments\r\n"
              "C.P1\t25\t580.25\t8.50\t5802.50\t85.00\t571.0\t6.25\t9\t1.25\tGrt-2 Pl-8\t*check\r\n"
              "A.P1\t30\t612.50\t12.00\t6125.00\t120.00\t\t\t\t\tGrt-1 Pl-7\t\r\n"
              "B.P1\t\t\t\t\t\t600.13\t7.5\t12\t3.5\tGrt-2 Pl-7\tzircon\r\n"
              "D.P1\t\t\t\t\t\t\t\t1\t\t-\tApatite\r\n");
    // A successful save adds exactly one message: the full path followed by " written."
    EXPECT_EQ(x.ui.Messages, (std::vector<std::string>{*path + " written."}));

    // A folder in the way of the file: reported, nothing written.
    SortAveragesTable(x.t, 2);
    // The X sort makes the name AVG_All-X.TAB, and a directory already holds that name.
    std::filesystem::create_directory(JoinPath(x.dir.path(), "AVG_All-X.TAB"));
    // Failure returns no path; the reason goes to the last message.
    EXPECT_FALSE(SaveAveragesTab(x.st.Folder, x.st.Model.WorkDir, x.t, x.ui));
    EXPECT_EQ(x.ui.Messages.back(),
              x.dir.path() + "/AVG_All-X.TAB could not be written: a folder, not a regular file");
}

TEST(AveragesTable, CheckAllAboveTicksTheRowsUpToTheSelectedInTheOrderShown) {
    Table x;
    SortAveragesTable(x.t, ColScatter); // C B A D
    // The index counts shown rows, so 1 ticks C and B, not the first two files.
    CheckRowsUpTo(x.t, 1, true);
    std::vector<bool> ticks;
    for (const AvgTableRow& r : x.t.Rows)
        ticks.push_back(r.Checked);
    EXPECT_EQ(ticks, (std::vector<bool>{true, true, false, false}));
    // With -1 no row changes. The uncheck call that follows reaches index 3, the last row, so
    // every row ends unticked.
    CheckRowsUpTo(x.t, -1, true); // no selection
    CheckRowsUpTo(x.t, 3, false); // Uncheck all
    for (const AvgTableRow& r : x.t.Rows)
        EXPECT_FALSE(r.Checked);
}

TEST(AveragesTable, CommentEditedOrCancelled) {
    Table x;
    // The answers are used one per prompt: the first prompt is cancelled and the second gets a
    // text.
    x.ui.TextAnswers = {std::nullopt, std::string("garnet \xC3\xA9tude")};
    // A cancel returns false and leaves both the cell and FileComments as they were.
    EXPECT_FALSE(EditRowComment(x.st.Folder, x.st.Model.WorkDir, x.t, 1, x.ui));
    EXPECT_EQ(x.t.Rows[1].Cells[ColComments - 1], "zircon");
    EXPECT_EQ(x.st.Folder.FileComments[1], "zircon");
    // After the sort, shown row 1 is B, so the edit has to map the row back to file index 1 in
    // FileComments.
    SortAveragesTable(x.t, ColScatter); // C B A D
    ASSERT_EQ(x.t.Rows[1].File, "B.P1");
    // A given text returns true and updates both the folder's FileComments and the shown cell.
    EXPECT_TRUE(EditRowComment(x.st.Folder, x.st.Model.WorkDir, x.t, 1, x.ui));
    EXPECT_EQ(x.st.Folder.FileComments[1], "garnet \xE9tude") << "kept as Windows-1252";
    EXPECT_EQ(x.t.Rows[1].Cells[ColComments - 1], "garnet \xE9tude");
    // Each prompt names the row's file, the cancelled one included.
    EXPECT_EQ(x.ui.Questions, (std::vector<std::string>{"B.P1: Comment:", "B.P1: Comment:"}));
}

TEST(AveragesTable, ATableOfAnotherFolderNeitherSavesNorTakesComments) {
    // The table was filled, then the working folder changed under it.
    Table x;
    test::ScratchDir other;
    // The table still holds the folder it was filled from, and both calls below compare that
    // folder with the current WorkDir.
    x.st.Model.WorkDir = other.path();
    x.ui.TextAnswers = {std::string("lost?")};
    EXPECT_FALSE(SaveAveragesTab(x.st.Folder, x.st.Model.WorkDir, x.t, x.ui));
    EXPECT_FALSE(EditRowComment(x.st.Folder, x.st.Model.WorkDir, x.t, 1, x.ui));
    // Neither call wrote anything into the new folder.
    EXPECT_TRUE(ListFiles(other.path()).empty());
    EXPECT_EQ(x.st.Folder.FileComments[1], "zircon");
    EXPECT_TRUE(x.ui.Questions.empty()) << "no comment is asked for";
    // Each refused call adds a message; the first one is spelled out below.
    ASSERT_EQ(x.ui.Messages.size(), 2u);
    EXPECT_EQ(x.ui.Messages[0], "The table of averages shows the plot files of " + x.dir.path() +
                                    ", not of the working folder " + other.path() +
                                    ": nothing was done. Choose Analysis › Table of averages to "
                                    "show the working folder's table.");
    // Refilling from the new WorkDir makes the table match that folder, so saving succeeds.
    FillAveragesTable(x.st.Folder, x.st.Model.WorkDir, x.t);
    EXPECT_TRUE(SaveAveragesTab(x.st.Folder, x.st.Model.WorkDir, x.t, x.ui));
}

TEST(AveragesTable, AReadOnlyTabFileIsKept) {
    Table x;
    const std::string path = x.dir.write("AVG_All.TAB", "mine");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(SaveAveragesTab(x.st.Folder, x.st.Model.WorkDir, x.t, x.ui));
    EXPECT_EQ(ReadFileBytes(path), "mine");
    EXPECT_EQ(x.ui.Messages,
              std::vector<std::string>{path + " could not be written: it is read-only"});
}

TEST(FindGrid, MineralRowsCountTheirAnalysesAndAnExactCombinationFindsItsRow) {
    Table x;
    // Minerals come from the Analyses cells in order of first appearance. Each caption is the
    // mineral name and its count of distinct analysis numbers: Grt has 1 and 2, Pl has 7 and 8.
    FindGrid g = FillFindGrid(x.t);
    ASSERT_EQ(g.Minerals, (std::vector<std::string>{"Grt", "Pl"}));
    EXPECT_EQ(g.RowCaption(0), "Grt 2");
    EXPECT_EQ(g.RowCaption(1), "Pl 2");
    EXPECT_EQ(g.AnalysisLists[1], (std::vector<std::string>{"7", "8"}));

    SortAveragesTable(x.t, ColScatter); // C B A D
    // After the sort, row 2 is A. Its "Grt-1 Pl-7" sets one choice per mineral row, in the order
    // of Minerals.
    ShowRowAnalyses(g, x.t.Rows[2].Text(ColAnalyses));
    EXPECT_EQ(g.Chosen, (std::vector<std::string>{"1", "7"}));
    g.Chosen = {"2", "7"};
    // The result is the shown row whose analyses equal the choices; after the sort, B is row 1.
    EXPECT_EQ(FindChosenRow(g, x.t), 1) << "B.P1, Grt-2 Pl-7";
    g.Chosen = {"1", "8"}; // a combination no file uses
    EXPECT_EQ(FindChosenRow(g, x.t), -1);
    // A row without a reference ("-") clears every choice to empty.
    ShowRowAnalyses(g, "-");
    EXPECT_EQ(g.Chosen, (std::vector<std::string>{"", ""}));
}

TEST(FindGrid, FirstRowWithoutReferencesGivesOneRowWithoutAMineral) {
    Table x;
    // This single line sits where the fixture has its title line, and the grid below shows no
    // mineral, so it is not read as B's reference.
    x.st.Folder.RefLines = {"B: Grt-2 Pl-7"};
    FillAveragesTable(x.st.Folder, x.st.Model.WorkDir, x.t);
    const FindGrid g = FillFindGrid(x.t);
    ASSERT_EQ(g.Minerals, (std::vector<std::string>{""}));
    EXPECT_EQ(g.RowCaption(0), " 1") << "rows without references add no analysis";
    // Two spaces count as one separator, and each word splits at its hyphen into mineral and
    // number.
    EXPECT_EQ(AnalysisWords("Grt-1  Bi-2"), (std::vector<AnalysisWord>{{"Grt", "1"}, {"Bi", "2"}}));
}
