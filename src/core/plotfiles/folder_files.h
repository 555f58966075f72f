// The working folder: its plot-file list (by the checked plot-file types) and
// the side data read with it. Every change of working folder or of checked
// types goes through LoadFolderSideFiles.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gbx {

struct AppState;
class Ui;

// Names of the files of folder whose extension is one of the checked types
// (without regard to case), sorted without regard to case.
std::vector<std::string> ListPlotFiles(const std::string& folder,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked);
// The same over names already listed.
std::vector<std::string> ListPlotFiles(const std::vector<std::string>& files,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked);

// Rebuilds everything that belongs to state.Model.WorkDir, from one listing of
// the folder: the reference lines, the plot-file list, the compositions chart,
// and per listed file its comment (Comments.dat), its averages (Averages.dat,
// else the package's CMP.AVG and .AVG files, which then fill Averages.dat) and
// its simple average (Simple.AVG), with the drawing orders. Comments edited
// since the last save are dropped: callers that leave the folder save them
// first (WriteComments).
void LoadFolderSideFiles(AppState& state, Ui& ui);

// The same folder read again (Refresh, a plot-file type ticked, added or
// deleted): the comments edited since the last save are saved first, so the
// list read back holds them.
void ReloadFolderSideFiles(AppState& state, Ui& ui);

// The full path of entry index of the plot-file list, for the commands that
// act on the selected plot file; an error message and nothing when no entry
// is selected.
std::optional<std::string> SelectedPlotFile(const AppState& state, Ui& ui, int index);

} // namespace gbx
