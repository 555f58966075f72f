// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A working folder that changes under the program: what changed, what must be
// read again, what the program's own writes hide, the plots read again with
// their hidden equilibria, the user's unsaved entries against the files, and
// what a drop on a window means.
#include "averages/comments_file.h"
#include "commands/chart_builder.h"
#include "commands/dropped_files.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_refresh.h"
#include "commands/load_plot.h"
#include "compositions/cmp_chart.h"
#include "util/files.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace gbx;

namespace {

// The smallest plot-file head: two axis titles and a line of four numbers, which
// LooksLikePlotFileHead accepts. Every plot file written below starts with it. The test of a file
// that can not be read puts "x" in place of one of the numbers and expects the "incorrect axis
// range" message.
const std::string Head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";

// A curve of two nodes whose reaction is left = right.
std::string Curve(const char* left, const char* right, double x = 500) {
    // 96 bytes are more than enough for the node line: four fields of 10 characters, two " 1"
    // markers and the line end make 46. With the default x = 500 the nodes are (500, 3000) and
    // (600, 5000).
    char nodes[96];
    std::snprintf(nodes, sizeof nodes, "%10.3f%10.3f 1%10.3f%10.3f 1\r\n", x, 3000.0, x + 100,
                  5000.0);
    // The curve record is its fixed first line, the node line, then one label line for each side
    // of the reaction. The two labels are the phases that the refresh question names as
    // left=right, for example (And=Sil).
    return "    2    2    0    0    0\r\n" + std::string(nodes) + " 1 1 1 1 " + left +
           "\r\n 1 1 1 1 " + right + "\r\n";
}

// Package output for one file with one average. x comes back as the X of the file's first average
// (ByKind[0][0]). With the 30 before it, x also shows in Averages.dat: x = 610 gives "All=30
// 610.00". The other numbers are not checked by these tests.
std::string AvgText(double x, double y) {
    char line[128];
    // Two 8-wide integers and four numbers with two decimals fit easily in 128 bytes at the sizes
    // used here (7000 at most).
    std::snprintf(line, sizeof line, "%8d%8d %.2f %.2f %.2f %.2f", 40, 30, y, 300.0, x, 9.0);
    return "Intersections\r\n Tot Ints #  Used\r\n" + std::string(line) + "\r\n-Exclusion\r\n";
}

// A scratch working folder with the state and scripted UI of one window, acting as the folder
// watcher. Open records the state that was read and the stamps of the folder. Refresh compares the
// folder with those stamps and applies the plan, as the program does when the watcher fires.
struct Folder {
    test::ScratchDir dir;
    AppState st;
    ScriptedUi ui;
    // Only .P1 is a checked plot-file type here, so the A.P1, B.P1 and C.P1 of the tests are the
    // plot files that get listed.
    Folder() {
        st.Config.Extensions = {"P1"};
        st.Config.ExtensionChecked = {true};
    }
    std::string Path(const std::string& name) const { return JoinPath(dir.path(), name); }
    // Writes a file so that its stamp differs from the one before even on a
    // file system of coarse times (the size changes or time moves on).
    void Write(const std::string& name, const std::string& bytes) {
        // Waiting a few milliseconds before each write lets the file time move on. Two same-size
        // writes within one tick of a coarse clock would otherwise leave equal stamps.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        dir.write(name, bytes);
    }
    // Open name, then Combine the others, as the menu does.
    void Open(const std::string& name, std::initializer_list<const char*> combined = {}) {
        // A failed open or combine is reported, and the ASSERT returns from Open at once. The test
        // itself goes on, so later checks fail with it.
        ASSERT_TRUE(OpenPlotFile(st, ui, Path(name)));
        for (const char* c : combined)
            ASSERT_TRUE(CombinePlotFile(st, ui, Path(c)));
        // The chart is built here as the menu leaves it, so series exist for SetEquilibriumVisible
        // to hide and for the refresh to keep.
        BuildChart(st, true);
        // The folder as read, as the watcher keeps it.
        baseline = BaselineOf(st);
        // The stamps are taken after the plots are opened. The Averages.dat that opening writes is
        // therefore already known, and it does not count as a change on the first Refresh.
        known = StampFolder(dir.path());
    }
    // What changed since the folder was read, read again.
    RefreshReport Refresh() {
        // known is never moved on. A second Refresh compares with the state at Open again, and so
        // would see the same changes once more.
        const FolderChanges changes = CompareStamps(known, StampFolder(dir.path()));
        // The plan uses the loaded plots and the checked types from st. The baseline lets
        // ApplyRefresh tell entries typed since Open apart from what the file held.
        return ApplyRefresh(st, ui, PlanRefresh(st, changes), baseline);
    }
    // The side files as last read. ApplyRefresh brings it up to date: after an outside edit of
    // Comments.dat, its Comments hold the file's text, not the typed one.
    FolderBaseline baseline;
    // The stamps of the folder at Open, the fixed reference for Refresh.
    FolderStamps known;
};

} // namespace

