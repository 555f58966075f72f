// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_model.h"

#include "chart/axis_ticks.h"

#include <cmath>
#include <limits>

namespace gbx {

namespace {

std::pair<double, double> Ordered(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {0, 1};
    if (hi > lo) return {lo, hi};
    if (hi < lo) return {hi, lo};
    // Equal ends are widened by 5% of their size each way, or by 1 at zero: 20 gives 19..21, 0
    // gives -1..1.
    const double half = lo != 0 ? std::abs(lo) * 0.05 : 1;
    return {lo - half, lo + half};
}

} // namespace

std::pair<double, double> EffectiveRange(const ChartModel& chart, bool horizontal) {
    const ChartAxis& axis = horizontal ? chart.Bottom : chart.Left;
    if (!axis.Automatic) return Ordered(axis.Minimum, axis.Maximum);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const ChartSeries& s : chart.Series) {
        if (!s.Active) continue;
        for (const XYCoord& p : s.Points) {
            const double v = horizontal ? p.X : p.Y;
            if (!std::isfinite(v)) continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // lo above hi means no active series has a finite value on this axis.
    if (lo > hi) return Ordered(axis.Minimum, axis.Maximum);
    if (hi > lo) {
        // Up to 21 labels aims at about a twentieth of the extent: 0.33..2.71 takes step 0.2 and
        // snaps outwards to 0.2..2.8.
        const TickStep step = NiceStep(hi - lo, axis.Increment, 21);
        const double s = step.Value();
        lo = step.At((long long)std::floor(lo / s + 1e-9));
        hi = step.At((long long)std::ceil(hi / s - 1e-9));
    }
    // Fixed ends apply after snapping; Ordered swaps them if one has passed the other.
    if (axis.MinimumFixed) lo = axis.Minimum;
    if (axis.MaximumFixed) hi = axis.Maximum;
    return Ordered(lo, hi);
}

void SetAutomatic(ChartAxis& axis, bool on) {
    axis.Automatic = on;
    // Either way, an end fixed earlier no longer counts as fixed.
    axis.MinimumFixed = axis.MaximumFixed = false;
}

} // namespace gbx
