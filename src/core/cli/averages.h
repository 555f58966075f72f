// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless "--averages" mode: loads a working folder's side files as the
// program does when it opens a file there (LoadFolderSideFiles, which may
// write Averages.dat) and prints, per file of its plot-file list, the
// averages, comment and simple average as JSON in UTF-8.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gbx {

struct AppState;
struct ModeArgs;
class ModeStreams;

// In this key order: {"Folder", "Files": [{"File", "Axes", "Comment", "All", "15s", "IR",
// "Simple"}]}, one entry per file of the plot-file list in list order. "Axes"
// is empty for a file without averages; each average is {"Used", "X", "DX",
// "Y", "DY", "DispX", "DispDX", "DispY", "DispDY", "ShiftX", "ShiftY"}.
nlohmann::ordered_json FolderAveragesToJson(const AppState& state);

// The mode: [--config-dir DIR] [--types EXT[,EXT...]] FOLDER. The types
// default to the checked types of the settings, and to P1 and P2 when there
// are none.
int RunAveragesMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
