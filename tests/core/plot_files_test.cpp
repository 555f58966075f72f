// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "plotfiles/plot_file_types.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace gbx;

// LastDirs caps the list at three. A new folder goes first and the oldest drops off, and a listed
// folder moves to the front. Matching ignores case: "/b" matching the first entry leaves "/B" as
// it is, while "/a" moves the old "/A" to the front, spelled as given.
TEST(RecentFolders, MostRecentFirstWithoutRegardToCase) {
    Settings s;
    s.LastDirs = 3;
    s.PlotPaths = {"/A", "/B", "/C"};
    AddRecentFolder(s, "/D");
    EXPECT_EQ(s.PlotPaths, (std::vector<std::string>{"/D", "/A", "/B"}));
    AddRecentFolder(s, "/B");
    EXPECT_EQ(s.PlotPaths, (std::vector<std::string>{"/B", "/D", "/A"}));
    AddRecentFolder(s, "/b"); // the same folder in another case: nothing moves
    EXPECT_EQ(s.PlotPaths, (std::vector<std::string>{"/B", "/D", "/A"}));
    AddRecentFolder(s, "/a");
    EXPECT_EQ(s.PlotPaths, (std::vector<std::string>{"/a", "/B", "/D"}));
}

TEST(StepButtons, FollowTheLoadedFileInTheList) {
    struct Case {
        int loaded, count;
        StepButtons expected;
    };
    // With nothing loaded (-1), the first flag needs at least one file and the second at least
    // two. With a file loaded, the first flag is off on the last index and the second on index 0;
    // for example 3 of 4 gives {false, true}.
    for (const Case& c :
         {Case{-1, 0, {false, false}}, Case{0, 1, {false, false}}, Case{-1, 1, {true, false}},
          Case{1, 4, {true, true}}, Case{0, 4, {true, false}}, Case{3, 4, {false, true}},
          Case{-1, 4, {true, true}}})
        EXPECT_EQ(StepButtonsFor(c.loaded, c.count), c.expected) << c.loaded << "/" << c.count;
}

TEST(OpenFilter, ListsEveryTypeCheckedOrNot) {
    // Every type goes into the pattern, checked or not, in its stored case; no types leaves an
    // empty pattern. DialogFilter turns each "description|patterns" pair into "description
    // (patterns)", joins the pairs with ";;" and puts blanks between patterns.
    EXPECT_EQ(BuildOpenFilter({"P1", "P2"}), "GBX diagrams|*.P1;*.P2|All files|*.*");
    EXPECT_EQ(BuildOpenFilter({}), "GBX diagrams||All files|*.*");
    EXPECT_EQ(DialogFilter(BuildOpenFilter({"P1", "p2"})),
              "GBX diagrams (*.P1 *.p2);;All files (*)");
    EXPECT_EQ(DialogFilter(BuildOpenFilter({})), "GBX diagrams ();;All files (*)");
}

