// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The weighted start point of simple averages by the plainest search: every
// segment pair of every curve pair. Tests and fuzzing compare the fast search
// of the library with it.
#pragma once

#include "averaging/simple_averages.h"

#include <optional>
#include <vector>

namespace gbx::reference {

inline std::optional<XYCoord> PlainWeightedStart(const std::vector<aXYCoord>& curves) {
    double sw = 0, sx = 0, sy = 0;
    for (std::size_t a = 0; a < curves.size(); ++a)
        for (std::size_t b = a + 1; b < curves.size(); ++b)
            for (std::size_t i = 0; i + 1 < curves[a].size(); ++i)
                for (std::size_t j = 0; j + 1 < curves[b].size(); ++j) {
                    XYCoord p;
                    double angle = 0;
                    if (SegmentIntersection(curves[a][i], curves[a][i + 1], curves[b][j],
                                            curves[b][j + 1], p, angle) == 1 &&
                        angle >= MinCrossingAngle) {
                        const double w = CrossingWeight(angle);
                        sw += w, sx += w * p.X, sy += w * p.Y;
                    }
                }
    if (!(sw > 0)) return std::nullopt;
    return XYCoord{sx / sw, sy / sw};
}

} // namespace gbx::reference
