// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the single and the batch run of the package share: the hooks through
// which they reach the windows, the watched run of the child process, and the
// texts of the run's summary and status line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gbx {

struct ChildCommand;
struct RunOutcome;
class ProcessRunner;

// What a run needs from the windows besides the Ui. Every member has a
// harmless default, which is what the headless modes use.
class RunHooks {
  public:
    virtual ~RunHooks() = default;
    // While the table of averages is shown: its rows in table order, each its
    // caption (a plot file name) and whether its box is ticked.
    virtual std::optional<std::vector<std::pair<std::string, bool>>> averagesTableRows() {
        return std::nullopt;
    }
    // The table of averages, when shown, shows the averages read back.
    virtual void refreshAveragesTable() {}
    // The main window's stop button during a batch run, and whether it was
    // clicked (and confirmed) since it was shown.
    virtual void showStopButton(bool /*shown*/) {}
    virtual bool stopRequested() { return false; }
    // The run log (state.Package.Log) changed.
    virtual void logChanged() {}
    // The package is run on file, number place of count in the run (a batch:
    // as far as its output tells); the status line says so.
    virtual void running(const std::string& /*file*/, int /*place*/, int /*count*/) {}
    // Called every moment while the package runs (the status line's clock).
    virtual void waiting() {}
    // The averages changed: the chart is repainted.
    virtual void averagesChanged() {}
    // The part of plotFile (a name of the plot-file list) in the run ended;
    // averages: whether the package's output gave it averages.
    virtual void fileFinished(const std::string& /*plotFile*/, bool /*averages*/) {}
};

// Runs the command; while it runs, meanwhile (when given) and the hooks'
// clock are called at every moment the runner offers.
RunOutcome RunWatched(ProcessRunner& runner, const ChildCommand& command, RunHooks& hooks,
                      const std::function<void()>& meanwhile = {});

// The one-line summary of a run: kind ("Batch run"), the number of files, and
// how many got each outcome (outcomes holds one per file reached, in order;
// counted in the order they first occur), the files not reached as "not run".
// "Batch run: 3 files, 2 OK, 1 averages fault".
std::string RunSummary(const std::string& kind, int files, const std::vector<std::string>& outcomes,
                       bool stopped);

// The status line while the package runs: "ZORIRIR.EXE, batch run: RS02.P1,
// file 2 of 5, 0:07 elapsed".
std::string RunStatusText(const std::string& kind, const std::string& file, int place, int count,
                          long long seconds);

} // namespace gbx
