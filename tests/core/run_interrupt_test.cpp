// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run ended abruptly (the program killed, the power cut) at several points
// between swapping the plot files and putting them back: every original is
// still on disk, and the next run says what it found instead of going on.
#include "commands/equilibria_commands.h"
#include "runner_support.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace gbx;
using namespace gbx::test;

namespace {

// A Ui whose n-th let-through of window events ends the process at once.
class DyingUi : public ScriptedUi {
  public:
    int DieAt = -1;
    int Calls = 0;
    void processEvents() override {
        if (++Calls == DieAt) ::_exit(9);
    }
};

struct KillCase {
    const char* Name;
    bool Batch;
    int DieAtEvents; // let-through number that kills, -1: none
    bool DieInPackage;
};

} // namespace

TEST(InterruptedRun, NoPlotFileIsLostAndTheNextRunReportsWhatItFound) {
    const KillCase cases[] = {
        {"single run, while the package runs", false, -1, true},
        {"batch run, after the first backup", true, 1, false},
        {"batch run, while the package runs", true, -1, true},
        {"batch run, after the first file is put back", true, 5, false},
    };
    for (const KillCase& c : cases) {
        RunFixture f;
        f.State.Model.Plots[0].Curves[1].Visible = false;
        for (int i = 0; i < int(f.State.Model.SeriesCurves.size()); ++i)
            if (f.State.Model.SeriesCurves[std::size_t(i)].Curve == 1)
                SetEquilibriumVisible(f.State, i, false);
        f.State.Package.BatchRun = c.Batch;
        f.batchOutputs({Section("R1.P1", 600) + Section("R2.P1", 610) + Section("R3.P1", 620)});

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DyingUi ui;
            ui.DieAt = c.DieAtEvents;
            if (c.DieInPackage) f.Runner.Act = [](int) -> RunOutcome { ::_exit(9); };
            RunIntersections(f.State, ui, f.Runner, f.Hooks);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.Name;
        ASSERT_EQ(WEXITSTATUS(status), 9) << c.Name << ": the run was not interrupted";

        // Every original is whole: in its own place, or kept under a second name.
        bool leftovers = false;
        for (const auto& [name, bytes] : f.Originals) {
            const std::string second = c.Batch ? name.substr(0, 2) + ".BAK" : "temp.p1";
            const bool kept = f.workHas(second) && f.work(second) == bytes;
            EXPECT_TRUE(f.work(name) == bytes || kept) << c.Name << ": " << name;
            leftovers = leftovers || f.workHas(second);
        }
        EXPECT_TRUE(leftovers) << c.Name;

        // The next run, of either kind, stops before it changes anything.
        for (bool batch : {false, true}) {
            std::map<std::string, std::string> before;
            for (const std::string& n : ListFiles(f.Work.path()))
                before[n] = f.work(n);
            f.Ui.Messages.clear();
            f.Runner.Calls.clear();
            f.State.Package.BatchRun = batch;
            f.run();
            EXPECT_TRUE(f.Runner.Calls.empty()) << c.Name;
            ASSERT_EQ(f.Ui.Messages.size(), 1u) << c.Name;
            EXPECT_NE(f.Ui.Messages[0].find(c.Batch ? ".BAK" : "temp.p1"), std::string::npos)
                << c.Name << ": " << f.Ui.Messages[0];
            std::map<std::string, std::string> after;
            for (const std::string& n : ListFiles(f.Work.path()))
                after[n] = f.work(n);
            EXPECT_EQ(after, before) << c.Name;
        }
    }
}
