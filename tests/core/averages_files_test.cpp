// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The averages and side files of a working folder as the program reads and
// writes them: slots from .AVG, CMP.AVG and Averages.dat, comments, simple
// averages, the display conversion and the information text.
#include "averages/averages_dat.h"
#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "averages/axis_kinds.h"
#include "averages/comments_file.h"
#include "averages/convert_average.h"
#include "averages/side_information.h"
#include "averages/simple_avg_file.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "util/files.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace gbx;

namespace {

const std::string PtPlot = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";

// A data line: Used in columns 9-16, then Y DY X DX.
std::string Data(int used, double y, double dy, double x, double dx) {
    // Total is fixed at 40 and never checked; each value goes out with two decimals, so
    // AvgText(600, 6000) reads back as the "600.00 9.00 6000.00 300.00" the cache expectations
    // below spell out.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%8d%8d %.2f %.2f %.2f %.2f", 40, used, y, dy, x, dx);
    return buf;
}

// An .AVG file as the package writes it: one average of each kind.
std::string AvgText(double x, double y) {
    // Three sections in the order All, 15s, IR (ByKind 0, 1, 2). Each section adds 1 to X and 10
    // to Y, while Used, DX and DY fall from 30/9/300 through 25/6/200 to 6/3/100.
    return "Intersections\r\n Tot Ints #  Used\r\n" + Data(30, y, 300, x, 9) +
           "\r\nRefining\r\n Tot Ints #\r\n" + Data(25, y + 10, 200, x + 1, 6) +
           "\r\nResults based on independent reactions\r\n Tot Ints #\r\n" +
           Data(6, y + 20, 100, x + 2, 3) + "\r\n-Exclusion\r\n";
}

// A working folder of P1 files.
struct Folder : test::WorkingFolder {
    // Every plot gets the same T(C)/P(bar) text, so each file's axes read as "TP" and Y is shown
    // in kbar under the default settings.
    void Plots(std::initializer_list<const char*> names) {
        for (const char* n : names)
            dir.write(n, PtPlot);
    }
    // Indexed by the position in the plot list; nullptr means the file has no averages record.
    const Intrsx* Slot(int i) const { return st.Folder.AvgSlots[std::size_t(i)].get(); }
};

// Keeps the order of the averages, so comparisons also check the order in which they were read.
std::vector<double> Xs(const std::vector<tAverage>& kind) {
    std::vector<double> xs;
    for (const tAverage& a : kind)
        xs.push_back(a.X);
    return xs;
}

} // namespace

TEST(FolderAverages, AvgFilesFillAveragesDatWhichIsReadBackAsCache) {
    Folder f;
    f.Plots({"A.P1", "b.p1", "C.P1"});
    f.dir.write("A.AVG", AvgText(600, 6000));
    f.dir.write("B.AVG", AvgText(650, 7000)); // made under DOS: upper case
    // The first load has no cache, so it reads the .AVG files and writes Averages.dat from them.
    f.Load();
    ASSERT_NE(f.Slot(0), nullptr);
    ASSERT_NE(f.Slot(1), nullptr);
    EXPECT_EQ(f.Slot(2), nullptr) << "a file without output has no record";
    EXPECT_EQ(f.Slot(1)->FileName, "b.p1");
    EXPECT_EQ(f.Slot(1)->Axes, "TP");
    EXPECT_EQ(Xs(f.Slot(1)->ByKind[0]), (std::vector<double>{650}));
    // Y of 7000 bar divided by 1000.
    EXPECT_EQ(f.Slot(1)->ByKind[0][0].DispY, 7.0) << "bar shown as kbar";
    // AvgOrder holds only the slots that have a record; C's index 2 is missing.
    EXPECT_EQ(f.st.Folder.AvgOrder, (std::vector<int>{0, 1}));
    // Each record is a blank line, File= with the plot's own spelling, Axes=, then one line per
    // average as Used X DX Y DY.
    EXPECT_EQ(f.Read("Averages.dat"),
              "\r\nFile=A.P1\r\nAxes=TP\r\n"
              "All=30 600.00 9.00 6000.00 300.00\r\n15s=25 601.00 6.00 6010.00 200.00\r\n"
              "IR=6 602.00 3.00 6020.00 100.00\r\n"
              "\r\nFile=b.p1\r\nAxes=TP\r\n"
              "All=30 650.00 9.00 7000.00 300.00\r\n15s=25 651.00 6.00 7010.00 200.00\r\n"
              "IR=6 652.00 3.00 7020.00 100.00\r\n");

    // Next time the cache is read, not the package's output.
    f.dir.write("A.AVG", AvgText(700, 6000));
    // A.AVG now says 700, but X stays 600: the existing cache is used and the .AVG is not read
    // again.
    f.Load();
    EXPECT_EQ(Xs(f.Slot(0)->ByKind[0]), (std::vector<double>{600}));
    // The IR DY of 100 bar becomes 0.1 kbar.
    EXPECT_EQ(f.Slot(0)->ByKind[2][0].DispDY, 0.1);
    EXPECT_TRUE(f.ui.Messages.empty());
}