TEST(PlotFileTypes, AddAndDeleteFollowTheFolder) {
    test::ScratchDir dir;
    // Two P1 files in mixed case, a P3, another extension and a name with none.
    for (const char* name : {"b.P1", "A.p1", "c.P3", "d.txt", "noext"})
        dir.write(name, "x");
    AppState st;
    ScriptedUi ui;
    st.Model.WorkDir = dir.path();
    st.Config.Extensions = {"P1"};
    st.Config.ExtensionChecked = {true};
    LoadFolderSideFiles(st, ui);
    // Only checked types are listed. They are matched and sorted without regard to case, so "A.p1"
    // comes before "b.P1".
    EXPECT_EQ(st.Folder.PlotFileList, (std::vector<std::string>{"A.p1", "b.P1"}));

    ui.TextAnswers = {std::string(" p3 ")};
    // The answer is trimmed and upper-cased before it is stored. AddType returns the new type's
    // index, and the list picks up c.P3 at once.
    EXPECT_EQ(AddType(st, ui), 1);
    EXPECT_EQ(st.Config.Extensions, (std::vector<std::string>{"P1", "P3"}));
    EXPECT_EQ(st.Folder.PlotFileList, (std::vector<std::string>{"A.p1", "b.P1", "c.P3"}));
    EXPECT_EQ(BuildOpenFilter(st.Config.Extensions), "GBX diagrams|*.P1;*.P3|All files|*.*");

    // Refusals: an existing type in another case, an empty answer, Cancel.
    ui.TextAnswers = {std::string("p1"), std::string("  "), std::nullopt};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AddType(st, ui), -1);
    // A longer answer is stored cut to three characters and compared as stored.
    ui.TextAnswers = {std::string("abcd"), std::string("ABCZ")};
    // "abcd" is stored as "ABC" at index 2. "ABCZ" is cut to "ABC" before comparing and refused,
    // but its message shows the answer upper-cased and uncut.
    EXPECT_EQ(AddType(st, ui), 2);
    EXPECT_EQ(AddType(st, ui), -1);
    EXPECT_EQ(ui.Messages, (std::vector<std::string>{"Extension \"P1\" already exists!",
                                                     "Extension \"ABCZ\" already exists!"}));
    EXPECT_EQ(st.Config.Extensions, (std::vector<std::string>{"P1", "P3", "ABC"}));
    // Deleting the last type selects the new last one and returns its index.
    EXPECT_EQ(DeleteType(st, ui, 2), 1);

    // Unchecking a type removes its files from the list at once.
    st.Config.ExtensionChecked = {false, true};
    LoadFolderSideFiles(st, ui);
    EXPECT_EQ(st.Folder.PlotFileList, (std::vector<std::string>{"c.P3"}));

    // Deleting the last type selects the new last one; the only one leaves none.
    EXPECT_EQ(DeleteType(st, ui, 1), 0);
    EXPECT_EQ(st.Config.ExtensionChecked, std::vector<bool>{false});
    EXPECT_EQ(DeleteType(st, ui, 0), -1);
    EXPECT_TRUE(st.Config.Extensions.empty());
    EXPECT_TRUE(st.Folder.PlotFileList.empty());
}

// With twenty types, AddType refuses before asking: no question is recorded and the queued answer
// stays unused.
TEST(PlotFileTypes, TheTwentyFirstIsRefusedBeforeAsking) {
    AppState st;
    ScriptedUi ui;
    st.Config.Extensions.assign(20, "X");
    st.Config.ExtensionChecked.assign(20, true);
    ui.TextAnswers = {std::string("P9")};
    EXPECT_EQ(AddType(st, ui), -1);
    EXPECT_EQ(ui.Messages, std::vector<std::string>{"Error: maximum number of extensions is 20!"});
    EXPECT_TRUE(ui.Questions.empty());
}

TEST(LoadCommands, AlreadyLoadedFilesAreRefused) {
    test::ScratchDir dir;
    const std::string head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
    const std::string a = dir.write("A.P1", head), b = dir.write("B.P1", head);
    AppState st;
    ScriptedUi ui;
    st.Config.Extensions = {"P1"};
    st.Config.ExtensionChecked = {true};
    // Opening makes the file's folder the working folder and lists every P1 file in it.
    ASSERT_TRUE(OpenPlotFile(st, ui, a));
    EXPECT_EQ(st.Model.WorkDir, dir.path());
    EXPECT_EQ(st.Folder.PlotFileList, (std::vector<std::string>{"A.P1", "B.P1"}));

    std::string upper = a;
    // Swaps the trailing "A.P1" for "a.p1", so the name differs only in case and is still seen as
    // loaded.
    upper.replace(upper.size() - 4, 4, "a.p1");
    EXPECT_FALSE(CombinePlotFile(st, ui, upper));
    EXPECT_FALSE(AddRepositoryPlot(st, ui, a));
    EXPECT_FALSE(LoadSelectedPlot(st, ui, 0, true));
    EXPECT_EQ(ui.Messages, (std::vector<std::string>{"Error: file " + upper + " is already loaded!",
                                                     "Error: file " + a + " is already loaded!",
                                                     "Error: file " + a + " is already loaded!"}));
    EXPECT_EQ(st.Model.Plots.size(), 1u);

    // Without "Combine" the same click reloads it.
    EXPECT_TRUE(LoadSelectedPlot(st, ui, 0, false));
    // After A is reloaded, clicking B with Combine adds it, so both paths end up loaded in that
    // order.
    EXPECT_TRUE(LoadSelectedPlot(st, ui, 1, true));
    EXPECT_EQ(st.Model.PlotFiles, (std::vector<std::string>{a, b}));
}

