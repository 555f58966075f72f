// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless "--simple-averages" mode: computes the simple averages of a
// working folder as Analysis > Simple averages does (and so rewrites its
// Simple.AVG) and prints them per file of the plot-file list as JSON in UTF-8.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gbx {

struct AppState;
struct ModeArgs;
class ModeStreams;

// {"Folder", "Files": [{"File", "Xm", "Ym", "nR", "Scatter"}]} in list order,
// numbers at full precision; a file without an average has null for Xm, Ym
// and Scatter. With diagnostics each file adds "Curves": [{"Number",
// "Equilibrium", "Distance", "LeftOut": {"Xm", "Ym", "Scatter"}}] and
// "Jackknife": {"SXm", "SYm", "Correlation"} (null where not known).
nlohmann::ordered_json SimpleAveragesToJson(const AppState& state, bool diagnostics = false);

// The mode: [--weighted] [--diagnostics] [--config-dir DIR] [--types EXT[,EXT...]] FOLDER.
// The weights are used with --weighted or when the settings ask for them
// (WtSmpAvg). Returns 0 when done, 2 when Simple.AVG could not be written.
int RunSimpleAveragesMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