TEST(FolderStamps, OwnWritesAreAbsorbedAndOutsideChangesStay) {
    Folder f;
    f.Write("A.P1", Head);
    f.Write("B.P1", Head);
    f.Write("Simple.AVG", "A.P1\t1\t2\t3\t4\r\n");
    // known is the folder before the command. atStart and atEnd bracket the command, and every
    // write made between them counts as the command's own.
    const FolderStamps known = StampFolder(f.dir.path());

    // This change comes from outside and happens before atStart, so absorption must not hide it.
    f.Write("A.P1", Head + Curve("Ky", "Sil")); // from outside, before the command
    const FolderStamps atStart = StampFolder(f.dir.path());
    // The command's own work: Simple.AVG rewritten, EQ_A.TXT added and B.P1 removed, all between
    // atStart and atEnd.
    f.Write("Simple.AVG", "A.P1\t5\t6\t7\t8\r\n"); // the command's own writes
    f.Write("EQ_A.TXT", "list");
    std::filesystem::remove(f.Path("B.P1"));
    const FolderStamps atEnd = StampFolder(f.dir.path());

    // AbsorbOwnWrites moves into known whatever differs between atStart and atEnd. The comparison
    // with atEnd then leaves only A.P1, which changed before the command began.
    const FolderChanges left = CompareStamps(AbsorbOwnWrites(known, atStart, atEnd), atEnd);
    EXPECT_EQ(left.Changed, (std::vector<std::string>{"A.P1"}));
    EXPECT_TRUE(left.Added.empty());
    EXPECT_TRUE(left.Removed.empty());

    // Without absorption every difference shows up, split into changed, added and removed names.
    const FolderChanges all = CompareStamps(known, atEnd);
    EXPECT_EQ(all.Changed, (std::vector<std::string>{"A.P1", "Simple.AVG"}));
    EXPECT_EQ(all.Added, (std::vector<std::string>{"EQ_A.TXT"}));
    EXPECT_EQ(all.Removed, (std::vector<std::string>{"B.P1"}));
}

TEST(FolderStamps, OwnWritesAreKnownByWhatWasWrittenAndAnOutsideWriteAfterOneIsNot) {
    Folder f;
    f.Write("Simple.AVG", "A.P1\t1\t2\t3\t4\r\n");
    f.Write("Comments.dat", "A.P1=x\r\n");
    f.Write("Old.txt", "x");
    const FolderStamps known = StampFolder(f.dir.path());
    // Each call stamps the folder anew. WithoutOwnWrites then drops the changes that ReplaceFile
    // and RemoveFile made themselves, leaving what others did since known.
    auto outside = [&] {
        const FolderStamps now = StampFolder(f.dir.path());
        return WithoutOwnWrites(CompareStamps(known, now), f.dir.path(), known, now);
    };

    // A rewrite, a file the program creates (Averages.dat) and a deletion: none of them may count
    // as an outside change.
    ASSERT_TRUE(ReplaceFile(f.Path("Simple.AVG"), "A.P1\t5\t6\t7\t8\r\n").Ok());
    ASSERT_TRUE(ReplaceFile(f.Path("Averages.dat"), "made by the program").Ok());
    ASSERT_TRUE(RemoveFile(f.Path("Old.txt")).Ok());
    EXPECT_TRUE(outside().Empty()) << "the program's own writes and deletions";

    // Right after an own write, another program replaces the file with the
    // same bytes (a rename: another file number) and edits another in place.
    f.Write("new.tmp", "A.P1\t5\t6\t7\t8\r\n");
    // The rename brings the same bytes under a new file number. Only the file's identity tells it
    // apart from the program's own write just before.
    std::filesystem::rename(f.Path("new.tmp"), f.Path("Simple.AVG"));
    // An edit in place, made after the program's own writes, is still from outside.
    f.Write("Comments.dat", "A.P1=y\r\n");
    const FolderChanges c = outside();
    EXPECT_EQ(c.Changed, (std::vector<std::string>{"Comments.dat", "Simple.AVG"}));
    EXPECT_TRUE(c.Added.empty()) << "Averages.dat is still as written";
    EXPECT_TRUE(c.Removed.empty());
}

