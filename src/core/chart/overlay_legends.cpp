// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/overlay_legends.h"

#include "chart/label_placement.h"

#include <algorithm>
#include <cmath>

namespace gbx {

std::vector<PixelRect> OverlayLegendsLayout::Covered() const {
    std::vector<PixelRect> r;
    if (Scatter) r.push_back(Scatter->Bounds);
    if (Class) r.push_back(Class->Bounds);
    return r;
}

int LegendFloorPoints(int points) {
    return std::min(points, std::max(MinLegendPoints, int(std::lround(points * 0.6))));
}

namespace {

struct Shapes {
    LegendShape Scatter, Class;
};

int EntryCount(const std::optional<OverlayLegend>& legend) {
    return legend ? int(legend->Entries.size()) : 0;
}

} // namespace

OverlayLegendsLayout FitOverlayLegends(const std::optional<OverlayLegend>& scatter,
                                       const std::optional<OverlayLegend>& classes,
                                       const PixelRect& area, int points,
                                       const MeasureTextAt& measure) {
    // Both legends laid out at a size and shape, and whether they fit.
    auto layout = [&](int size, const Shapes& shapes, bool withScatter, bool withClass) {
        const MeasureText at = [&](const std::string& t) { return measure(t, size); };
        OverlayLegendsLayout l;
        l.Points = size;
        if (scatter && withScatter)
            l.Scatter = PlaceScatterLegend(*scatter, area, at, shapes.Scatter);
        if (classes && withClass) l.Class = PlaceClassLegend(*classes, area, at, shapes.Class);
        return l;
    };
    auto fits = [&](const OverlayLegendsLayout& l) {
        const auto covered = l.Covered();
        for (const PixelRect& r : covered)
            if (!Within(r, area)) return false;
        return covered.size() < 2 || !Overlap(covered[0], covered[1]);
    };

    // Smaller, down to the floor.
    const int floor = LegendFloorPoints(points);
    for (int size = points; size >= floor; --size) {
        const auto l = layout(size, {}, true, true);
        if (fits(l)) return l;
    }
    // Then in columns, at the floor size first and smaller still (down to the
    // smallest legible size) only where that does not fit; the fewest columns
    // in all, the class legend (the longer one) wrapped first.
    const int scatterCount = EntryCount(scatter), classCount = EntryCount(classes);
    const int smallest = std::min(floor, MinLegendPoints);
    for (int size = floor; size >= smallest; --size)
        for (int total = 3; total <= scatterCount + classCount; ++total)
            for (int c = std::min(total - 1, std::max(1, classCount)); c >= 1; --c) {
                const int s = total - c;
                if (s > std::max(1, scatterCount)) continue;
                const auto l = layout(size, {{s, -1}, {c, -1}}, true, true);
                if (fits(l)) return l;
            }
    // Then cut to the entries that fit in one column, the class legend first,
    // then the scatter legend; again at the floor size first.
    for (int size = floor; size >= smallest; --size) {
        for (int shown = classCount - 1; shown >= 1; --shown) {
            const auto l = layout(size, {{1, -1}, {1, shown}}, true, true);
            if (fits(l)) return l;
        }
        for (int shown = scatterCount - 1; shown >= 1; --shown) {
            const auto l = layout(size, {{1, shown}, {1, 1}}, true, true);
            if (fits(l)) return l;
        }
    }
    // Then one legend alone, and none when even that has no room.
    for (bool keepClass : {true, false}) {
        const auto l = layout(smallest, {{1, 1}, {1, 1}}, !keepClass, keepClass);
        if ((keepClass ? bool(l.Class) : bool(l.Scatter)) && fits(l)) return l;
    }
    OverlayLegendsLayout none;
    none.Points = smallest;
    return none;
}

} // namespace gbx
