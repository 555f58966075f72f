// Writes large synthetic plot files for the benchmarks.
#pragma once

#include <string>

namespace gbx::bench {

// A plot file of `curves` curves of `nodes` nodes each (two labels per curve),
// in the package's fixed-column format with CR LF line ends.
std::string MakePlotFile(int curves, int nodes);

} // namespace gbx::bench