TEST(LoadCommands, RepositoryKeepsFolderAndRanges) {
    test::ScratchDir work, repo;
    const std::string a = work.write("A.P1", "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n");
    const std::string r = repo.write("R.P1", "T(C)\r\nP(bar)\r\n 0 2000 0 99000\r\n");
    AppState st;
    ScriptedUi ui;
    ASSERT_TRUE(OpenPlotFile(st, ui, a));
    const auto range = st.Model.AxisRange;
    const auto recent = st.Config.PlotPaths;
    // A repository plot is added without taking over anything. The working folder, the axis ranges
    // from the first file and the recent folders stay as they were; only Repository records the
    // repository's folder.
    ASSERT_TRUE(AddRepositoryPlot(st, ui, r));
    EXPECT_EQ(st.Model.WorkDir, work.path());
    EXPECT_EQ(st.Model.AxisRange, range);
    EXPECT_EQ(st.Config.PlotPaths, recent);
    EXPECT_EQ(st.Config.Repository, repo.path());
    EXPECT_EQ(st.Model.Plots.size(), 2u);
}

// A refused file leaves what was loaded exactly as it was: the plots, the
// working folder with its side data and the recent folders, whether it was
// opened, combined or chosen in the plot-file list without "Combine".
TEST(LoadCommands, ARefusedFileChangesNothing) {
    test::ScratchDir work, other;
    const std::string head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
    // One curve with one node and two label lines, which the reader accepts.
    const std::string good =
        work.write("A.P1", head + test::Fields({2, 1, 0, 0, 0}) + "\r\n" + test::Node(500, 3000) +
                               "\r\n 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n");
    // The coordinate "50x.000" is unreadable, so the reader refuses B.P1; the empty C.P1 in the
    // other folder is refused too.
    work.write("B.P1", head + test::Fields({0, 1, 0, 0, 0}) + "\r\n   50x.000  3000.000 1\r\n");
    const std::string elsewhere = other.write("C.P1", "");
    AppState st;
    ScriptedUi ui;
    st.Config.Extensions = {"P1"};
    st.Config.ExtensionChecked = {true};
    ASSERT_TRUE(OpenPlotFile(st, ui, good));
    const PlotModel model = st.Model;
    const auto list = st.Folder.PlotFileList;
    const auto recent = st.Config.PlotPaths;

    // The commands run in turn on the same state. Each must add exactly one message and leave the
    // model, the plot-file list and the recent folders as they were after opening A.
    const std::vector<std::pair<const char*, std::function<bool()>>> commands = {
        {"stepping onto it", [&] { return LoadSelectedPlot(st, ui, 1, false); }},
        {"clicking it with Combine", [&] { return LoadSelectedPlot(st, ui, 1, true); }},
        {"opening one elsewhere", [&] { return OpenPlotFile(st, ui, elsewhere); }},
        {"combining one elsewhere", [&] { return CombinePlotFile(st, ui, elsewhere); }},
    };
    for (const auto& [what, run] : commands) {
        SCOPED_TRACE(what);
        const std::size_t messages = ui.Messages.size();
        EXPECT_FALSE(run());
        EXPECT_EQ(ui.Messages.size(), messages + 1);
        EXPECT_EQ(st.Model.PlotFiles, model.PlotFiles);
        EXPECT_EQ(st.Model.PlotInfo, model.PlotInfo);
        ASSERT_EQ(st.Model.Plots.size(), 1u);
        EXPECT_EQ(st.Model.Plots[0].Curves.size(), 1u);
        EXPECT_EQ(st.Model.AxisRange, model.AxisRange);
        EXPECT_EQ(st.Model.WorkDir, work.path());
        EXPECT_EQ(st.Folder.PlotFileList, list);
        EXPECT_EQ(st.Config.PlotPaths, recent);
    }
}
