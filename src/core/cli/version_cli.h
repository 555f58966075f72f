// The headless "--version" mode: the program's version as JSON,
// {"Program": "GBX_View", "Title": "GBX Viewer v.0.1.0.0", "Version": "0.1.0.0"}.
#pragma once

#include <iosfwd>

namespace gbx {

// Prints the version to out; always 0.
int RunVersion(std::ostream& out);

} // namespace gbx
