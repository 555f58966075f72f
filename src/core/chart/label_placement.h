// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Places small text boxes (the curve numbers) so that none covers another or
// a reserved rectangle (a legend) and each lies wholly inside an area. Every
// label brings its candidate anchor points in order of preference; its box is
// centred on the first anchor where it is free. Labels are placed in the order
// given, so an earlier label is never pushed away by a later one.
//
// Boxes are kept in a uniform grid of buckets, so a chart of thousands of
// curves with hundreds of candidates each is placed in a few milliseconds.
// Pixels only: nothing here knows fonts or a toolkit.
#pragma once

#include "chart/pixel_frame.h"

#include <memory>
#include <optional>
#include <vector>

namespace gbx {

struct LabelRequest {
    double W = 0, H = 0;             // size of the text
    std::vector<PixelPoint> Anchors; // box centres to try, best first
};

struct LabelPlacementOptions {
    PixelRect Area;                  // every box lies wholly inside it
    std::vector<PixelRect> Reserved; // nothing may cover these (legends)
    // Added on every side of a text for its box: the frame drawn around it.
    double Margin = 0;
    // A label without a free place takes its first anchor whose box lies in
    // the area all the same (drawn over others) instead of being left out.
    bool KeepCrowded = false;
};

class BoxGrid;

// Places labels one after the other, each against those placed before it, so
// that the anchors of one label at a time need be at hand. largest is the
// largest width or height of a text to come (it sizes the grid).
class LabelPlacer {
  public:
    LabelPlacer(const LabelPlacementOptions& options, double largest);
    ~LabelPlacer();
    LabelPlacer(const LabelPlacer&) = delete;
    LabelPlacer& operator=(const LabelPlacer&) = delete;

    // The top-left corner of the text of a label w x h with these anchors
    // (best first), or nothing when it is left out.
    std::optional<PixelPoint> place(double w, double h, const std::vector<PixelPoint>& anchors);

  private:
    LabelPlacementOptions options_;
    std::unique_ptr<BoxGrid> grid_;
};

// The top-left corner of each label's text, in the order of labels; nothing
// for a label left out. Two placed boxes never overlap (touching is allowed)
// unless KeepCrowded put one there.
std::vector<std::optional<PixelPoint>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                                   const LabelPlacementOptions& options);

// Whether two rectangles share some inside (touching edges do not count).
inline bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
// Whether inner lies within outer, edges included.
inline bool Within(const PixelRect& inner, const PixelRect& outer) {
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

} // namespace gbx
