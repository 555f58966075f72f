// Headless overlay file: GBX_View --tvl OUT.tvl [--config-dir DIR]
// [--all-averages] FILE... loads the files as --render does and writes the
// overlay file of the chart, as Copy › Save plot as a TVL file would, with the
// decimal separator of the user's locale. Prints {"File", "DecimalSeparator",
// "Objects": {kind: count}} on standard output; messages go to standard error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace gbx {

// args are the arguments after "--tvl". Returns 0 when everything was loaded
// and written, 2 when a plot file was refused (the file of the others is still
// written), 1 on bad usage or when the file cannot be written.
int RunTvl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace gbx
