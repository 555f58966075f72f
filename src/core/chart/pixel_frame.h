// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a chart's plot area lies in pixels and how axis values map onto it.
// The chart widget computes one frame per layout; the overlays that need
// pixels (curve numbers, error bars, legends) are placed by core functions
// over this plain description, so they are tested without a window.
#pragma once

namespace gbx {

// value -> pixel as an affine map.
struct AxisMap {
    double a = 0, b = 1;
    double toPixel(double v) const { return a + b * v; }
    double toValue(double px) const { return (px - a) / b; }
};

// A rectangle in pixels; Top is above Bottom (Top < Bottom).
struct PixelRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool StrictlyInside(double x, double y) const {
        return x > Left && x < Right && y > Top && y < Bottom;
    }
    bool operator==(const PixelRect&) const = default;
};

// A point in pixels.
struct PixelPoint {
    double X = 0, Y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelFrame {
    AxisMap X, Y;   // bottom axis, left axis
    PixelRect Area; // the plotting area
};

// Width and height of a text in pixels, as the font that draws it measures.
struct TextSize {
    double W = 0, H = 0;
};

} // namespace gbx
