// The common road of the commands that bring a plot file onto the chart.
#pragma once

#include <string>
#include <vector>

namespace gbx {

struct AppState;
struct Settings;
class Ui;

// Puts folder at the top of the recent folders (compared without regard to
// case) and keeps at most LastDirs of them.
void AddRecentFolder(Settings& settings, const std::string& folder);

// WorkDir := folder of fileName; recent folders; side files of the folder;
// ReadPlotFile with ranges. Returns whether the plot was appended.
bool LoadIntoFolder(AppState& state, Ui& ui, const std::string& fileName);

// Open: the loaded plots are replaced by fileName.
bool OpenPlotFile(AppState& state, Ui& ui, const std::string& fileName);

// Combine: fileName is added to the loaded plots; refused when already loaded.
bool CombinePlotFile(AppState& state, Ui& ui, const std::string& fileName);

// Whether fileName (a full path) is loaded, compared without regard to case.
bool IsLoaded(const AppState& state, const std::string& fileName);

} // namespace gbx
