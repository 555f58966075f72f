// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A package folder and a working folder of three plot files for the tests of
// intersection runs, a runner that plays the package from a script, and hooks
// that record what the windows would show.
#pragma once

#include "commands/chart_builder.h"
#include "commands/load_plot.h"
#include "runner/intersection_run.h"
#include "runner/process_runner.h"
#include "state/app_state.h"
#include "test_support.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gbx::test {

// A curve record: header with L labels and N nodes, the nodes, the labels.
inline std::string Curve(const char* left, const char* right, double x) {
    return Fields({2, 2, 0, 0, 0}) + "\r\n" + Node(x, 3000) + Node(x + 50, 5000) + "\r\n" +
           " 1 1 1 1 " + left + "\r\n 1 1 1 1 " + right + "\r\n";
}
inline std::string TextRecord(const std::string& text) {
    return Fields({1, 0}) + "\r\n" + text + "\r\n";
}
// A plot file naming its composition file (when comp is not empty) with three
// curves and a text record after the second.
inline std::string PlotText(const std::string& comp) {
    return "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n" +
           (comp.empty() ? TextRecord("  410.0 11450.0 0.0 0 sample without analyses")
                         : TextRecord("  410.0 11450.0 0.0 0 sample  C:\\GBX\\DATA\\" + comp)) +
           Curve("Ky", "Sil", 500) + Curve("And", "Sil", 520) + TextRecord(" 1 1 1 1 note") +
           Curve("Ky", "And", 540);
}
inline const std::string CompositionText = "GRT  [ALM ][PY  ]\r\n      0.724 0.173\r\n";

// A data line: eight ignored columns, Used, then Y DY X DX.
inline std::string Data(int used, int y, int x) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "    Avg %8d %d.0 50.0 %d.0 5.0\r\n", used, y, x);
    return buf;
}
// One plot file's section of CMP.AVG: all three kinds, or cut before the
// first "Tot Ints #" (stopBeforeTot).
inline std::string Section(const std::string& name, int x, bool stopBeforeTot = false) {
    std::string s = " Intersections of D:\\" + name + "\r\n";
    if (stopBeforeTot) return s;
    return s + " Tot Ints # 3\r\n" + Data(3, 5000, x) + " Refining\r\n Tot Ints # 2\r\n" +
           Data(2, 5001, x + 1) + " Results based on independent equilibria\r\n Tot Ints # 2\r\n" +
           Data(2, 5002, x + 2) + " -Exclusion\r\n";
}

// Plays the package: Act gets the call number (from 0) and does what the
// package would; every call is recorded.
class ScriptedRunner : public ProcessRunner {
  public:
    std::function<RunOutcome(int call)> Act;
    std::vector<ChildCommand> Calls;
    RunOutcome run(const ChildCommand& command) override {
        Calls.push_back(command);
        if (Act) return Act(int(Calls.size()) - 1);
        return RunOutcome{true, 0, ""};
    }
};

class RecordingHooks : public RunHooks {
  public:
    std::optional<std::vector<std::pair<std::string, bool>>> TableRows;
    int StopAfterPass = -1; // the stop button is clicked during this pass (from 1)
    int Passes = 0;
    int TableRefreshes = 0;
    std::vector<bool> StopButton;
    std::vector<std::string> Running; // "file place/count" as the status line would show them
    int Waiting = 0;
    std::optional<std::vector<std::pair<std::string, bool>>> averagesTableRows() override {
        return TableRows;
    }
    void running(const std::string& file, int place, int count) override {
        Running.push_back(file + " " + std::to_string(place) + "/" + std::to_string(count));
    }
    void waiting() override { ++Waiting; }
    void refreshAveragesTable() override { ++TableRefreshes; }
    void showStopButton(bool shown) override { StopButton.push_back(shown); }
    bool stopRequested() override { return ++Passes == StopAfterPass; }
};

// A package folder with its control and batch files, and a working folder
// with R1.P1, R2.P1, R3.P1 naming R1.CMP, R2.CMP, R3.CMP, all three loaded.
struct RunFixture {
    ScratchDir Pkg, Work;
    AppState State;
    ScriptedUi Ui;
    ScriptedRunner Runner;
    RecordingHooks Hooks;
    std::map<std::string, std::string> Originals; // plot file name -> bytes

    explicit RunFixture(const std::map<std::string, std::string>& plots = {
                            {"R1.P1", "R1.CMP"}, {"R2.P1", "R2.CMP"}, {"R3.P1", "R3.CMP"}}) {
        Pkg.write("PTAXCON.FIG", "1\r\n2\r\n3\r\n4\r\n5\r\nOLD.TDB,PKG,OLD.SLN\r\n7\r\n");
        Pkg.write("BATCH.DAT", "X:\\,RESTART.RES,*OLD.TDB,PKG,CMP.DAT\r\n");
        for (const auto& [name, comp] : plots) {
            Originals[name] = PlotText(comp);
            Work.write(name, Originals[name]);
            if (!comp.empty() && comp != "MISSING.CMP") Work.write(comp, CompositionText);
        }
        State.Config.GBXDir = Pkg.path();
        State.Config.Databases = {{"D.TDB", "S.SLN"}};
        State.Config.CurrentTDB = 0;
        State.Config.Extensions = {"P1", "P2"};
        State.Config.ExtensionChecked = {true, true};
        State.Package.UseDosBox = true;
        State.Package.DosBoxProgram = "/usr/bin/dosbox";
        bool first = true;
        for (const auto& [name, comp] : plots) {
            const std::string path = JoinPath(Work.path(), name);
            first ? OpenPlotFile(State, Ui, path) : CombinePlotFile(State, Ui, path);
            first = false;
        }
        BuildChart(State, true);
        Ui.Messages.clear();
    }
    std::string work(const std::string& name) const {
        return ReadFileBytes(JoinPath(Work.path(), name)).value_or("<missing>");
    }
    std::string pkg(const std::string& name) const {
        return ReadFileBytes(JoinPath(Pkg.path(), name)).value_or("<missing>");
    }
    bool workHas(const std::string& name) const {
        return IsRegularFile(JoinPath(Work.path(), name));
    }
    // Every plot file is as it was and no second copy is left.
    void expectPlotFilesUnchanged() const {
        for (const auto& [name, bytes] : Originals) {
            EXPECT_EQ(work(name), bytes) << name;
            EXPECT_FALSE(workHas(name.substr(0, name.find('.')) + ".BAK")) << name;
        }
        EXPECT_FALSE(workHas("temp.p1"));
    }
    void run() { RunIntersections(State, Ui, Runner, Hooks); }
    // Batch passes: pass i writes outputs[i] as CMP.AVG (none past the end).
    void batchOutputs(std::vector<std::string> outputs) {
        Runner.Act = [this, outputs](int call) {
            if (call < int(outputs.size())) Work.write("CMP.AVG", outputs[std::size_t(call)]);
            return RunOutcome{true, 0, ""};
        };
    }
};

} // namespace gbx::test
