// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plot-file list of a folder: its files whose extension is one of the
// checked plot-file types, sorted without regard to case, and the entry the
// commands on the selected plot file act on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gbx {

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

// The full path of entry index of the plot-file list of workDir, for the commands that
// act on the selected plot file; an error message and nothing when no entry
// is selected.
std::optional<std::string> SelectedPlotFile(const std::vector<std::string>& plotFileList,
                                            const std::string& workDir, Ui& ui, int index);

} // namespace gbx
