// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Headless rendering: GBX_View --render OUT.png|OUT.svg|OUT.pdf [--size WxH]
// [--config-dir DIR] [--all-averages] FILE... loads the files as Open then
// Combine would, builds the chart and paints it with its overlays through the
// chart renderer (the painting code of the chart widget) into an image, an SVG
// or a PDF file. The settings file of DIR, when given, is read and never
// written; --all-averages draws the averages of every file of the working
// folder. Without a checked plot-file type in the settings, P1 and P2 are
// listed. Needs no display: without one the "offscreen" platform is used.
#pragma once

namespace gbx {

struct ModeArgs;
class ModeStreams;

// Returns 0 when every file was loaded and the picture written (and prints
// {"File", "Width", "Height"}); 2 when a plot file was refused or the picture
// could not be written, OUT being then as it was.
int RunRenderMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