TEST(FolderAverages, ACacheRecordOfAnotherFileIsSkippedAndAMissingOneComesFromItsAvg) {
    Folder f;
    f.Plots({"A.P1", "B.P1"});
    f.dir.write("B.AVG", AvgText(650, 7000));
    // Holds a record for a file no longer in the folder, a lower-case name for A, an All line with
    // unreadable and missing numbers, an IR line with only two numbers, a kind that does not exist
    // and a line without '='.
    f.dir.write("AVERAGES.DAT", "\r\nFile=GONE.P1\r\nAxes=PT\r\nAll=3 1 2 3 4\r\n"
                                "\r\nFile=a.p1\r\nAxes=TP\r\nAll=3 600 2 5000 4\r\n"
                                "All=x 610.5 bad\r\nIR=2 620\r\nJunk=1 2 3 4 5\r\nno equals\r\n");
    f.Load();
    ASSERT_NE(f.Slot(0), nullptr);
    // The second All line keeps its readable X of 610.5; the Junk and no-equals lines add nothing.
    EXPECT_EQ(Xs(f.Slot(0)->ByKind[0]), (std::vector<double>{600, 610.5}));
    EXPECT_EQ(f.Slot(0)->ByKind[0][1].Used, 0) << "unreadable numbers count as 0";
    EXPECT_EQ(f.Slot(0)->ByKind[0][1].DX, 0);
    EXPECT_EQ(f.Slot(0)->ByKind[0][0].DispY, 5.0);
    EXPECT_EQ(Xs(f.Slot(0)->ByKind[2]), (std::vector<double>{620}));
    // The cache had no record for B, so B.AVG filled it on this load.
    ASSERT_NE(f.Slot(1), nullptr) << "B took its own .AVG";
    // ... and the cache was rewritten under its existing name, without GONE.P1.
    EXPECT_FALSE(f.Exists("Averages.dat"));
    // The rewritten record takes the plot list's "A.P1" rather than the cache's "a.p1", and the
    // missing numbers come out as 0.00.
    EXPECT_EQ(f.Read("AVERAGES.DAT"),
              "\r\nFile=A.P1\r\nAxes=TP\r\nAll=3 600.00 2.00 5000.00 4.00\r\n"
              "All=0 610.50 0.00 0.00 0.00\r\nIR=2 620.00 0.00 0.00 0.00\r\n"
              "\r\nFile=B.P1\r\nAxes=TP\r\n"
              "All=30 650.00 9.00 7000.00 300.00\r\n15s=25 651.00 6.00 7010.00 200.00\r\n"
              "IR=6 652.00 3.00 7020.00 100.00\r\n");
}