TEST(FolderStamps, ARenameOverAFileOfTheSameSizeAndTimeIsAChange) {
    Folder f;
    f.Write("A.P1", Head);
    f.Write("new.tmp", Head);
    const auto before = StampFile(f.Path("A.P1"));
    // Size and time are made equal, so only the file's identity is left to differ when the rename
    // replaces A.P1.
    std::filesystem::last_write_time(f.Path("new.tmp"),
                                     std::filesystem::last_write_time(f.Path("A.P1")));
    std::filesystem::rename(f.Path("new.tmp"), f.Path("A.P1"));
    ASSERT_TRUE(before);
    EXPECT_NE(StampFile(f.Path("A.P1")), before);
}

TEST(FolderRefresh, FilesAreClassifiedWithoutRegardToCase) {
    const std::vector<std::string> ext = {"P1", "P2"};
    const std::vector<bool> checked = {true, false};
    // Names and extensions are matched without regard to case. A plot type that is not checked
    // counts as Other. A bare "P1" with no dot is Other too. CMP.AVG is batch output, while any
    // other .AVG is package output.
    const std::pair<const char*, FolderFileKind> cases[] = {
        {"rs-01.p1", FolderFileKind::PlotFile},
        {"RS-01.P2", FolderFileKind::Other}, // type not checked: not listed
        {"RS-01.AVG", FolderFileKind::PackageOutput},
        {"cmp.avg", FolderFileKind::BatchOutput},
        {"SIMPLE.AVG", FolderFileKind::SimpleAverages},
        {"averages.DAT", FolderFileKind::AveragesCache},
        {"COMMENTS.DAT", FolderFileKind::Comments},
        {"Rock-suite_ref.txt", FolderFileKind::ReferenceFile},
        {"EQ_ALL.TXT", FolderFileKind::Other},
        {"P1", FolderFileKind::Other},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(ClassifyFolderFile(name, ext, checked), kind) << name;
}

TEST(FolderRefresh, ThePlanFollowsWhatChanged) {
    const std::vector<std::string> ext = {"P1"};
    const std::vector<bool> checked = {true};
    const std::vector<std::string> loaded = {"A.P1"};
    struct Case {
        const char* name;
        FolderChanges changes;
        RefreshPlan expected;
    };
    // Builds an expected RefreshPlan from the default with one fill, so each case sets only the
    // fields it expects.
    auto plan = [](auto fill) {
        RefreshPlan p;
        fill(p);
        return p;
    };
    // The changes are given as {added, removed, changed}. Only A.P1 is loaded, so a write to B.P1
    // asks for nothing. Deleted output keeps the cache as it is, and changes to Averages.dat (the
    // program's own cache) or to unknown files plan nothing.
    const Case cases[] = {
        {"loaded plot written", {{}, {}, {"A.P1"}}, plan([](RefreshPlan& p) {
             p.ChangedPlots = {"A.P1"};
         })},
        {"other plot written", {{}, {}, {"B.P1"}}, RefreshPlan{}},
        {"plot added", {{"C.P1"}, {}, {}}, plan([](RefreshPlan& p) { p.Relist = true; })},
        {"loaded plot deleted", {{}, {"A.P1"}, {}}, plan([](RefreshPlan& p) {
             p.Relist = true;
             p.GonePlots = {"A.P1"};
         })},
        {"package output", {{"B.AVG"}, {}, {"CMP.AVG"}}, plan([](RefreshPlan& p) {
             p.AvgFiles = {"B.AVG"};
             p.BatchOutput = true;
         })},
        {"output deleted keeps the cache", {{}, {"B.AVG", "CMP.AVG"}, {}}, RefreshPlan{}},
        {"side files", {{"x_REF.TXT"}, {"Simple.AVG"}, {"Comments.dat"}}, plan([](RefreshPlan& p) {
             p.Reference = p.SimpleAverages = p.Comments = true;
         })},
        {"own cache and other files", {{"EQ_ALL.TXT"}, {}, {"Averages.dat"}}, RefreshPlan{}},
    };
    for (const Case& c : cases) {
        // This overload takes the parts that the Folder helper's call draws from AppState.
        const RefreshPlan p = PlanRefresh(c.changes, loaded, ext, checked);
        EXPECT_EQ(p.ChangedPlots, c.expected.ChangedPlots) << c.name;
        EXPECT_EQ(p.GonePlots, c.expected.GonePlots) << c.name;
        EXPECT_EQ(p.Relist, c.expected.Relist) << c.name;
        EXPECT_EQ(p.AvgFiles, c.expected.AvgFiles) << c.name;
        EXPECT_EQ(p.BatchOutput, c.expected.BatchOutput) << c.name;
        EXPECT_EQ(p.Comments, c.expected.Comments) << c.name;
        EXPECT_EQ(p.SimpleAverages, c.expected.SimpleAverages) << c.name;
        EXPECT_EQ(p.Reference, c.expected.Reference) << c.name;
    }
}

TEST(FolderRefresh, WatchedFilesAreTheLoadedPlotsAndTheSideFilesRead) {
    FolderStamps folder;
    // Only the names matter to FilesToWatch, so the stamps are left empty.
    for (const char* n : {"A.P1", "B.P1", "A.AVG", "CMP.AVG", "Simple.AVG", "Comments.dat",
                          "Averages.dat", "R_REF.TXT", "EQ_ALL.TXT"})
        folder[n] = FileStamp{};
    // The loaded plot is given as "a.p1" and still matches A.P1. Its output A.AVG is watched, and
    // so are CMP.AVG and the side files that are read. B.P1 (not loaded), Averages.dat (the
    // program's own cache) and EQ_ALL.TXT are not watched.
    EXPECT_EQ(FilesToWatch(folder, {"a.p1"}, {"P1"}, {true}),
              (std::vector<std::string>{"A.AVG", "A.P1", "CMP.AVG", "Comments.dat", "R_REF.TXT",
                                        "Simple.AVG"}));
}

TEST(FolderRefresh, NetworkFileSystemsAreRefreshedByHand) {
    // File systems that report changes are watched. On the network ones the user refreshes by
    // hand. "NFS4" shows that the names are matched without regard to case.
    for (const char* local : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "fuseblk", "vfat"})
        EXPECT_TRUE(FileSystemTellsChanges(local)) << local;
    for (const char* network : {"nfs", "NFS4", "cifs", "smb3", "fuse.sshfs", "9p"})
        EXPECT_FALSE(FileSystemTellsChanges(network)) << network;
}

