// Headless rendering: GBX_View --render OUT.png|OUT.svg|OUT.pdf [--size WxH]
// [--config-dir DIR] [--all-averages] FILE... loads the files as Open then
// Combine would, builds the chart and paints it with its overlays through the
// chart renderer (the painting code of the chart widget) into an image, an SVG
// or a PDF file. The settings file of DIR, when given, is read and never
// written; --all-averages draws the averages of every file of the working
// folder. Without a checked plot-file type in the settings, P1 and P2 are listed. Needs no display:
// without one the "offscreen" platform is used.
#pragma once

#include <string>
#include <vector>

namespace gbx {

// args are the arguments after "--render". Returns 0 when everything was
// loaded and written, 2 when a plot file was refused (the chart of the others
// is still written), 1 on bad usage or when the output cannot be written.
int RunRender(const std::vector<std::string>& args);

} // namespace gbx