TEST(FolderAverages, AveragesDatRoundTrip) {
    FolderData f;
    f.PlotFileList = {"A.P1", "B.P2", "C.P1"};
    f.AvgSlots.resize(3);
    Settings s;
    Intrsx& a = OpenAvgSlot(f, 0);
    a.Axes = "TA";
    // Used goes up to 65535 so that wide counts also survive the write and read.
    a.ByKind[0] = {{.X = 640.25, .Y = -0.5, .DX = 8.125, .DY = 0.0625, .Used = 12},
                   {.X = 650, .Y = -0.25, .DX = 1, .DY = 2, .Used = 1000}};
    a.ByKind[2] = {{.X = -1.5, .Y = 0, .DX = 0, .DY = 3, .Used = 65535}};
    Intrsx& c = OpenAvgSlot(f, 2);
    // Only C gets a record, and only a 15s average; B's slot stays empty.
    c.ByKind[1] = {{.X = 1, .Y = 2, .DX = 3, .DY = 4, .Used = 1}};
    // Converted first because reading the cache also fills the display values (the load above sees
    // DispY 5.0 from it), so whole ByKind lists can be compared.
    ConvertAllAverages(f, s);
    const std::string text = FormatAveragesDat(f);

    FolderData back;
    back.PlotFileList = f.PlotFileList;
    ApplyAveragesDat(text, back, s);
    ASSERT_EQ(back.AvgSlots.size(), 3u);
    for (int i : {0, 2}) {
        ASSERT_NE(back.AvgSlots[std::size_t(i)], nullptr);
        EXPECT_EQ(back.AvgSlots[std::size_t(i)]->Axes, f.AvgSlots[std::size_t(i)]->Axes);
        EXPECT_EQ(back.AvgSlots[std::size_t(i)]->FileName, f.PlotFileList[std::size_t(i)]);
        EXPECT_EQ(back.AvgSlots[std::size_t(i)]->ByKind, f.AvgSlots[std::size_t(i)]->ByKind);
    }
    EXPECT_EQ(back.AvgSlots[1], nullptr);
    // Formatting what was read gives the same text again, so a reload followed by a rewrite leaves
    // the cache unchanged.
    EXPECT_EQ(FormatAveragesDat(back), text);
}

TEST(FolderAverages, CmpAvgThenOwnAvgFilesAndTheDiscardedSection) {
    Folder f;
    f.Plots({"A.P1", "B.P1", "C.P1"});
    // A's file line is a full DOS path, while B's and C's are bare names; only A's data is
    // followed by a "Refining" line, and C's section ends in a cut-off results header.
    f.dir.write("cmp.avg", "Batch\r\nC:\\WORK\\A.P1\r\n Tot Ints #\r\n" + Data(9, 5000, 1, 500, 1) +
                               "\r\nRefining\r\n"
                               "B.P1\r\n Tot Ints #\r\n" +
                               Data(9, 5100, 1, 510, 1) +
                               "\r\n"
                               "C.P1\r\n Tot Ints #\r\n" +
                               Data(9, 5200, 1, 520, 1) + "\r\nResults ba\r\n");
    f.dir.write("c.AVG", AvgText(700, 7000)); // C's own output wins
    f.Load();
    ASSERT_NE(f.Slot(0), nullptr);
    EXPECT_EQ(Xs(f.Slot(0)->ByKind[0]), (std::vector<double>{500}));
    EXPECT_EQ(f.Slot(1), nullptr) << "B's section never reached its refinement";
    ASSERT_NE(f.Slot(2), nullptr);
    // Picked up from c.AVG despite the lower-case name, and it takes the place of C's CMP.AVG
    // section.
    EXPECT_EQ(Xs(f.Slot(2)->ByKind[0]), (std::vector<double>{700}));
    EXPECT_TRUE(f.Exists("Averages.dat"));
    EXPECT_EQ(f.st.Folder.AvgOrder, (std::vector<int>{0, 2})) << "by DispDX: 1 before 9";
}