TEST(FolderRefresh, APlotReadAgainKeepsItsHiddenEquilibriumAndItsPlace) {
    Folder f;
    // Combined, the series follow the files: A.P1's Ky=Sil (0) and And=Sil (1), then B.P1's
    // Ky=And.
    f.Write("A.P1", Head + Curve("Ky", "Sil") + Curve("And", "Sil"));
    f.Write("B.P1", Head + Curve("Ky", "And"));
    f.Open("A.P1", {"B.P1"});
    // Series 1 is A.P1's And=Sil, the equilibrium whose hidden state must survive the reread.
    SetEquilibriumVisible(f.st, 1, false); // And = Sil hidden
    const TColor color = f.st.Chart.Series[0].Color;

    // The nodes move and a curve is added: every equilibrium shown is still there.
    f.Write("A.P1", Head + Curve("Ky", "Sil", 450) + Curve("And", "Sil") + Curve("Ky", "Crd"));
    // Only A.P1 changed, so only A.P1 is read again. No equilibrium shown is gone, so the user is
    // asked nothing.
    const RefreshReport r = f.Refresh();
    EXPECT_EQ(r.Refreshed, (std::vector<std::string>{"A.P1"}));
    EXPECT_TRUE(r.ChartChanged);
    EXPECT_TRUE(f.ui.Questions.empty());
    ASSERT_EQ(f.st.Model.PlotFiles.size(), 2u);
    EXPECT_EQ(FileNameOf(f.st.Model.PlotFiles[0]), "A.P1") << "the plot keeps its place";
    EXPECT_EQ(f.st.Model.Plots[0].Curves.size(), 3u);
    EXPECT_EQ(f.st.Model.Plots[0].Curves[0].Coords[0].X, 450);
    // Three curves of A.P1 and one of B.P1 make four series. Series 2 is A.P1's new Ky=Crd and is
    // shown, while the hidden And=Sil keeps its place and stays hidden.
    ASSERT_EQ(f.st.Chart.Series.size(), 4u);
    EXPECT_FALSE(f.st.Chart.Series[1].Active) << "the hidden equilibrium stays hidden";
    EXPECT_EQ(f.st.Chart.Series[0].Color, color);
    EXPECT_TRUE(f.st.Chart.Series[2].Active);
}

