// The headless modes of the Equilibria window's file commands, for scripts:
//   --save-without [--config-dir DIR] N[,N...] OUT FILE
//       writes FILE to OUT without the equilibria numbered N (1-based, as the
//       Equilibria window lists them for FILE alone), by the copy of
//       "Save GBX file as...";
//   --list-equilibria [--config-dir DIR] [--types EXT[,EXT...]] FOLDER
//       writes FOLDER's EQ_ALL.TXT as "All plots" does, over the plot files of
//       the given types (default: the types checked in the settings, or P1
//       and P2 when none is).
// Settings and name replacements are read from DIR and never written. JSON
// goes to out, messages to err. Exit status: 0 done, 1 usage (a missing DIR
// too, as for --render), 2 refused input.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace gbx {

// args: the words after the mode's own option.
int RunSaveWithout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunListEquilibria(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace gbx
