// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The click test of the chart renderer: how far a point lies from the drawn
// line of a series, and which series lies nearest.
#include "chart/chart_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gbx {

namespace {

double PointSegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    // t places the foot of the perpendicular from p on the line through a and b; a segment of zero
    // length gives t = 0, which measures to a.
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    // Clamping keeps the nearest point on the segment: with a = (0,0), b = (10,0) and p = (15,3),
    // t = 1.5 becomes 1 and the distance is sqrt(25 + 9), about 5.83.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

double ChartRenderer::distanceToSeries(const ChartLayout& l, const QPointF& pos, int series) const {
    constexpr double none = std::numeric_limits<double>::infinity();
    if (!model_ || series < 0 || series >= int(model_->Series.size())) return none;
    const ChartSeries& s = model_->Series[std::size_t(series)];
    if (!s.Active) return none;
    double best = none;
    bool havePrevious = false;
    QPointF previous;
    for (const XYCoord& p : s.Points) {
        // previous keeps the last finite point, so the segment spans a non-finite point and joins
        // its finite neighbours.
        if (!Finite(p)) continue;
        const QPointF c(l.x.toPixel(p.X), l.y.toPixel(p.Y));
        // For the first point, or when the series draws no line, the segment shrinks to the point
        // itself.
        const QPointF from = havePrevious && s.DrawLine ? previous : c;
        best = std::min(best, PointSegmentDistance(pos, from, c));
        previous = c;
        havePrevious = true;
    }
    return best;
}

int ChartRenderer::seriesAt(const ChartLayout& l, const QPointF& pos, double tolerance) const {
    // A point outside the plot area hits no series.
    if (!model_ || !l.plotArea.contains(pos)) return -1;
    int best = -1;
    double bestDistance = tolerance;
    for (int s = 0; s < int(model_->Series.size()); ++s) {
        const double d = distanceToSeries(l, pos, s);
        // With <= a later series at the same distance wins; a series farther than tolerance is
        // never chosen.
        if (d <= bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace gbx
