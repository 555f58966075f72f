// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plot files written for the tests of simple averages: titles, ranges in
// 10-character fields, a text record, then curves of two labels each.
#pragma once

#include "test_support.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace gbx::test {

struct CurveText {
    std::vector<XYCoord> Nodes;
    std::string Left, Right; // label texts
};

// A plot file: titles, ranges in 10-character fields, curves of two labels.
inline std::string PlotText(const std::string& xTitle, const std::string& yTitle,
                            std::array<double, 4> range, const std::vector<CurveText>& curves) {
    char buf[64];
    std::string s = xTitle + "\r\n" + yTitle + "\r\n";
    for (double r : range) {
        std::snprintf(buf, sizeof buf, "%10.3f", r);
        s += buf;
    }
    s += "\r\n    1\r\n   1.0   2.0   0.0   0   a text record\r\n";
    for (const CurveText& c : curves) {
        s += Fields({2, (long long)c.Nodes.size(), 0, 0, 1}) + "\r\n";
        for (std::size_t i = 0; i < c.Nodes.size(); ++i) {
            s += Node(c.Nodes[i].X, c.Nodes[i].Y);
            if (i % 3 == 2 || i + 1 == c.Nodes.size()) s += "\r\n";
        }
        s +=
            "   1.0   2.0   0.0   1  " + c.Left + "\r\n   1.0   2.0   0.0   1  " + c.Right + "\r\n";
    }
    return s;
}

// The triangle of y = 10, x = 10 and x + y = 40, whose least-squares point is (15, 15).
inline const std::vector<CurveText> TriangleCurves = {
    {{{0, 10}, {100, 10}}, "Grt", "Bt"},
    {{{10, 0}, {10, 100}}, "Ky", "Sil"},
    {{{0, 40}, {40, 0}}, "Qz+Ab", "Jd"},
};

} // namespace gbx::test
