// The headless modes "--intersect" (a single run over plot files loaded as
// Open and then Combine would load them) and "--intersect-batch" (a batch run
// over a working folder). The package folder, database and DOSBox folder come
// from the settings (read only); the run log goes to standard error as it
// grows, then the folder's averages are printed as "--averages" prints them.
// Headless runs never pause, and without a display DOSBox gets SDL's dummy
// video driver.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace gbx {

class ProcessRunner;

// args (after the mode): [--config-dir DIR] [--hide N[,N...]] FILE... for a
// single run; [--config-dir DIR] [--types EXT[,EXT...]] [--hide N[,N...]]
// FOLDER for a batch. --hide withholds the equilibria numbered N (from 1, as
// the Equilibria window lists them; in a batch, of the folder's first plot
// file, which is loaded for it). Returns 0 when the run was made, 1 on a
// usage error, 2 when input or the run was refused.
int RunIntersect(const std::vector<std::string>& args, bool batch, ProcessRunner& runner,
                 std::ostream& out, std::ostream& err);

} // namespace gbx
