// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Intersection runs with the package played by a script: what is handed to
// it, the batch log and passes, the plot files swapped and put back, and the
// averages read back.
#include "averages/avg_files.h"
#include "cli_support.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "model/plot_model.h"
#include "runner/batch_run.h"
#include "runner/plot_swaps.h"
#include "runner_support.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace gbx;
using namespace gbx::test;

namespace {

// Hides the equilibrium of phases a and b everywhere.
void Hide(AppState& st, const char* a, const char* b) {
    // The probe equilibrium gets phase a as its left side (0) and b as its right side (1), read as
    // labels of the model.
    tEquilibrium probe;
    ScriptedUi ui;
    ParseLabel(st.Model, 0, a, probe);
    ParseLabel(st.Model, 1, b, probe);
    // Every series whose curve is this equilibrium is hidden, in whatever plot it is. The ASSERT
    // ends Hide at once when the model has no such equilibrium.
    const int e = FindEquilibrium(st.Model, probe);
    ASSERT_GE(e, 0);
    for (std::size_t i = 0; i < st.Model.SeriesCurves.size(); ++i)
        if (FindEquilibrium(st.Model, st.Model.Curve(st.Model.SeriesCurves[i])) == e)
            SetEquilibriumVisible(st, int(i), false);
}

// Copies the views of SplitLines into strings. The callers pass a temporary (f.pkg(...)), and
// views into it would dangle once the call ends.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::string_view l : SplitLines(bytes))
        out.emplace_back(l);
    return out;
}

} // namespace

TEST(BatchRun, ThreeSectionsInOnePass) {
    RunFixture f;
    f.State.Package.BatchRun = true;
    // Output of one pass: the program's first line, then one section for each plot, in the order
    // of the batch list.
    const std::string output =
        "ZORIRIR\r\n" + Section("R1.P1", 600) + Section("R2.P1", 610) + Section("R3.P1", 620);
    std::string batchList, batchFile;
    // CMP.DAT and BATCH.DAT are captured as the child sees them, while the run is going.
    f.Runner.Act = [&](int) {
        batchList = f.work("CMP.DAT");
        batchFile = f.pkg("BATCH.DAT");
        f.Work.write("CMP.AVG", output);
        return RunOutcome{true, 0, ""};
    };
    f.run();
    EXPECT_EQ(f.Runner.Calls.size(), 1u);
    EXPECT_EQ(batchList, "R1.CMP\r\nR2.CMP\r\nR3.CMP\r\n");
    // While the run lasts, BATCH.DAT names the working folder as D:\. After it, the file holds the
    // working folder's own path again.
    EXPECT_EQ(batchFile, "D:\\,RESTART.RES,*D.TDB,PKG,CMP.DAT\r\n");
    // All the sections ran, yet only the last is logged "OK or exclusion fault" while those before
    // it are OK.
    EXPECT_EQ(f.State.Package.Log, (std::vector<std::string>{"1. R1.P1: OK", "2. R2.P1: OK",
                                                             "3. R3.P1: OK or exclusion fault"}));
    EXPECT_EQ(f.work("CMP.AVG"), output);
    EXPECT_EQ(f.pkg("BATCH.DAT"), f.Work.path() + "/,RESTART.RES,*D.TDB,PKG,CMP.DAT\r\n");
    EXPECT_EQ(f.pkg("PTAXCON.FIG"), "1\r\n2\r\n3\r\n4\r\n5\r\nD.TDB,PKG,S.SLN\r\n7\r\n");
    // The batch list and the temporary output in the working folder are removed after the run, as
    // are the package's INTRSX.BAT and ZORIRIR.ASK.
    for (const char* gone : {"CMP.DAT", "TEMP.AVG"})
        EXPECT_FALSE(f.workHas(gone)) << gone;
    for (const char* gone : {"INTRSX.BAT", "ZORIRIR.ASK"})
        EXPECT_EQ(f.pkg(gone), "<missing>");
    // The batch flag is cleared after the run, so the next run is a single run unless batch is
    // asked for again.
    EXPECT_FALSE(f.State.Package.BatchRun); // each batch run is asked for again
    // The stop button is shown for the run and then hidden.
    EXPECT_EQ(f.Hooks.StopButton, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.Hooks.TableRefreshes, 1);
    EXPECT_TRUE(f.Ui.Messages.empty()) << f.Ui.Messages[0];
    // The averages read back through the folder's readers.
    ASSERT_EQ(f.State.Folder.AvgSlots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.State.Folder.AvgSlots[std::size_t(i)]) << i;
        EXPECT_EQ(f.State.Folder.AvgSlots[std::size_t(i)]->ByKind[0][0].X, 600 + 10 * i);
        EXPECT_EQ(f.State.Folder.AvgSlots[std::size_t(i)]->ByKind[2][0].Used, 2);
    }
    EXPECT_TRUE(f.workHas("Averages.dat"));
    f.expectPlotFilesUnchanged();
}