TEST(FolderAverages, ReadingAPlotAddsItsAveragesToItsInformation) {
    Folder f;
    f.Plots({"ROCK.P1"});
    // The "ROCK:" prefix does not appear in the information; only the text after it does.
    f.dir.write("ROCK_REF.TXT", "ROCK: Grt-1 Bi-2\r\n");
    ASSERT_TRUE(OpenPlotFile(f.st, f.ui, JoinPath(f.dir.path(), "ROCK.P1")));
    EXPECT_EQ(f.st.Model.PlotInfo[0], "\r\nGrt-1 Bi-2\r\n") << "no averages yet";

    // The package has run meanwhile: loading the plot reads its .AVG again.
    f.dir.write("ROCK.AVG", AvgText(600.12, 6543.21));
    ASSERT_TRUE(LoadSelectedPlot(f.st, f.ui, 0, false));
    // X is shown with two decimals and Y in kbar with four (6543.21 becomes 6.5432); each msd is
    // the matching DX or DY, shown in the same unit as its value.
    EXPECT_EQ(f.st.Model.PlotInfo[0], "\r\n"
                                      "\r\nAll: X=600.12 msd=9.00; Y=6.5432 msd=0.30;"
                                      "\r\n15s: X=601.12 msd=6.00; Y=6.5532 msd=0.20;"
                                      "\r\nIR: X=602.12 msd=3.00; Y=6.5632 msd=0.10;"
                                      "\r\n\r\nGrt-1 Bi-2\r\n");
}

