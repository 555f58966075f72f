// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes large synthetic plot files for the benchmarks.
#pragma once

#include <string>

namespace gbx::bench {

// A plot file of `curves` curves of `nodes` nodes each (two labels per curve),
// in the package's fixed-column format with CR LF line ends.
std::string MakePlotFile(int curves, int nodes);

// A pressure-temperature diagram of one sample: `curves` gently bent curves of
// `nodes` nodes each, in every direction through the neighbourhood of one
// point (which seed chooses, as it chooses everything else), so that they
// cross one another as the reactions of a real sample do.
std::string MakeSamplePlotFile(unsigned seed, int curves, int nodes);

// A diagram of `curves` long curves of `nodes` nodes each that cross the whole
// plot, gently bent, from the left side to the right or from the bottom to
// the top at random (seed chooses), with pen widths of 1, 2 and 3 pixels
// mixed (half of them 1): the heaviest load on the drawing of lines.
std::string MakeCrossingPlotFile(unsigned seed, int curves, int nodes);

} // namespace gbx::bench
