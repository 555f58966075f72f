// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fits the two colour legends of the averages into the plotting area: the
// class legend (dT(max)) at the top right and the scatter legend (RMSD) at
// the bottom right. At the size the user chose they may overlap each other or
// reach out of a small area; they are then written smaller (down to a floor),
// then wrapped into columns, then cut to the entries that fit with a mark
// saying how many are left out, in that order, so that they never overlap
// and never leave the area. A legend without room even for its caption and
// one entry at the smallest size is not drawn.
#pragma once

#include "chart/overlay_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gbx {

// Measures a text written at a font size in points.
using MeasureTextAt = std::function<TextSize(const std::string&, int points)>;

struct OverlayLegendsLayout {
    int Points = 0; // the font size both legends are written in
    std::optional<LegendPlacement> Scatter, Class;
    // What the legends cover, for the curve numbers to keep off.
    std::vector<PixelRect> Covered() const;
};

// The smallest size the legends are shrunk to before they wrap: three fifths
// of the chosen size, and never below MinLegendPoints (or the chosen size when
// smaller). Only where columns and cuts at that size do not fit do they get
// smaller still, down to MinLegendPoints.
constexpr int MinLegendPoints = 6;
int LegendFloorPoints(int points);

OverlayLegendsLayout FitOverlayLegends(const std::optional<OverlayLegend>& scatter,
                                       const std::optional<OverlayLegend>& classes,
                                       const PixelRect& area, int points,
                                       const MeasureTextAt& measure);

} // namespace gbx
