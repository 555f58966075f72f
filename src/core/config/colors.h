// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colour codes, the colour gradient of the averages and the grey shades of the
// dT(max) classes. Pushing the colour and width settings onto the charts and
// the curves is a command (commands/apply_settings.h).
//
// Colours are TColor values: red in the lowest byte, green in the second,
// blue in the third. Nothing here shows a message; refusing a colour is the
// business of the windows that offer it.
#pragma once

#include "model/plot_model.h"

#include <array>
#include <span>
#include <string>

namespace gbx {

struct Settings;

// "#RRGGBB", two upper-case hexadecimal digits per channel, red first.
std::string ColorCode(TColor color);

constexpr TColor RedOf(TColor c) {
    return c & 0xFF;
}
constexpr TColor GreenOf(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr TColor BlueOf(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor MakeColor(unsigned red, unsigned green, unsigned blue) {
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}

// Rows of five stops: 0 colour, 1 colour inversed, 2 black and white,
// 3 black and white inversed.
extern const std::array<std::array<TColor, 5>, 4> GradientPalettes;

// The row callers take for the "B/W" and "Inversed" choices.
inline std::span<const TColor> GradientRow(bool blackWhite, bool inversed) {
    return GradientPalettes[std::size_t((blackWhite ? 2 : 0) + (inversed ? 1 : 0))];
}

// The colour at value on a gradient through colors, where low maps to the first
// colour and high to the last. Channels between two stops are blended and
// rounded to the nearest whole number, halves to even. A value below low gives
// the first colour; high equal to low gives the first colour; no colours give 0.
TColor GradientColor(std::span<const TColor> colors, double value, double low, double high);

// The fill colour rule: the highest 1-based number of a curve colour of
// ColorList equal to color, 0 for none.
int CurveColorClash(const Settings& settings, TColor color);

// The grey of every dT(max) class: the first white, the last black, the others
// evenly between.
void SetDTRangeGrays(Settings& settings);

} // namespace gbx