TEST(ConvertAverage, PressureAndActivityAxesFollowTheSwitches) {
    struct Case {
        const char* name;
        std::string axes;
        bool bar2kbar, log2a;
        double dispX, dispDX, shiftX, dispY, dispDY, shiftY;
    };
    // X = 2, DX = 1 (log a: 10^1 .. 10^3), Y = 5000, DY = 200.
    const Case cases[] = {
        {"plain axes", "TT", true, true, 2, 1, 0, 5000, 200, 0},
        {"pressure in kbar", "TP", true, false, 2, 1, 0, 5, 0.2, 0},
        {"pressure in bar", "TP", false, true, 2, 1, 0, 5000, 200, 0},
        {"activity as activity", "AT", false, true, 100, 495, 100 - 505, 5000, 200, 0},
        {"activity as logarithm", "AP", true, false, 2, 1, 0, 5, 0.2, 0},
        {"unknown kind counts as plain", "x", true, true, 2, 1, 0, 5000, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.Bar2kbar = c.bar2kbar;
        s.Log2a = c.log2a;
        tAverage a{.X = 2, .Y = 5000, .DX = 1, .DY = 200, .Used = 3};
        // A copy taken before the conversion, to show that the raw X, DY fields read from the file
        // stay untouched.
        const tAverage read = a;
        ConvertAverage(a, c.axes, s);
        EXPECT_DOUBLE_EQ(a.DispX, c.dispX);
        EXPECT_DOUBLE_EQ(a.DispDX, c.dispDX);
        EXPECT_DOUBLE_EQ(a.ShiftX, c.shiftX);
        EXPECT_DOUBLE_EQ(a.DispY, c.dispY);
        EXPECT_DOUBLE_EQ(a.DispDY, c.dispDY);
        EXPECT_DOUBLE_EQ(a.ShiftY, c.shiftY);
        EXPECT_EQ(a.X, read.X);
        EXPECT_EQ(a.DY, read.DY);
        // The error bar of an activity spans exactly 10^(X-DX) .. 10^(X+DX).
        if (c.axes[0] == 'A' && c.log2a) {
            EXPECT_DOUBLE_EQ(a.DispX - a.DispDX - a.ShiftX, 10.0);
            EXPECT_DOUBLE_EQ(a.DispX + a.DispDX - a.ShiftX, 1000.0);
        }
    }
}

TEST(Comments, MergeKeepsOtherFilesAndNeverWritesStarComments) {
    FolderData f;
    f.PlotFileList = {"A.P1", "B.P1", "C.P1", "D.P1"};
    f.FileComments = {"new A", "", "*scratch", "fresh D"};
    const std::string old = "OLD.P1 = kept, file gone\r\n"
                            "a.p1=old A\r\n"
                            "no equals sign\r\n"
                            "B.P1=cleared\r\n"
                            "C.P1=was written\r\n";
    // OLD.P1's line comes back with its spaces around '=' removed; a.p1 keeps its spelling and
    // place; the line without '=' and the cleared B are dropped; the star comment removes C's old
    // line and is not written; D is appended under its list name.
    EXPECT_EQ(MergeComments(old, f), "OLD.P1=kept, file gone\r\n"
                                     "a.p1=new A\r\n"
                                     "D.P1=fresh D\r\n");
    EXPECT_EQ(MergeComments(std::nullopt, f), "A.P1=new A\r\nD.P1=fresh D\r\n");
    f.FileComments = {"", "", "*", ""};
    // With every comment empty or starred, the merge is empty even though the old text named A.
    EXPECT_EQ(MergeComments("A.P1=x\r\n", f), "");

    // The name is matched case-insensitively and trimmed. The value splits at the first '=' only
    // and is trimmed. Z.P1 is not in the list and is ignored, and files the text does not name
    // keep their current comments, such as the "*".
    ApplyComments("  b.P1 =  text = with equals  \r\nZ.P1=z\r\n", f);
    EXPECT_EQ(f.FileComments, (std::vector<std::string>{"", "text = with equals", "*", ""}));
}

TEST(Comments, SavedWhenLeavingTheFolderAndTheFileGoesWhenEmpty) {
    Folder f, other;
    f.Plots({"A.P1", "B.P1"});
    other.Plots({"X.P1"});
    f.dir.write("COMMENTS.DAT", "A.P1=first\r\nGONE.P1=stays\r\n");
    ASSERT_TRUE(OpenPlotFile(f.st, f.ui, JoinPath(f.dir.path(), "A.P1")));
    EXPECT_EQ(f.st.Folder.FileComments, (std::vector<std::string>{"first", ""}));
    f.st.Folder.FileComments = {"edited", "*temporary"};
    // Open in another folder saves the comments of the folder left.
    ASSERT_TRUE(OpenPlotFile(f.st, f.ui, JoinPath(other.dir.path(), "X.P1")));
    EXPECT_EQ(f.Read("COMMENTS.DAT"), "A.P1=edited\r\nGONE.P1=stays\r\n");
    EXPECT_FALSE(other.Exists("Comments.dat")) << "nothing to write for the new folder";

    other.st.Folder = {};
    other.Load();
    other.st.Folder.FileComments = {"x"};
    // With no Comments.dat present, the file is created under this spelling.
    ASSERT_TRUE(WriteComments(other.st.Folder, other.st.Model.WorkDir, other.ui));
    EXPECT_EQ(other.Read("Comments.dat"), "X.P1=x\r\n") << "a new file gets its own name";
    other.st.Folder.FileComments = {""};
    ASSERT_TRUE(WriteComments(other.st.Folder, other.st.Model.WorkDir, other.ui));
    // All comments empty: the existing file is deleted rather than left empty.
    EXPECT_FALSE(other.Exists("Comments.dat"));
    EXPECT_TRUE(f.ui.Messages.empty());
    EXPECT_TRUE(other.ui.Messages.empty());
}

TEST(SideFiles, AFailedRewriteKeepsTheOldFileAndSaysSo) {
    Folder f;
    f.Plots({"A.P1"});
    f.dir.write("A.AVG", AvgText(600, 6000));
    const std::string oldAverages = "\r\nFile=A.P1\r\nAxes=TT\r\nAll=1 1.00 1.00 1.00 1.00\r\n";
    const std::string oldComments = "A.P1=old\r\n";
    f.dir.write("Averages.dat", oldAverages);
    f.dir.write("Comments.dat", oldComments);
    f.Load();
    f.st.Folder.FileComments = {"new"};
    // Adds an average, so there is a change that has to be written.
    OpenAvgSlot(f.st.Folder, 0).ByKind[0].push_back({.X = 2});
    test::WithReadOnlyFolder(f.dir.path(), [&] {
        EXPECT_FALSE(WriteAveragesDat(f.st.Folder, f.st.Model.WorkDir, f.ui));
        EXPECT_FALSE(WriteComments(f.st.Folder, f.st.Model.WorkDir, f.ui));
    });
    EXPECT_EQ(f.Read("Averages.dat"), oldAverages);
    EXPECT_EQ(f.Read("Comments.dat"), oldComments);
    const std::string dir = f.dir.path();
    ASSERT_EQ(f.ui.Messages.size(), 2u);
    // rfind(..., 0) == 0 is a prefix test; the failure reason after the colon varies by system.
    EXPECT_EQ(f.ui.Messages[0].rfind(dir + "/Averages.dat could not be written: ", 0), 0u);
    EXPECT_EQ(f.ui.Messages[1].rfind(dir + "/Comments.dat could not be written: ", 0), 0u);
    // The check assumes that temporary files are written beside the target under names beginning
    // with '.'.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string()[0], '.') << "no temporary file left";
}

TEST(SideFiles, ALinkedCommentsFileIsUpdatedThroughItsLink) {
    // Comments.dat kept elsewhere (a shared folder) and linked into the working folder.
    Folder f;
    test::ScratchDir shared;
    f.Plots({"A.P1", "B.P1"});
    const std::string target = shared.write("rocks-comments.txt", "A.P1=old\r\nGONE.P1=stays\r\n");
    const std::string link = JoinPath(f.dir.path(), "Comments.dat");
    // The link's target already exists, so reading Comments.dat follows it into the shared folder.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    f.Load();
    EXPECT_EQ(f.st.Folder.FileComments, (std::vector<std::string>{"old", ""}));
    f.st.Folder.FileComments[1] = "new";
    ASSERT_TRUE(WriteComments(f.st.Folder, f.st.Model.WorkDir, f.ui));
    // Merged into the target: GONE.P1 is kept and the new B comment is appended.
    EXPECT_EQ(ReadFileBytes(target), "A.P1=old\r\nGONE.P1=stays\r\nB.P1=new\r\n");
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";

    // Refresh reads the folder again after saving what was edited meanwhile.
    f.st.Folder.FileComments[0] = "edited";
    // Saves the edited "A.P1" comment first, then reads the side files again, so the edit is not
    // lost.
    ReloadFolderSideFiles(f.st, f.ui);
    EXPECT_EQ(f.st.Folder.FileComments, (std::vector<std::string>{"edited", "new"}));
    EXPECT_EQ(ReadFileBytes(target), "A.P1=edited\r\nGONE.P1=stays\r\nB.P1=new\r\n");

    // Clearing every comment deletes the file the link leads to, not the link.
    f.st.Folder.FileComments = {"", ""};
    // The target is replaced by a file without GONE.P1. With GONE.P1 present the merge would not
    // be empty and the file would not be deleted.
    std::filesystem::remove(target);
    shared.write("rocks-comments.txt", "A.P1=x\r\n");
    ASSERT_TRUE(WriteComments(f.st.Folder, f.st.Model.WorkDir, f.ui));
    EXPECT_FALSE(IsRegularFile(target));
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    // Only the link's target was removed; the link now points at nothing.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(f.ui.Messages.empty());
}

TEST(SideFiles, ReadOnlySideFilesAreKept) {
    struct Case {
        const char* Name;
        std::function<bool(Folder&)> Write;
    };
    const Case cases[] = {
        {"Averages.dat",
         [](Folder& f) {
             // Each case makes a change, so that a write is really attempted.
             OpenAvgSlot(f.st.Folder, 0).ByKind[0].push_back({.X = 2});
             return WriteAveragesDat(f.st.Folder, f.st.Model.WorkDir, f.ui);
         }},
        {"Comments.dat",
         [](Folder& f) {
             f.st.Folder.FileComments = {"new"};
             return WriteComments(f.st.Folder, f.st.Model.WorkDir, f.ui);
         }},
        {"Simple.AVG",
         [](Folder& f) {
             f.st.Folder.SimpleAverages = {{.Xm = 5, .Ym = 6, .Scatter = 1, .nR = 3}};
             return WriteSimpleAvg(f.st.Folder, f.st.Model.WorkDir, f.ui);
         }},
    };
    for (const Case& c : cases) {
        Folder f;
        f.Plots({"A.P1"});
        const std::string old = "A.P1=old\r\n";
        // The same bytes serve all three names, because only their survival is checked, not their
        // content.
        const std::string path = f.dir.write(c.Name, old);
        f.Load();
        ::chmod(path.c_str(), 0444);
        EXPECT_FALSE(c.Write(f)) << c.Name;
        EXPECT_EQ(f.Read(c.Name), old) << c.Name;
        EXPECT_EQ(f.ui.Messages,
                  std::vector<std::string>{path + " could not be written: it is read-only"})
            << c.Name;
    }
}

TEST(SimpleAverages, FiveAndSixFieldLines) {
    Folder f;
    f.Plots({"A.P1", "B.P1", "C.P1", "D.P1"});
    // With five fields the order is name, Xm, Ym, nR, Scatter; a six-field line skips its fourth
    // field. Blank lines are skipped, surrounding spaces are trimmed, and names are matched
    // case-insensitively.
    f.dir.write("SIMPLE.AVG", "a.p1\t640.12\t6.5\t12\t3.25\r\n"
                              "\r\n"
                              "  B.P1\t600\t5\t99\t7\t1.5  \r\n"
                              "GONE.P1\t1\t2\t3\t4\r\n"
                              "D.P1\tx\t5\t4\t?\r\n");
    f.Load();
    const auto& s = f.st.Folder.SimpleAverages;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], (tSimpleAverage{.Xm = 640.12, .Ym = 6.5, .Scatter = 3.25, .nR = 12}));
    EXPECT_EQ(s[1], (tSimpleAverage{.Xm = 600, .Ym = 5, .Scatter = 1.5, .nR = 7}))
        << "six fields: the fourth is ignored";
    // C has no line, so its entry keeps all-default values.
    EXPECT_EQ(s[2], tSimpleAverage{});
    EXPECT_EQ(s[3], (tSimpleAverage{.Xm = 0, .Ym = 5, .Scatter = 0, .nR = 4}))
        << "numbers that cannot be read count as 0";
    // Ascending by Scatter, with ties in list order: C and D both have 0, then B with 1.5, then A
    // with 3.25.
    EXPECT_EQ(f.st.Folder.SimpleOrder, (std::vector<int>{2, 3, 1, 0}));
}

