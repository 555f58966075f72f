// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/colors.h"

#include "config/settings.h"

#include <cmath>

namespace gbx {

std::string ColorCode(TColor color) {
    // A value with a non-zero highest byte would name a system colour on the
    // platform the settings come from. This system has no table of system
    // colours, so such a value is read by its three low bytes like a plain one.
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string code = "#";
    for (TColor channel : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        code += Hex[channel >> 4];
        code += Hex[channel & 0xF];
    }
    return code;
}

const std::array<std::array<TColor, 5>, 4> GradientPalettes = {{
    {MakeColor(255, 255, 0), MakeColor(255, 0, 0), MakeColor(255, 0, 255), MakeColor(0, 0, 255),
     MakeColor(0, 0, 0)},
    {MakeColor(0, 0, 0), MakeColor(0, 0, 255), MakeColor(255, 0, 255), MakeColor(255, 0, 0),
     MakeColor(255, 255, 0)},
    {MakeColor(255, 255, 255), MakeColor(192, 192, 192), MakeColor(128, 128, 128),
     MakeColor(64, 64, 64), MakeColor(0, 0, 0)},
    {MakeColor(0, 0, 0), MakeColor(64, 64, 64), MakeColor(128, 128, 128), MakeColor(192, 192, 192),
     MakeColor(255, 255, 255)},
}};

namespace {

// Nearest whole number, halves to even (127.5 -> 128, 42.5 -> 42).
unsigned RoundHalfEven(double v) {
    const double r = v - std::remainder(v, 1.0);
    return unsigned(r < 0 ? 0 : r > 255 ? 255 : r);
}

} // namespace

TColor GradientColor(std::span<const TColor> colors, double value, double low, double high) {
    if (colors.empty()) return 0;
    const int n = int(colors.size()) - 1;
    if (!(high != low)) return colors[0];
    const double position = (value - low) / (high - low) * n;
    if (!std::isfinite(position) || position <= 0) return colors[0];
    const double k = std::ceil(position);
    if (k > n) return colors[std::size_t(n)];
    const double f = position - std::floor(position);
    const TColor c2 = colors[std::size_t(k)];
    if (f == 0) return c2;
    const TColor c1 = colors[std::size_t(k) - 1];
    auto blend = [f](TColor a, TColor b) {
        if (a == b) return a;
        return TColor(RoundHalfEven(double(a) + f * (double(b) - double(a))));
    };
    return MakeColor(blend(RedOf(c1), RedOf(c2)), blend(GreenOf(c1), GreenOf(c2)),
                     blend(BlueOf(c1), BlueOf(c2)));
}

int CurveColorClash(const Settings& settings, TColor color) {
    const auto& list = settings.ColorList;
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == color) return int(i + 1);
    return 0;
}

void SetDTRangeGrays(Settings& settings) {
    auto& classes = settings.DTRangeColors;
    if (classes.empty()) return;
    const double m = double(classes.size() - 1);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const unsigned g = m == 0 ? 255 : 255 - RoundHalfEven(double(i) * 255 / m);
        classes[i].Gray = MakeColor(g, g, g);
    }
}

} // namespace gbx