TEST(BatchRun, EarlyStopsFaultsAndFurtherPasses) {
    struct Case {
        const char* Name;
        std::vector<std::string> Passes;
        std::vector<std::string> Log;
        std::vector<std::string> BatchLists; // CMP.DAT as each pass found it
        std::vector<std::string> Messages;
    };
    const std::string all = "R1.CMP\r\nR2.CMP\r\nR3.CMP\r\n";
    const Case cases[] = {
        {"stop in the second section before its averages",
         {Section("R1.P1", 600) + Section("R2.P1", 0, true), Section("R3.P1", 620)},
         {"1. R1.P1: OK", "2. R2.P1: averages fault", "3. R3.P1: OK or exclusion fault"},
         {all, "R3.CMP\r\n"},
         {}},
        {"stop in the second section after its first average",
         {Section("R1.P1", 600) + " Intersections of D:\\R2.P1\r\n Tot Ints # 3\r\n" +
              Data(3, 5000, 610),
          Section("R3.P1", 620)},
         {"1. R1.P1: OK", "2. R2.P1: exclusion fault", "3. R3.P1: OK or exclusion fault"},
         {all, "R3.CMP\r\n"},
         {}},
        {"nothing written",
         {""},
         {"1. R1.P1: no output (averages fault)", "1. R1.P1: no output (averages fault)",
          "No result in the output of ZORIRIR.EXE (no \"Tot Ints #\" line): no CMP.AVG is "
          "written."},
         {all},
         {"Error: infinite loop detected at R1.CMP! Process terminated."}},
        {"the same file twice in a row",
         {Section("R1.P1", 600) + Section("R1.P1", 600) + Section("R2.P1", 610)},
         {"1. R1.P1: OK", "1. R1.P1: exclusion fault", "1. R1.P1: OK or exclusion fault"},
         {all},
         {"Error: duplicate file name \"R1.P1\" detected in the ZORIRIR output! Process "
          "terminated due to possible data mess."}},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.State.Package.BatchRun = true;
        std::vector<std::string> lists, batchFiles;
        // Each pass records the batch list and BATCH.DAT it finds. Passes beyond the scripted ones
        // write nothing.
        f.Runner.Act = [&](int call) {
            lists.push_back(f.work("CMP.DAT"));
            batchFiles.push_back(f.pkg("BATCH.DAT"));
            if (call < int(c.Passes.size())) f.Work.write("CMP.AVG", c.Passes[std::size_t(call)]);
            return RunOutcome{true, 0, ""};
        };
        f.run();
        EXPECT_EQ(f.State.Package.Log, c.Log) << c.Name;
        EXPECT_EQ(lists, c.BatchLists) << c.Name;
        EXPECT_EQ(f.Ui.Messages, c.Messages) << c.Name;
        // BATCH.DAT is the same at every pass: only CMP.DAT changes between passes.
        for (const std::string& b : batchFiles)
            EXPECT_EQ(b, batchFiles[0]) << c.Name;
        // Without a message, CMP.AVG is the passes' outputs one after another. When nothing was
        // written at all, no CMP.AVG exists.
        std::string collected;
        for (std::size_t i = 0; i < c.Passes.size(); ++i)
            collected += c.Passes[i];
        // The duplicate stops the reading of its pass at once; an output
        // without a result is not written.
        if (c.Messages.empty()) {
            EXPECT_EQ(f.work("CMP.AVG"), collected) << c.Name;
        } else if (collected.empty()) {
            EXPECT_FALSE(f.workHas("CMP.AVG")) << c.Name;
        }
        f.expectPlotFilesUnchanged();
    }
}