TEST(FolderAverages, ReloadingStartsOverAndAnEmptyListClearsEverything) {
    Folder f;
    f.Plots({"A.P1", "B.P1"});
    f.dir.write("A.AVG", AvgText(600, 6000));
    f.dir.write("Simple.AVG", "A.P1\t1\t2\t3\t4\r\nB.P1\t1\t2\t3\t1\r\n");
    f.Load();
    EXPECT_EQ(f.st.Folder.AvgOrder.size(), 1u);
    EXPECT_EQ(f.st.Folder.SimpleOrder.size(), 2u);
    // With this type setting the next Load lists no plots, and every container that depends on the
    // list must be emptied rather than kept from the first load.
    f.st.Config.ExtensionChecked = {false};
    f.Load();
    const FolderData& d = f.st.Folder;
    EXPECT_TRUE(d.PlotFileList.empty() && d.AvgSlots.empty() && d.AvgOrder.empty() &&
                d.SimpleAverages.empty() && d.SimpleOrder.empty() && d.FileComments.empty());
}

TEST(AxisKinds, FromTheTitlesOfThePlotFile) {
    struct Case {
        const char* title;
        char kind;
    };
    for (const Case& c : {Case{"Log a(H2O)", 'A'}, Case{"P(bar)", 'P'}, Case{"Log P(bar)", 'A'},
                          Case{"P(kbar)", 'T'}, Case{"P, bar", 'T'}, Case{"log a", 'T'},
                          Case{"Temp(C)", 'T'}, Case{"", 'T'}})
        EXPECT_EQ(AxisKindOfTitle(c.title), c.kind) << c.title;

    test::ScratchDir dir;
    ScriptedUi ui;
    // A first title longer than the first read of the file still counts.
    const std::string path =
        dir.write("LONG.P1", std::string(5000, ' ') + "T(C)\r\n  Log a(H2O)  \r\n0 1 0 1\r\n");
    EXPECT_EQ(ReadAxisKinds(path, ui), "TA");
    // A file with a single title and no line ending gives 'T' for the second axis.
    EXPECT_EQ(ReadAxisKinds(dir.write("ONE.P1", "P(bar)"), ui), "PT");
    EXPECT_TRUE(ui.Messages.empty());
    // A file that cannot be opened gives "TT" and one error message.
    EXPECT_EQ(ReadAxisKinds(JoinPath(dir.path(), "GONE.P1"), ui), "TT");
    EXPECT_EQ(ui.Messages,
              std::vector<std::string>{"Error: can not open file " + dir.path() + "/GONE.P1"});
}