TEST(FolderRefresh, AnEquilibriumGoneFromTheFileIsAskedAbout) {
    // Both answers are tried, each on a fresh folder, so one run does not affect the other.
    for (const bool answer : {false, true}) {
        Folder f;
        f.Write("A.P1", Head + Curve("Ky", "Sil") + Curve("And", "Sil"));
        f.Open("A.P1");
        // The answer is scripted before the refresh, which asks exactly once.
        f.ui.Answers = {answer};
        f.Write("A.P1", Head + Curve("Ky", "Sil"));
        const RefreshReport r = f.Refresh();
        ASSERT_EQ(f.ui.Questions.size(), 1u);
        EXPECT_NE(f.ui.Questions[0].find("1 of the equilibria shown are gone (And=Sil)"),
                  std::string::npos)
            << f.ui.Questions[0];
        // Yes drops the gone series and counts as a chart change. No keeps the plot as shown, both
        // series included, and the note says so.
        EXPECT_EQ(f.st.Chart.Series.size(), answer ? 1u : 2u) << answer;
        EXPECT_EQ(r.ChartChanged, answer);
        EXPECT_EQ(RefreshNote(r), answer ? "Refreshed from disk: A.P1" : "A.P1 kept as shown");
    }
}

TEST(FolderRefresh, AFileThatCanNotBeReadLeavesThePlotAsShown) {
    Folder f;
    f.Write("A.P1", Head + Curve("Ky", "Sil"));
    f.Open("A.P1");
    // The head is broken: "x" where an axis number stands.
    f.Write("A.P1", "T(C)\r\nP(bar)\r\n 400 x 1000 9000\r\n");
    f.Refresh();
    // The failure is told in one message. The plot, its curve and its series stay as they were
    // before the reread.
    ASSERT_EQ(f.ui.Messages.size(), 1u);
    EXPECT_NE(f.ui.Messages[0].find("incorrect axis range"), std::string::npos);
    ASSERT_EQ(f.st.Model.Plots.size(), 1u);
    EXPECT_EQ(f.st.Model.Plots[0].Curves.size(), 1u);
    EXPECT_EQ(f.st.Chart.Series.size(), 1u);
}

TEST(FolderRefresh, NewPackageOutputIsReadOverTheCacheAndTheCacheRewritten) {
    Folder f;
    f.Write("A.P1", Head + Curve("Ky", "Sil"));
    f.Write("B.P1", Head + Curve("Ky", "Sil"));
    // A.AVG exists before Open, so opening writes Averages.dat, as the next line asserts.
    f.Write("A.AVG", AvgText(600, 6000));
    f.Open("A.P1");
    ASSERT_TRUE(IsRegularFile(f.Path("Averages.dat")));

    // B.AVG is added and A.AVG changed between two Refreshes, and both are named in the note.
    f.Write("B.AVG", AvgText(650, 7000));
    f.Write("A.AVG", AvgText(610, 6100));
    const RefreshReport r = f.Refresh();
    EXPECT_EQ(RefreshNote(r), "Refreshed from disk: averages (A.AVG, B.AVG)");
    // The slots follow the plot-file list: A.P1 is slot 0 and B.P1 slot 1, each filled from its
    // own .AVG.
    ASSERT_NE(f.st.Folder.AvgSlots[0], nullptr);
    ASSERT_NE(f.st.Folder.AvgSlots[1], nullptr);
    EXPECT_EQ(f.st.Folder.AvgSlots[0]->ByKind[0][0].X, 610);
    EXPECT_EQ(f.st.Folder.AvgSlots[1]->ByKind[0][0].X, 650);
    const std::string cache = ReadFileBytes(f.Path("Averages.dat")).value_or("");
    EXPECT_NE(cache.find("File=B.P1"), std::string::npos);
    // The rewritten cache now holds B.P1 and A.AVG's new X (610, after the 30 that AvgText writes
    // first).
    EXPECT_NE(cache.find("All=30 610.00"), std::string::npos);
    EXPECT_EQ(f.st.Folder.AvgOrder, (std::vector<int>{0, 1}));
}

