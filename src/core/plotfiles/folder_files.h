// The working folder: its plot-file list (by the checked plot-file types) and
// the side data read with it. Every change of working folder or of checked
// types goes through LoadFolderSideFiles.
#pragma once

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

// Rebuilds everything that belongs to state.Model.WorkDir: the plot-file list,
// the reference lines, the compositions chart and the per-file side data.
void LoadFolderSideFiles(AppState& state, Ui& ui);

} // namespace gbx