TEST(FolderAverages, SideFilesOverTheirLimitAreLeftOutInOneMessageNamingTheLimit) {
    Folder f;
    f.Plots({"A.P1", "B.P1"});
    f.dir.write("B.AVG", AvgText(600, 6000));
    // Files of 257 MB that take no room on the disk (sparse).
    for (const char* name : {"Comments.dat", "A.AVG"}) {
        const std::string path = f.dir.write(name, "A.P1\tlost\r\n");
        // 257 << 20 bytes is one MB over the 256 MB limit.
        std::filesystem::resize_file(path, std::uintmax_t(257) << 20);
    }
    f.Load();
    // Both files that are too large are reported together in one message, and B.AVG is not
    // mentioned.
    ASSERT_EQ(f.ui.Messages.size(), 1u);
    const std::string& m = f.ui.Messages[0];
    for (const char* name : {"Comments.dat", "A.AVG"})
        EXPECT_NE(m.find(JoinPath(f.dir.path(), name) +
                         " is larger than the 256 MB limit of a side file: not read"),
                  std::string::npos)
            << m;
    EXPECT_EQ(m.find("B.AVG"), std::string::npos) << m;
    // The Comments.dat that was too large contributes nothing, so each file keeps an empty
    // comment.
    EXPECT_EQ(f.st.Folder.FileComments, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(f.Slot(0), nullptr);
    ASSERT_NE(f.Slot(1), nullptr) << "a side file within its limit is read as before";
}

TEST(FolderComments, AFileThatHoldsWhatWouldBeWrittenIsLeftAsItIs) {
    // The empty text would normally mean deletion, and "A.P1=kept" equals the merge result, so in
    // both cases there is nothing to change.
    for (const std::string text : {"", "A.P1=kept\r\n"}) {
        Folder f;
        f.Plots({"A.P1"});
        f.dir.write("Comments.dat", text);
        f.Load();
        // The scratch path is passed directly as the working folder.
        ASSERT_TRUE(WriteComments(f.st.Folder, f.dir.path(), f.ui));
        EXPECT_EQ(f.Read("Comments.dat"), text) << "an empty file is not deleted either";
    }
}
