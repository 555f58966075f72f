// What the command-line modes that produce the main chart share (--render,
// --tvl): the options "--config-dir DIR" and "--all-averages" among the plot
// files, and loading those files as Open and then Combine would, with the
// settings read (never written) and the chart built.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace gbx {

struct AppState;
class ScriptedUi;

struct ChartCliOptions {
    std::vector<std::string> Files;
    std::string ConfigDir;
    bool AllAverages = false; // the averages of every file of the working folder
};

// Takes args[i] into options: "--all-averages", "--config-dir" with the
// argument after it (i then moves onto it), or else a plot file. False, with
// the reason in error, when "--config-dir" has no folder after it.
bool TakeChartArgument(const std::vector<std::string>& args, std::size_t& i,
                       ChartCliOptions& options, std::string& error);

// Reads the settings of options.ConfigDir (the defaults without one), lists
// the folder by its checked plot-file types (P1 and P2 when none is checked),
// ticks every dT(max) class, loads the files (the first as Open, the others as
// Combine; relative paths from the current folder) and builds the chart.
// Returns 0 when every file was loaded, 2 when one was refused (the others
// stay on the chart), 1 when the settings folder does not exist.
int LoadChartFiles(AppState& state, ScriptedUi& ui, const ChartCliOptions& options,
                   std::ostream& err);

} // namespace gbx
