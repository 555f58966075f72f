// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless modes "--intersect" (a single run over plot files loaded as
// Open and then Combine would load them) and "--intersect-batch" (a batch run
// over a working folder). The package folder, database and DOSBox folder come
// from the settings (read only); the outcome of each file goes to the error
// stream as the run goes (the batch log, or a line per file of a single run),
// then the folder's averages are printed as "--averages" prints them.
// Headless runs never pause, and without a display DOSBox gets SDL's dummy
// video driver.
#pragma once

namespace gbx {

struct ModeArgs;
class ModeStreams;
class ProcessRunner;

// A single run: [--config-dir DIR] [--hide N[,N...]] FILE...; a batch:
// [--config-dir DIR] [--types EXT[,EXT...]] [--hide N[,N...]] FOLDER. --hide
// withholds the equilibria numbered N (from 1, as the Equilibria window lists
// them; in a batch, of the folder's first plot file, which is loaded for it).
// Returns 0 when a file got averages from the package, 2 when the input or
// the run was refused or no file got averages.
int RunIntersectMode(const ModeArgs& args, const ModeStreams& streams, ProcessRunner& runner,
                     bool batch);

} // namespace gbx
