// The menu command "&ZORIRIR.EXE": runs the package's intersection program
// once per loaded plot (single run) or over a batch of the working folder's
// plot files (batch run, with the "Batch run" box), with hidden curves
// withheld from it, and reads the averages it wrote back.
//
// The program is started through a ProcessRunner and the windows are reached
// through RunHooks, so the whole command runs the same in the windows, in the
// headless modes and in the tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gbx {

struct AppState;
class ProcessRunner;
class Ui;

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
    // The run log (state.PlotFilesView.Memo) changed.
    virtual void logChanged() {}
    // The averages changed: the chart is repainted.
    virtual void averagesChanged() {}
    // The part of plotFile (a name of the plot-file list) in the run ended;
    // averages: whether the package's output gave it averages.
    virtual void fileFinished(const std::string& /*plotFile*/, bool /*averages*/) {}
};

// One entry of a batch: the file's index in the plot-file list and its composition name.
struct BatchEntry {
    int FileIndex = 0;
    std::string Composition;
};

// Runs the package as the "Batch run" box says. Nothing is started when the
// package is not set up (no package folder, no database or solution in use),
// when DOSBox is missing, or when an interrupted earlier run left files
// behind; the result is false then.
bool RunIntersections(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks);

} // namespace gbx
