// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command-line modes that produce the main chart share (--render,
// --tvl): their plot files loaded as Open and then Combine would, with the
// settings of "--config-dir" read (never written), the averages of the whole
// folder with "--all-averages", and the chart built.
#pragma once

namespace gbx {

struct AppState;
struct ModeArgs;
class ModeStreams;

// Reads the settings of --config-dir (the defaults without one), lists the
// folder by its checked plot-file types (P1 and P2 when none is checked),
// ticks every dT(max) class, loads the files (the mode's second operand: the
// first as Open, the others as Combine; relative paths from the current
// folder) and builds the chart, or opens the session of --session in their
// place. False, after saying that the output (the
// mode's first operand) is not written, when a file was refused.
bool LoadChartFiles(AppState& state, const ModeArgs& args, const ModeStreams& streams);

// The first steps of LoadChartFiles: the settings read, the default plot-file
// types, the chart settings, every class ticked, --all-averages.
void PrepareChartState(AppState& state, const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