TEST(FolderRefresh, APlotFileAddedJoinsTheListAndUnsavedCommentsWin) {
    Folder f;
    f.Write("A.P1", Head + Curve("Ky", "Sil"));
    f.Write("C.P1", Head + Curve("Ky", "Sil"));
    f.Write("Comments.dat", "A.P1=old\r\nC.P1=from before\r\n");
    f.Open("A.P1");
    // A comment typed in the table and not saved: FileComments is changed but Comments.dat is not.
    f.st.Folder.FileComments[0] = "typed in the table"; // not saved yet

    f.Write("B.P1", Head + Curve("Ky", "Sil"));
    // B.P1 is added and Comments.dat changed from outside, for A.P1 too.
    f.Write("Comments.dat", "A.P1=from outside\r\nB.P1=new file\r\nC.P1=changed outside\r\n");
    const RefreshReport r = f.Refresh();
    EXPECT_EQ(f.st.Folder.PlotFileList, (std::vector<std::string>{"A.P1", "B.P1", "C.P1"}));
    // The unsaved entry of A.P1 wins over the file. B.P1 and C.P1 take the file's text.
    EXPECT_EQ(f.st.Folder.FileComments,
              (std::vector<std::string>{"typed in the table", "new file", "changed outside"}));
    EXPECT_TRUE(r.FolderChanged);
    EXPECT_FALSE(r.ChartChanged);
    EXPECT_TRUE(f.ui.Messages.empty()) << "told on the status line, no box to close";
    EXPECT_EQ(RefreshNote(r), "Refreshed from disk: plot-file list; your unsaved comments of A.P1");
    // The baseline is the file: the typed comment is still unsaved, and is
    // what WriteComments saves.
    EXPECT_EQ(f.baseline.Comments[0], "from outside");
    // WriteComments writes the comments as they now stand, the typed one included.
    ASSERT_TRUE(WriteComments(f.st.Folder, f.st.Model.WorkDir, f.ui));
    EXPECT_EQ(ReadFileBytes(f.Path("Comments.dat")),
              "A.P1=typed in the table\r\nB.P1=new file\r\nC.P1=changed outside\r\n");
}

TEST(FolderRefresh, SimpleAveragesAndTheReferenceFileAreReadAgain) {
    Folder f;
    f.Write("A.P1", Head + Curve("Ky", "Sil"));
    f.Write("B.P1", Head + Curve("Ky", "Sil"));
    // Tab-separated lines, one for each plot file.
    f.Write("Simple.AVG", "A.P1\t600\t6\t2\t1.5\r\nB.P1\t610\t6.1\t2\t0.5\r\n");
    f.Open("A.P1");

    // A.P1's line is gone and B.P1's changed, and a reference file appears.
    f.Write("Simple.AVG", "B.P1\t620\t6.2\t3\t2.5\r\n");
    f.Write("X_REF.TXT", "A: Grt-1 Bi-2\r\n");
    const RefreshReport r = f.Refresh();
    EXPECT_EQ(RefreshNote(r), "Refreshed from disk: reference file, simple averages");
    // A file whose line is gone gets the default average, not the one read before.
    EXPECT_EQ(f.st.Folder.SimpleAverages[0], tSimpleAverage{}) << "a line gone is no average";
    EXPECT_EQ(f.st.Folder.SimpleAverages[1].Xm, 620);
    EXPECT_EQ(f.st.Folder.SimpleOrder, (std::vector<int>{0, 1}));
    // RefLines hold the lines of the reference file without their line ends.
    EXPECT_EQ(f.st.Folder.RefLines, (std::vector<std::string>{"A: Grt-1 Bi-2"}));
    EXPECT_TRUE(f.ui.Messages.empty());
}

