// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Headless overlay file: GBX_View --tvl OUT.tvl [--config-dir DIR]
// [--all-averages] FILE... loads the files as --render does and writes the
// overlay file of the chart, as Copy › Save plot as a TVL file would, with the
// decimal separator of the user's locale. Prints {"File", "DecimalSeparator",
// "Objects": {kind: count}} on standard output; messages go to standard error.
#pragma once

namespace gbx {

struct ModeArgs;
class ModeStreams;

// Returns 0 when every file was loaded and the file written; 2 when a plot
// file was refused or the file could not be written, OUT being then as it was.
int RunTvlMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