TEST(BatchRun, AnOutputWithoutAResultKeepsThePreviousCmpAvg) {
    // The averages of the previous batch live in CMP.AVG (and its cache); a
    // run that brings no result must not take them away.
    const std::string previous = Section("R1.P1", 600) + Section("R2.P1", 610);
    const struct {
        const char* Name;
        std::string Output;
    } cases[] = {
        {"nothing written", ""},
        {"sections begun, no averages", Section("R1.P1", 0, true)},
    };
    for (const auto& c : cases) {
        RunFixture f;
        // The previous batch's output, under a lower-case name.
        f.Work.write("cmp.avg", previous); // the package's output may be in lower case
        // The cache is removed and rebuilt from cmp.avg, so the test knows it was made from the
        // previous output.
        std::filesystem::remove(JoinPath(f.Work.path(), "Averages.dat"));
        LoadFolderSideFiles(f.State, f.Ui);
        const std::string cache = f.work("Averages.dat");
        ASSERT_NE(cache, "<missing>");
        f.State.Package.BatchRun = true;
        f.batchOutputs({c.Output});
        f.run();
        // An output without a result leaves cmp.avg, its cache and R2's averages (slot 1, X 610)
        // as they were. No leftover copy or temporary file stays behind.
        EXPECT_EQ(f.work("cmp.avg"), previous) << c.Name;
        EXPECT_FALSE(f.workHas("CMP.AVG.previous")) << c.Name;
        EXPECT_FALSE(f.workHas("TEMP.AVG")) << c.Name;
        EXPECT_EQ(f.work("Averages.dat"), cache) << c.Name;
        ASSERT_TRUE(f.State.Folder.AvgSlots[1]) << c.Name;
        EXPECT_EQ(f.State.Folder.AvgSlots[1]->ByKind[0][0].X, 610) << c.Name;
        ASSERT_FALSE(f.State.Package.Log.empty());
        EXPECT_EQ(f.State.Package.Log.back(), "No result in the output of ZORIRIR.EXE (no \"Tot "
                                              "Ints #\" line): CMP.AVG is kept as it was.")
            << c.Name;
        EXPECT_FALSE(f.State.Package.BatchRun) << c.Name;
    }

    // With a result the output replaces it; a link to it stays a link.
    RunFixture f;
    test::ScratchDir shared;
    // CMP.AVG is a symlink to a file in another folder.
    const std::string target = shared.write("suite.avg", previous);
    ASSERT_EQ(::symlink(target.c_str(), JoinPath(f.Work.path(), "CMP.AVG").c_str()), 0);
    f.State.Package.BatchRun = true;
    const std::string output =
        Section("R1.P1", 700) + Section("R2.P1", 710) + Section("R3.P1", 720);
    f.batchOutputs({output});
    f.run();
    // A result is written through the link into the target, and CMP.AVG is still a link
    // afterwards.
    EXPECT_EQ(ReadFileBytes(target), output);
    struct stat st {};
    ASSERT_EQ(::lstat(JoinPath(f.Work.path(), "CMP.AVG").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(f.workHas("CMP.AVG.previous"));
    EXPECT_EQ(f.State.Folder.AvgSlots[2]->ByKind[0][0].X, 720);
    // The two first sections are OK and the last is "OK or exclusion fault".
    EXPECT_EQ(f.State.Package.Summary, "Batch run: 3 files, 2 OK, 1 OK or exclusion fault");
}

TEST(BatchRun, TheStatusFollowsTheFilesAsTheOutputGrows) {
    RunFixture f;
    f.State.Package.BatchRun = true;
    // Only the first pass writes. Its output grows between the whileRunning calls, which the
    // runner makes while the child runs.
    f.Runner.Act = [&](int call) {
        if (call > 0) return RunOutcome{true, 0, ""};
        f.Runner.whileRunning(); // nothing written yet
        f.Work.write("CMP.AVG", Section("R1.P1", 600));
        f.Runner.whileRunning();
        f.Work.write("CMP.AVG", Section("R1.P1", 600) + Section("R2.P1", 0, true));
        f.Runner.whileRunning();
        f.Runner.whileRunning(); // unchanged: not read again
        return RunOutcome{true, 0, ""};
    };
    f.run();
    // The status stays at R1 until R2's section begins, and an unchanged file adds no entry. The
    // second pass starts at R3.
    EXPECT_EQ(f.Hooks.Running, (std::vector<std::string>{"R1.P1 1/3", "R1.P1 1/3", "R1.P1 1/3",
                                                         "R2.P1 2/3", "R3.P1 3/3"}));
    // Four waits, one for each whileRunning call.
    EXPECT_EQ(f.Hooks.Waiting, 4);
    // The run installs its own whileRunning hook and empties it again when it ends.
    EXPECT_FALSE(f.Runner.whileRunning) << "the runner is left as it was";
    // R3 is done in a pass that writes nothing, so it counts as no output.
    EXPECT_EQ(f.State.Package.Summary, "Batch run: 3 files, 1 OK, 1 averages fault, 1 no output");
}

TEST(BatchRun, APassWithoutOutputIsNotReadAgain) {
    // The second pass writes nothing: the first pass's output must not be
    // counted a second time.
    RunFixture f;
    f.State.Package.BatchRun = true;
    // One output only: the second pass writes nothing.
    f.batchOutputs({Section("R1.P1", 600) + Section("R2.P1", 0, true)});
    f.run();
    EXPECT_EQ(f.Runner.Calls.size(), 2u);
    // The missing output is told, and the list, still R3 alone, stops the run as an endless loop.
    EXPECT_EQ(f.Ui.Messages,
              (std::vector<std::string>{"Error: can not open " + f.Work.path() + "/CMP.AVG",
                                        "Error: infinite loop detected at R3.CMP! Process "
                                        "terminated."}));
    // CMP.AVG keeps only the first pass's sections.
    EXPECT_EQ(f.work("CMP.AVG"), Section("R1.P1", 600) + Section("R2.P1", 0, true));
}

TEST(BatchRun, StopButtonEndsTheRunBetweenPasses) {
    RunFixture f;
    f.State.Package.BatchRun = true;
    // The stop is pressed after the first pass, so no second pass runs.
    f.Hooks.StopAfterPass = 1;
    f.batchOutputs({Section("R1.P1", 600) + Section("R2.P1", 0, true), Section("R3.P1", 620)});
    f.run();
    EXPECT_EQ(f.Runner.Calls.size(), 1u);
    EXPECT_EQ(f.State.Package.Log,
              (std::vector<std::string>{"1. R1.P1: OK", "2. R2.P1: averages fault",
                                        "2. R2.P1: averages fault"}));
}

TEST(BatchRun, OnlyTickedRowsOfTheShownTableInTableOrder) {
    RunFixture f;
    f.State.Package.BatchRun = true;
    // Only ticked rows run, in the table's order. "r2.p1" matches R2.P1 without regard to case,
    // and GONE.P1, which is not loaded, is left out.
    f.Hooks.TableRows = {{{"R3.P1", true}, {"R1.P1", false}, {"r2.p1", true}, {"GONE.P1", true}}};
    std::string list;
    f.Runner.Act = [&](int) {
        list = f.work("CMP.DAT");
        f.Work.write("CMP.AVG", Section("R3.P1", 620) + Section("R2.P1", 610));
        return RunOutcome{true, 0, ""};
    };
    f.run();
    EXPECT_EQ(list, "R3.CMP\r\nR2.CMP\r\n");
    EXPECT_EQ(f.State.Package.Log,
              (std::vector<std::string>{"1. R3.P1: OK", "2. R2.P1: OK or exclusion fault"}));
}

TEST(BatchRun, FilesOfOtherTypesAreCountedToo) {
    // Sections of .P2 files start like those of .P1 files.
    RunFixture f({{"A.P2", "A.CMP"}, {"B.P2", "B.CMP"}});
    f.State.Package.BatchRun = true;
    f.batchOutputs({Section("A.P2", 600) + Section("B.P2", 610)});
    f.run();
    EXPECT_EQ(f.Runner.Calls.size(), 1u);
    EXPECT_EQ(f.State.Package.Log,
              (std::vector<std::string>{"1. A.P2: OK", "2. B.P2: OK or exclusion fault"}));
    EXPECT_TRUE(f.Ui.Messages.empty());
    // Of the names with a dot and a P, only ".P3" counts as a plot-file marker, at offset 14.
    // ".P0" and ".Pa" do not.
    EXPECT_EQ(FindPlotFileMarker("x.P0 y.Pa D:\\Z.P3"), 14u);
}

TEST(IntersectionRun, UnusableCompositionsAndDosNamesTakeNoPart) {
    // Only R1.P1 can run. NONE.P1 names no composition, BAD.P1 names a missing one, and LONGNAME1
    // has more than eight letters before its dot.
    RunFixture f({{"R1.P1", "R1.CMP"},
                  {"NONE.P1", ""},
                  {"BAD.P1", "MISSING.CMP"},
                  {"LONGNAME1.P1", "R9.CMP"}});
    f.State.Package.BatchRun = true;
    std::string list;
    f.Runner.Act = [&](int) {
        list = f.work("CMP.DAT");
        f.Work.write("CMP.AVG", Section("R1.P1", 600));
        return RunOutcome{true, 0, ""};
    };
    f.run();
    EXPECT_EQ(list, "R1.CMP\r\n");
    ASSERT_EQ(f.Ui.Messages.size(), 1u);
    // One message names the plot that is left out for its long name.
    EXPECT_NE(f.Ui.Messages[0].find("  LONGNAME1.P1\n"), std::string::npos);

    std::vector<std::string> asked;
    f.Ui.Messages.clear();
    f.Runner.Act = [&](int) {
        asked.push_back(f.pkg("ZORIRIR.ASK"));
        return RunOutcome{true, 0, ""};
    };
    // The table was not involved, so a single run goes over all four loaded plots.
    f.run(); // single run over the four loaded plots
    // The package is asked for only R1.P1, with the database, plot and composition in DOS form.
    // The ASK file is removed after the run.
    EXPECT_EQ(asked, std::vector<std::string>{"C:\\D.TDB\r\nD:\\R1.P1\r\nD:\\R1.CMP\r\n\r\n\r\n"});
    EXPECT_EQ(f.pkg("INTRSX.BAT"), "<missing>");
    EXPECT_EQ(f.pkg("ZORIRIR.ASK"), "<missing>");
}

TEST(SingleRun, HiddenCurveIsWithheldAndThePlotFileComesBack) {
    RunFixture f;
    Hide(f.State, "And", "Sil");
    std::map<std::string, std::string> seen;
    // The plot's name is taken from the second ASK line after "D:\", and its output is named from
    // the name's first two letters: R1.P1 gives R1.AVG.
    f.Runner.Act = [&](int) {
        const auto ask = Lines(f.pkg("ZORIRIR.ASK"));
        const std::string name = ask[1].substr(3);
        seen[name] = f.work(name);
        // While the reduced copy stands in the plot file's place, temp.p1 holds the original.
        EXPECT_EQ(f.work("temp.p1"), f.Originals[name]);
        f.Work.write(name.substr(0, 2) + ".AVG", Section(name, 700));
        return RunOutcome{true, 0, ""};
    };
    f.run();
    ASSERT_EQ(seen.size(), 3u);
    // The second curve and the text record after it are left out, nothing else.
    const std::string reduced = "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n" +
                                TextRecord("  410.0 11450.0 0.0 0 sample  C:\\GBX\\DATA\\R1.CMP") +
                                Curve("Ky", "Sil", 500) + Curve("Ky", "And", 540);
    EXPECT_EQ(seen["R1.P1"], reduced);
    f.expectPlotFilesUnchanged();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(f.State.Folder.AvgSlots[std::size_t(i)]) << i;
        EXPECT_EQ(f.State.Folder.AvgSlots[std::size_t(i)]->ByKind[1][0].X, 701);
    }
    EXPECT_TRUE(f.Ui.Messages.empty());
}

TEST(SingleRun, EveryFileIsLoggedAndTheFilesWithoutAveragesAreNamed) {
    RunFixture f;
    // R3.AVG was left by an earlier run. R2's average with X 42 is put in the slot by hand, as if
    // known before.
    f.Work.write("R3.AVG", Section("R3.P1", 800));                 // from an earlier run
    OpenAvgSlot(f.State.Folder, 1).ByKind[0].push_back({.X = 42}); // R2's averages so far
    f.Runner.Act = [&](int call) {
        // R1 gets averages, R2 a section with no averages, and R3 no output at all.
        if (call == 0) f.Work.write("R1.AVG", Section("R1.P1", 700));
        if (call == 1) f.Work.write("R2.AVG", Section("R2.P1", 0, true));
        return RunOutcome{true, 0, ""}; // the third writes nothing
    };
    f.run();
    EXPECT_EQ(
        f.State.Package.Log,
        (std::vector<std::string>{"1. R1.P1: OK", "2. R2.P1: no averages", "3. R3.P1: no output"}));
    EXPECT_EQ(f.State.Package.Summary, "Single run: 3 files, 1 OK, 1 no averages, 1 no output");
    EXPECT_EQ(f.Hooks.Running, (std::vector<std::string>{"R1.P1 1/3", "R2.P1 2/3", "R3.P1 3/3"}));
    // A run that brings no averages leaves those known before.
    const auto& slots = f.State.Folder.AvgSlots;
    // No averages from the run leave the old ones: R2 keeps 42 and R3 keeps the 800 read from its
    // earlier file.
    ASSERT_TRUE(slots[0] && slots[1] && slots[2]);
    EXPECT_EQ(slots[0]->ByKind[0][0].X, 700);
    EXPECT_EQ(slots[1]->ByKind[0][0].X, 42);
    EXPECT_EQ(slots[2]->ByKind[0][0].X, 800);
    // One message names every file without averages and why, and says how to see what the package
    // prints.
    EXPECT_EQ(f.Ui.Messages,
              std::vector<std::string>{
                  "ZORIRIR.EXE wrote no averages for R2.P1 (R2.AVG holds none), R3.P1 (R3.AVG was "
                  "not written). To see what it says, tick \"Paused run\" in Analysis › Database "
                  "and run again: its window then waits for a key."});
}

TEST(IntersectionRun, NothingToRunIsSaidWithWhatToDo) {
    struct Case {
        const char* Name;
        std::map<std::string, std::string> Plots;
        std::function<void(RunFixture&)> Set;
        std::string Says;     // in the one message
        bool BatchStillAsked; // "Batch run" stays on
    };
    const std::map<std::string, std::string> usual = {
        {"R1.P1", "R1.CMP"}, {"R2.P1", "R2.CMP"}, {"R3.P1", "R3.CMP"}};
    const std::map<std::string, std::string> noComposition = {{"A.P1", ""},
                                                              {"B.P1", "MISSING.CMP"}};
    // Refused for missing configuration, the batch flag is cleared. Refused over the table or the
    // compositions, it stays on so that the user can fix the selection and run again.
    const Case cases[] = {
        {"no package folder", usual, [](RunFixture& f) { f.State.Config.GBXDir.clear(); },
         "Error: variable GBXDir is not specified in GBX_View.ini. Choose the package folder in "
         "Analysis › Database",
         false},
        {"no database in use", usual, [](RunFixture& f) { f.State.Config.CurrentTDB = -1; },
         "No database is in use, so ZORIRIR.EXE was not run. Choose one in Analysis › Database",
         false},
        {"no solution chosen", usual, [](RunFixture& f) { f.State.Config.Databases[0].SLN = "?"; },
         "The database in use, D.TDB, has no solution file, so ZORIRIR.EXE was not run. Choose "
         "one in Analysis › Database (\"Solution\").",
         false},
        {"the table shown with no row ticked", usual,
         [](RunFixture& f) {
             f.State.Package.BatchRun = true;
             f.Hooks.TableRows = {{{"R1.P1", false}, {"R2.P1", false}}};
         },
         "No row of the table of averages is ticked", true},
        {"a batch of files without compositions", noComposition,
         [](RunFixture& f) { f.State.Package.BatchRun = true; },
         "None of the files of the batch names a composition file", true},
        {"loaded plots without compositions", noComposition, [](RunFixture&) {},
         "None of the loaded plots can be run: ZORIRIR.EXE needs the composition file a plot "
         "file names, and these name none that can be read (see Windows › CMP-files): A.P1, "
         "B.P1.",
         false},
    };
    for (const Case& c : cases) {
        RunFixture f(c.Plots);
        c.Set(f);
        f.run();
        EXPECT_TRUE(f.Runner.Calls.empty()) << c.Name;
        ASSERT_EQ(f.Ui.Messages.size(), 1u) << c.Name;
        EXPECT_NE(f.Ui.Messages[0].find(c.Says), std::string::npos) << f.Ui.Messages[0];
        EXPECT_EQ(f.State.Package.BatchRun, c.BatchStillAsked) << c.Name;
        EXPECT_FALSE(f.workHas("CMP.DAT")) << c.Name;
    }
}

TEST(IntersectionRun, SummaryAndStatusLines) {
    // Outcomes are counted in the order they first appear.
    EXPECT_EQ(RunSummary("Batch run", 3, {"OK", "averages fault", "OK"}, false),
              "Batch run: 3 files, 2 OK, 1 averages fault");
    // A stopped run counts the files never run: 5 − 2 = 3.
    EXPECT_EQ(RunSummary("Batch run", 5, {"OK", "exclusion fault"}, true),
              "Batch run stopped: 5 files, 1 OK, 1 exclusion fault, 3 not run");
    EXPECT_EQ(RunSummary("Single run", 1, {"no output"}, false), "Single run: 1 file, 1 no output");
    // Seconds are shown as minutes:seconds. 7 gives 0:07, and 3725 gives 62:05, with minutes going
    // past 59 rather than turning into hours.
    EXPECT_EQ(RunStatusText("batch run", "RS02.P1", 2, 5, 7),
              "ZORIRIR.EXE, batch run: RS02.P1, file 2 of 5, 0:07 elapsed");
    EXPECT_EQ(RunStatusText("single run", "RS01.P1", 1, 1, 3725),
              "ZORIRIR.EXE, single run: RS01.P1, file 1 of 1, 62:05 elapsed");
}

TEST(BatchRun, BackupsOnlyWhenTheFirstPlotHidesACurve) {
    for (bool hiddenInFirst : {true, false}) {
        RunFixture f;
        // R1.P1 is the first plot of the batch. In the other case only plot 1 hides a curve.
        if (hiddenInFirst)
            Hide(f.State, "And", "Sil");
        else
            f.State.Model.Plots[1].Curves[0].Visible = false; // another plot only
        f.State.Package.BatchRun = true;
        bool backups = false;
        std::string handed;
        f.Runner.Act = [&](int) {
            // The backup is checked while the package runs. A backup must exist only when R1.P1
            // was handed a reduced copy.
            backups = f.workHas("R1.BAK") && f.work("R1.BAK") == f.Originals["R1.P1"];
            handed = f.work("R1.P1");
            f.Work.write("CMP.AVG",
                         Section("R1.P1", 600) + Section("R2.P1", 610) + Section("R3.P1", 620));
            return RunOutcome{true, 0, ""};
        };
        f.run();
        EXPECT_EQ(backups, hiddenInFirst);
        EXPECT_EQ(handed != f.Originals["R1.P1"], hiddenInFirst);
        f.expectPlotFilesUnchanged();
    }
}

TEST(IntersectionRun, RefusedBeforeAnythingChanges) {
    struct Case {
        const char* Name;
        std::function<void(RunFixture&)> Set;
        bool Message;
    };
    // Every case must be refused before the package starts, with exactly one message. The plot
    // files, the package's control file and the absence of a backup must stay as they were.
    const Case cases[] = {
        {"no package folder", [](RunFixture& f) { f.State.Config.GBXDir.clear(); }, true},
        {"no database in use", [](RunFixture& f) { f.State.Config.CurrentTDB = -1; }, true},
        {"no solution chosen", [](RunFixture& f) { f.State.Config.Databases[0].SLN = "?"; }, true},
        {"no DOSBox", [](RunFixture& f) { f.State.Package.UseDosBox = false; }, true},
        {"temp.p1 left by an earlier run", [](RunFixture& f) { f.Work.write("temp.p1", "x"); },
         true},
        {"a backup left by an earlier run", [](RunFixture& f) { f.Work.write("r2.bak", "x"); },
         true},
        {"the previous CMP.AVG left by an earlier batch",
         [](RunFixture& f) { f.Work.write("CMP.AVG.previous", "x"); }, true},
        {"a read-only CMP.AVG for a batch",
         [](RunFixture& f) {
             // A read-only CMP.AVG for a batch: the batch's output could not be written to it.
             f.State.Package.BatchRun = true;
             ::chmod(f.Work.write("CMP.AVG", "old").c_str(), 0444);
         },
         true},
        {"no BATCH.DAT for a batch",
         [](RunFixture& f) {
             f.State.Package.BatchRun = true;
             std::remove(JoinPath(f.Pkg.path(), "BATCH.DAT").c_str());
         },
         true},
        {"a backup name taken by another plot file of the batch",
         [](RunFixture& f) {
             // R1.P2 is a second plot file of the batch whose backup would take the name R1.BAK,
             // which R1.P1's hidden curve also needs.
             f.Work.write("R1.P2", PlotText("R1.CMP"));
             LoadFolderSideFiles(f.State, f.Ui);
             f.State.Model.Plots[0].Curves[0].Visible = false;
             f.State.Package.BatchRun = true;
             f.Originals["R1.P2"] = PlotText("R1.CMP");
         },
         true},
    };
    for (const Case& c : cases) {
        RunFixture f;
        c.Set(f);
        f.Ui.Messages.clear();
        const std::string control = f.pkg("PTAXCON.FIG");
        f.run();
        EXPECT_TRUE(f.Runner.Calls.empty()) << c.Name;
        EXPECT_EQ(f.Ui.Messages.size(), c.Message ? 1u : 0u) << c.Name;
        // The case with the taken backup name may touch PTAXCON.FIG, so the control file is
        // checked in the other cases only.
        if (std::string(c.Name).find("taken") == std::string::npos) {
            EXPECT_EQ(f.pkg("PTAXCON.FIG"), control) << c.Name;
        }
        for (const auto& [name, bytes] : f.Originals)
            EXPECT_EQ(f.work(name), bytes) << c.Name;
        EXPECT_FALSE(f.workHas("R1.BAK")) << c.Name;
    }
}

TEST(IntersectionRun, PlotFilesComeBackWhenTheChildFails) {
    for (bool batch : {false, true}) {
        // The program cannot be started.
        RunFixture f;
        Hide(f.State, "And", "Sil");
        f.State.Package.BatchRun = batch;
        // The child can not be started. This is told once, and the swapped plot file comes back.
        f.Runner.Act = [](int) { return RunOutcome{false, 0, "No such file or directory"}; };
        f.run();
        EXPECT_EQ(f.Runner.Calls.size(), 1u) << batch;
        ASSERT_EQ(f.Ui.Messages.size(), 1u) << batch;
        EXPECT_EQ(f.Ui.Messages[0],
                  "Error: can not start /usr/bin/dosbox (No such file or directory)");
        f.expectPlotFilesUnchanged();

        // The run ends with an exception while the package runs.
        RunFixture g;
        Hide(g.State, "And", "Sil");
        g.State.Package.BatchRun = batch;
        // An exception while the package runs reaches the caller, and the plot files are still put
        // back first.
        g.Runner.Act = [](int) -> RunOutcome { throw std::runtime_error("out of memory"); };
        EXPECT_THROW(g.run(), std::runtime_error);
        g.expectPlotFilesUnchanged();
    }
}

// --intersect and --intersect-batch through the command line: the account of
// each file on the error stream, and exit status 2 when no file got averages
// (a package that wrote nothing is not a success).
TEST(IntersectModes, EachFileToldAndNoAveragesRefused) {
    struct Case {
        const char* Name;
        std::vector<std::string> Words; // "@W/" stands for the working folder
        std::string Output;             // what the package writes: FILE.AVG (single) or CMP.AVG
        int Status;
        std::string Err;
    };
    const std::string none = "GBX_View --intersect: no plot file got averages from the package\n";
    // The message that names each file with no averages, with the same advice as in the window.
    // \xE2\x80\xBA is the UTF-8 of the › in the menu path.
    const auto wroteNone = [](const std::string& files) {
        return "GBX_View --intersect: ZORIRIR.EXE wrote no averages for " + files +
               ". To see what it says, tick \"Paused run\" in Analysis \xE2\x80\xBA Database and "
               "run again: its window then waits for a key.\n";
    };
    // Exit status 2 when no file got averages. One file with averages is enough for 0.
    const Case cases[] = {
        {"single, nothing written",
         {"--intersect", "@W/R1.P1", "@W/R2.P1"},
         "",
         2,
         "1. R1.P1: no output\n2. R2.P1: no output\n" +
             wroteNone("R1.P1 (R1.AVG was not written), R2.P1 (R2.AVG was not written)") + none},
        {"single, one file's output",
         {"--intersect", "@W/R1.P1", "@W/R2.P1"},
         "R2.AVG",
         0,
         "1. R1.P1: no output\n2. R2.P1: OK\n" + wroteNone("R1.P1 (R1.AVG was not written)")},
        {"batch, nothing written",
         {"--intersect-batch", "--hide", "1", "@W/"},
         "",
         2,
         "GBX_View --intersect-batch: Error: can not open @W/CMP.AVG\n"
         "GBX_View --intersect-batch: Error: infinite loop detected at R1.CMP! Process "
         "terminated.\n1. R1.P1: no output (averages fault)\n1. R1.P1: no output (averages fault)\n"
         "No result in the output of ZORIRIR.EXE (no \"Tot Ints #\" line): no CMP.AVG is written.\n"
         "GBX_View --intersect-batch: no plot file got averages from the package\n"},
        {"batch, two sections",
         {"--intersect-batch", "@W/"},
         "CMP.AVG",
         0,
         "1. R1.P1: OK\n2. R2.P1: OK\n3. R3.P1: averages fault\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RunFixture f;
        ScratchDir config, dosbox;
        // An empty executable stands at the DOSBox folder's program path.
        const std::string program = dosbox.write("dosbox", "");
        ::chmod(program.c_str(), 0755);
        // A settings file that names the package folder, the DOSBox folder, one database and its
        // solution, and makes that database current.
        config.write("GBX_View.ini", "Extension=P1 Yes\r\nColor=0\r\nColor=8388608\r\nGBXDir=" +
                                         f.Pkg.path() + "\r\nDOSBox=" + dosbox.path() +
                                         "\r\nTDB=D.TDB\r\nSLN=S.SLN\r\nCurrentTDB=0\r\n");
        // --config-dir follows the mode word. The other words come after it, with "@W/" turned
        // into the working folder.
        std::vector<std::string> words = {c.Words[0], "--config-dir", config.path()};
        for (std::size_t i = 1; i < c.Words.size(); ++i)
            words.push_back(c.Words[i].rfind("@W/", 0) == 0
                                ? JoinPath(f.Work.path(), c.Words[i].substr(3))
                                : c.Words[i]);
        // A batch writes CMP.AVG with its third section cut short. A single run writes R2.AVG only
        // when the ASK file names R2, so R1 gets no output.
        f.Runner.Act = [&](int) {
            if (c.Output == "CMP.AVG")
                f.Work.write(c.Output, Section("R1.P1", 600) + Section("R2.P1", 610) +
                                           Section("R3.P1", 0, true));
            else if (!c.Output.empty() && Contains(f.pkg("ZORIRIR.ASK"), c.Output.substr(0, 2)))
                f.Work.write(c.Output, Section("R2.P1", 700));
            return RunOutcome{true, 0, ""};
        };
        PlatformRunners platform;
        // The command line runs the fixture's scripted runner in place of real processes.
        platform.WithProcessRunner = [&](const std::function<int(ProcessRunner&)>& run) {
            return run(f.Runner);
        };
        CliRun r = RunCli(words, platform);
        EXPECT_EQ(r.Status, c.Status);
        // The working folder's path is turned back into "@W/", so the expected error text does not
        // depend on the scratch path.
        for (std::size_t at; (at = r.Err.find(f.Work.path() + "/")) != std::string::npos;)
            r.Err.replace(at, f.Work.path().size() + 1, "@W/");
        EXPECT_EQ(r.Err, c.Err);
        // Standard output is JSON, the folder's averages, even when the status is 2.
        EXPECT_TRUE(nlohmann::json::accept(r.Out)) << "the folder's averages, as always";
        f.expectPlotFilesUnchanged();
    }
}