// Mixed drops on both windows, with and without Ctrl: each is decided as a
// whole; what cannot be opened is named with its reason, and the first plot
// file that can be opened replaces the plots (without Ctrl) as if dropped alone.
TEST(DroppedFiles, MixedDropsAreDecidedAsAWhole) {
    test::ScratchDir dir;
    // A.P1 becomes the one loaded plot (526). P2 files exist but their type is unchecked (524),
    // and P3 is not a listed type at all.
    for (const char* n : {"b.P1", "A.P1", "x.P2", "rock.P3"})
        dir.write(n, Head);
    // A composition file: it is not a plot file, but the compositions window accepts it.
    dir.write("MYROCK.CMP", "GRT  [ALM ][PY  ]\r\n      0.700 0.200\r\n");
    dir.write("notes.txt", "not a plot\r\n");
    std::filesystem::create_directories(dir.path() + "/sub");
    dir.write("sub/Z.P1", Head);
    dir.write("sub/M.P1", Head);
    // A folder that holds no plot file, to be refused with the folder's full path.
    std::filesystem::create_directories(dir.path() + "/empty");
    AppState st;
    st.Config.Extensions = {"P1", "P2"};
    st.Config.ExtensionChecked = {true, false};
    auto at = [&](const std::string& n) { return JoinPath(dir.path(), n); };
    st.Model.PlotFiles = {at("A.P1")};

    // The reasons as they follow a refused path.
    const std::string missing = " does not exist", notPlot = " is not a GBX plot-file",
                      loaded = " is already loaded", notCmp = " is not a composition file";
    struct Case {
        const char* name;
        bool compositions, combine;
        std::vector<std::string> dropped;
        // Each expected load is a path and whether it replaces the plots shown.
        std::vector<DropLoad> loads;       // main window
        std::vector<std::string> accepted; // compositions window
        std::vector<std::string> refused;  // names and reasons
    };
    // Without Ctrl the first file that can be opened replaces the plots and the rest are added.
    // With Ctrl nothing replaces. In "the same file twice" the replacing b.P1 drops the loaded
    // A.P1, so A.P1 may load again; with Ctrl, A.P1 is refused as already loaded. A repeated b.P1
    // is refused as loaded by the first.
    const Case cases[] = {
        {"missing first",
         false,
         false,
         {"missing.P1", "b.P1"},
         {{"b.P1", true}},
         {},
         {"missing.P1" + missing}},
        {"missing first, Ctrl",
         false,
         true,
         {"missing.P1", "b.P1"},
         {{"b.P1", false}},
         {},
         {"missing.P1" + missing}},
        {"refused in the middle",
         false,
         false,
         {"b.P1", "notes.txt", "sub"},
         {{"b.P1", true}, {"sub/M.P1", false}},
         {},
         {"notes.txt" + notPlot}},
        {"refused in the middle, Ctrl",
         false,
         true,
         {"b.P1", "rock.P3", "A.P1", "x.P2"},
         {{"b.P1", false}},
         {},
         {"rock.P3: type P3 is not checked in the Plot-files window", "A.P1" + loaded,
          "x.P2: type P2 is not checked in the Plot-files window"}},
        {"nothing to open",
         false,
         false,
         {"missing", "empty", "MYROCK.CMP"},
         {},
         {},
         {"missing" + missing, "folder " + at("empty") + " holds no plot-file of the checked types",
          "MYROCK.CMP" + notPlot}},
        {"the same file twice",
         false,
         false,
         {"b.P1", "A.P1", "b.P1"},
         {{"b.P1", true}, {"A.P1", false}},
         {},
         {"b.P1" + loaded}},
        {"compositions: nothing to chart",
         true,
         false,
         {"notes.txt", "missing.P1"},
         {},
         {},
         {"notes.txt" + notCmp, "missing.P1" + missing}},
        {"compositions: refused in the middle",
         true,
         false,
         {"notes.txt", "MYROCK.CMP", "nope.CMP"},
         {},
         {"MYROCK.CMP"},
         {"notes.txt" + notCmp, "nope.CMP" + missing}},
        {"compositions: refused in the middle, Ctrl",
         true,
         true,
         {"sub", "MYROCK.CMP", "nope.CMP"},
         {},
         {"MYROCK.CMP"},
         {"sub" + notCmp, "nope.CMP" + missing}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths;
        for (const std::string& n : c.dropped)
            paths.push_back(at(n));
        // The compositions window and the main window have their own planners. Only the main
        // window knows Ctrl (combine).
        const DropPlan plan =
            c.compositions ? PlanCompositionDrop(paths) : PlanMainWindowDrop(st, paths, c.combine);
        std::vector<DropLoad> loads;
        for (const DropLoad& l : c.loads)
            loads.push_back({at(l.Path), l.Replacing});
        std::vector<std::string> accepted, refused;
        for (const std::string& n : c.accepted)
            accepted.push_back(at(n));
        // The reason for a folder already carries its full path; every other reason gets the
        // dropped path put in front.
        for (const std::string& r : c.refused)
            refused.push_back(r.rfind("folder ", 0) == 0 ? r : at(r));
        EXPECT_EQ(plan.Loads, loads) << c.name;
        EXPECT_EQ(plan.Accepted, accepted) << c.name;
        EXPECT_EQ(plan.Refused, refused) << c.name;
    }
    const DropPlan one = PlanMainWindowDrop(st, {at("missing.P1"), at("notes.txt")}, false);
    // The refused paths are listed one per line under a single heading, in the order they were
    // dropped.
    EXPECT_EQ(RefusedDropMessage(one), "Error: not opened:\n" + at("missing.P1") +
                                           " does not exist\n" + at("notes.txt") +
                                           " is not a GBX plot-file");
    // A drop that refuses nothing gives an empty message, so there is nothing to show.
    EXPECT_EQ(RefusedDropMessage(PlanMainWindowDrop(st, {at("b.P1")}, true)), "");
}

TEST(DroppedFiles, APlotFileHeadIsTwoTitlesAndFourNumbers) {
    EXPECT_TRUE(LooksLikePlotFileHead(Head));
    // LF line ends are accepted too, and the four numbers may stand on two lines.
    EXPECT_TRUE(LooksLikePlotFileHead("T\nP\n1 2\n3 4"));
    for (const char* bad :
         {"", "T(C)\r\nP(bar)\r\n", "T\nP\n400 800 1000 x\n", "not a plot\r\n", "T\nP\n1 2 3\n"})
        EXPECT_FALSE(LooksLikePlotFileHead(bad)) << bad;
}

TEST(DroppedFiles, ACompositionFileIsChartedAfterTheFolderFiles) {
    Folder f;
    // A.P1 names RS01.CMP before its curve, so opening charts RS01.CMP as the first composition
    // column.
    f.Write("A.P1", Head + "    1    0\r\n 1 1 1 1 RS01.CMP\r\n" + Curve("Ky", "Sil"));
    f.Write("RS01.CMP", "GRT  [ALM ][PY  ]\r\n      0.700 0.200\r\n");
    test::ScratchDir other;
    // The dropped file lies outside the working folder, and brings GRS, which RS01.CMP lacks.
    const std::string dropped =
        other.write("Outside.CMP", "GRT  [ALM ][GRS ]\r\n      0.600 0.100\r\n");
    f.Open("A.P1");
    ASSERT_EQ(f.st.CmpChart.Series[0].PointTexts, (std::vector<std::string>{"RS01.CMP"}));

    ASSERT_TRUE(AddCompositionColumn(f.st, f.ui, dropped));
    const ChartModel& c = f.st.CmpChart;
    EXPECT_EQ(c.Series[0].PointTexts, (std::vector<std::string>{"RS01.CMP", "Outside.CMP"}));
    // Series 0 carries the column labels. Alm and Py span both columns, and Grs is added as a
    // fourth series.
    ASSERT_EQ(c.Series.size(), 4u) << "Alm, Py, and the new Grs";
    EXPECT_EQ(c.Series[1].Points.size(), 2u) << "Alm at both positions";
    EXPECT_EQ(c.Series[3].Title, "GRS  GRT");
    EXPECT_NE(c.Series[3].Color, c.Series[2].Color) << "styles go on in turn";
    EXPECT_GE(c.Bottom.Maximum, 1);
    // A missing file adds no column and is told by its full path.
    EXPECT_FALSE(AddCompositionColumn(f.st, f.ui, other.path() + "/missing.CMP"));
    EXPECT_EQ(f.ui.Messages.back(),
              "Error: can not open composition file " + other.path() + "/missing.CMP");
}
