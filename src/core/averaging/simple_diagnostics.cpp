// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averaging/simple_diagnostics.h"

#include "averaging/simple_averages.h"
#include "averaging/simple_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace gbx {

// Takes the mean of the leave-one-out points, then the spreads about it. The jackknife factor
// (n-1)/n keeps the sums undivided. For example, X values 0, 1, 2 give sxx = 2 and factor 2/3, so
// SXm = sqrt(4/3) ≈ 1.155.
std::optional<Jackknife> JackknifeOf(const std::vector<XYCoord>& leftOut) {
    const std::size_t n = leftOut.size();
    if (n < 3) return std::nullopt;
    XYCoord mean;
    for (const XYCoord& p : leftOut) {
        mean.X += p.X;
        mean.Y += p.Y;
    }
    mean.X /= double(n);
    mean.Y /= double(n);
    double sxx = 0, syy = 0, sxy = 0;
    for (const XYCoord& p : leftOut) {
        const double dx = p.X - mean.X, dy = p.Y - mean.Y;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double factor = double(n - 1) / double(n);
    Jackknife j;
    j.SXm = std::sqrt(factor * sxx);
    j.SYm = std::sqrt(factor * syy);
    const double product = j.SXm * j.SYm;
    // Correlation stays unset when either deviation is zero or the product is not finite. Clamping
    // keeps rounding from pushing the ratio past ±1.
    if (product > 0 && std::isfinite(product))
        j.Correlation = std::clamp(factor * sxy / product, -1.0, 1.0);
    return j;
}

SimpleDiagnostics DiagnoseSimplePlot(const SimplePlot& plot, bool weighted, bool bar2kbar,
                                     bool log2a) {
    SimpleDiagnostics d;
    XYCoord centre;
    // centre receives the full average in scaled units, where distances and shifts below are
    // measured.
    d.Average = SimpleAverageOfPlot(plot, weighted, bar2kbar, log2a, &centre);
    const bool known = SimpleAverageKnown(d.Average);
    const std::size_t n = plot.Curves.size();

    // Each curve's equilibrium: the first curve used with its phases.
    std::vector<std::size_t> group(n);
    // Each curve points to the first earlier group leader with the same phases. For curves 0, 1, 2
    // where 2 shares the phases of 0, group is {0, 1, 0}.
    for (std::size_t k = 0; k < n; ++k) {
        group[k] = k;
        for (std::size_t g = 0; g < k; ++g)
            if (group[g] == g && SamePhases(plot.CurvePhases[g], plot.CurvePhases[k])) {
                group[k] = g;
                break;
            }
    }

    // One leave-one-out average per equilibrium, from the plot without its curves.
    std::vector<std::optional<LeftOutAverage>> leftOut(n);
    std::vector<XYCoord> jackknifePoints;
    bool everyOneKnown = true;
    // Only leaders run. rest keeps Scale and Range, so its average is scaled like the full one.
    for (std::size_t g = 0; g < n; ++g) {
        if (group[g] != g) continue;
        SimplePlot rest;
        rest.Scale = plot.Scale;
        rest.Range = plot.Range;
        for (std::size_t k = 0; k < n; ++k)
            if (group[k] != g) rest.Curves.push_back(plot.Curves[k]);
        LeftOutAverage l;
        const tSimpleAverage a = SimpleAverageOfPlot(rest, weighted, bar2kbar, log2a, &l.Scaled);
        if (SimpleAverageKnown(a)) {
            l.Xm = a.Xm;
            l.Ym = a.Ym;
            l.Scatter = a.Scatter;
            leftOut[g] = l;
            jackknifePoints.push_back({a.Xm, a.Ym});
        } else {
            everyOneKnown = false;
        }
    }
    // Any equilibrium whose removal leaves no known average withholds the whole jackknife, rather
    // than computing it from fewer points.
    if (everyOneKnown) d.Jack = JackknifeOf(jackknifePoints);

    const CurveSet curves(plot.Curves);
    for (std::size_t k = 0; k < n; ++k) {
        CurveDiagnostics c;
        // Without a recorded number, the curve gets its 1-based position.
        c.Number = k < plot.CurveNumbers.size() ? plot.CurveNumbers[k] : int(k + 1);
        if (k < plot.CurvePhases.size()) c.Equilibrium = WrittenReaction(plot.CurvePhases[k]);
        if (known) c.Distance = curves.Distance(k, centre);
        c.LeftOut = leftOut[group[k]];
        // Shift needs both averages known. It is the scaled distance the average moves when this
        // curve's equilibrium is hidden.
        if (known && c.LeftOut)
            c.Shift = std::hypot(c.LeftOut->Scaled.X - centre.X, c.LeftOut->Scaled.Y - centre.Y);
        d.Curves.push_back(std::move(c));
    }
    return d;
}

SimpleDiagnostics SimpleDiagnosticsOfFile(std::string_view bytes, const PlotModel& model,
                                          bool weighted, bool bar2kbar, bool log2a) {
    return DiagnoseSimplePlot(ReadSimplePlot(bytes, model), weighted, bar2kbar, log2a);
}

std::vector<std::size_t> ByShift(const SimpleDiagnostics& d) {
    std::vector<std::size_t> order(d.Curves.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // A curve with a shift sorts before one without, larger shifts first. Pairs that are equal or
    // both missing compare false, so stable_sort keeps them in file order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& sa = d.Curves[a].Shift;
        const auto& sb = d.Curves[b].Shift;
        if (!sb) return bool(sa);
        return sa && *sa > *sb;
    });
    return order;
}

std::vector<XYCoord> JackknifeEllipse(double x, double y, const Jackknife& j, int sides) {
    const double r = j.Correlation.value_or(0);
    // Clamped at 0 so that r rounded just past ±1 gives no NaN. At r = ±1 the ellipse flattens to
    // a segment.
    const double across = std::sqrt(std::max(0.0, 1 - r * r));
    std::vector<XYCoord> ring;
    ring.reserve(std::size_t(std::max(sides, 0)) + 1);
    // i runs to sides inclusive, so the last point repeats the first and closes the ring. For
    // example, sides = 4 gives t = 0, π/2, π, 3π/2, 2π.
    for (int i = 0; i <= sides; ++i) {
        const double t = 2 * std::numbers::pi * i / sides;
        const double c = std::cos(t), s = std::sin(t);
        ring.push_back({x + j.SXm * c, y + j.SYm * (r * c + across * s)});
    }
    return ring;
}

} // namespace gbx
