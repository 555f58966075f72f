// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/settings.h"

#include "config/colors.h"
#include "util/ui.h"

namespace gbx {

const std::array<TColor, 16> DefaultColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0x404040, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Main is 597 wide and 469 high, so the Equilibria window starts at left 597 and the CMP window at
// top 469, beside and below it. The Options and Find windows get only a position, and only four
// windows are flagged open.
tDesktop DefaultDesktop() {
    tDesktop d;
    d.ShowEquil = d.ShowFiles = d.ShowCMP = d.ShowOpt = true;
    d.MainTop = 0, d.MainLeft = 0, d.MainHeight = 469, d.MainWidth = 597;
    d.EquTop = 0, d.EquLeft = 597, d.EquHeight = 312, d.EquWidth = 427;
    d.FileTop = 312, d.FileLeft = 596, d.FileHeight = 241, d.FileWidth = 427;
    d.CMPTop = 469, d.CMPLeft = 0, d.CMPHeight = 299, d.CMPWidth = 596;
    d.OptTop = 553, d.OptLeft = 596;
    d.AvgTop = 110, d.AvgLeft = 410, d.AvgHeight = 370, d.AvgWidth = 740;
    d.FindTop = 250, d.FindLeft = 410;
    return d;
}

// The colour list is filled before the clash check, so the default colours are checked against the
// fill colour too.
void NormalizeSettings(Settings& s, Ui& ui) {
    if (s.ColorList.empty()) s.ColorList.assign(DefaultColors.begin(), DefaultColors.end());
    if (const int clash = CurveColorClash(s, s.FillColor))
        ui.message("NB! Color #" + std::to_string(clash) +
                   " is the same as fill color, choose another one!");
    if (s.LabelSepX == 0) s.LabelSepX = 30;
    if (s.LabelSepY == 0) s.LabelSepY = 70;
    // LastDirs 0 empties the list; with LastDirs 3, a list of 5 folders keeps its first 3.
    while (s.PlotPaths.size() > s.LastDirs)
        s.PlotPaths.pop_back();
    // The first desktop named "Default" in any case is taken. Without one, the built-in layout is
    // appended, so CurrentDesktop always ends on a desktop of that name.
    int found = -1;
    for (std::size_t i = 0; i < s.DesktopNames.size() && found < 0; ++i)
        if (EqualsNoCase(s.DesktopNames[i], "Default")) found = int(i);
    if (found < 0) {
        s.Desktops.push_back(DefaultDesktop());
        s.DesktopNames.push_back("Default");
        found = int(s.Desktops.size()) - 1;
    }
    s.CurrentDesktop = found;
    // A value of 5 read from the file becomes 10.
    if (s.MinDistDiv < 10) s.MinDistDiv = 10;
}

} // namespace gbx
