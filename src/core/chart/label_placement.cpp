// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/label_placement.h"

#include <algorithm>
#include <cmath>

namespace gbx {

// The rectangles taken so far, bucketed by the grid cells they touch.
class BoxGrid {
  public:
    BoxGrid(const PixelRect& area, double cell) : area_(area) {
        // The cell grows so that no side has more than 256 cells: an area 10000 wide with cell 20
        // gets cells of about 39.06.
        constexpr int MaxCells = 256; // per side: a huge area gets larger cells
        const double w = std::max(1.0, area.Right - area.Left);
        const double h = std::max(1.0, area.Bottom - area.Top);
        // A cell is at least as large as the largest label box (the constructor passes largest
        // plus both margins), so a label's box touches at most two cells along each side.
        cell_ = std::max({cell, w / MaxCells, h / MaxCells, 1.0});
        cols_ = std::max(1, int(std::ceil(w / cell_)));
        rows_ = std::max(1, int(std::ceil(h / cell_)));
        buckets_.resize(std::size_t(cols_) * std::size_t(rows_));
    }

    void add(const PixelRect& r) {
        // Each box is stored once; every bucket its cells cover holds its index.
        const int index = int(boxes_.size());
        boxes_.push_back(r);
        const Cells c = cellsOf(r);
        for (int y = c.Top; y <= c.Bottom; ++y)
            for (int x = c.Left; x <= c.Right; ++x)
                bucket(x, y).push_back(index);
    }

    // -1 when r overlaps no box, else the index of one it overlaps.
    int blocker(const PixelRect& r) const {
        // A box in several buckets may be tested more than once; the first overlap found is
        // returned.
        const Cells c = cellsOf(r);
        for (int y = c.Top; y <= c.Bottom; ++y)
            for (int x = c.Left; x <= c.Right; ++x)
                for (int i : bucket(x, y))
                    if (Overlap(boxes_[std::size_t(i)], r)) return i;
        return -1;
    }
    const PixelRect& box(int i) const { return boxes_[std::size_t(i)]; }

  private:
    struct Cells {
        int Left, Top, Right, Bottom;
    };
    Cells cellsOf(const PixelRect& r) const {
        return {cellOf(r.Left - area_.Left, cols_), cellOf(r.Top - area_.Top, rows_),
                cellOf(r.Right - area_.Left, cols_), cellOf(r.Bottom - area_.Top, rows_)};
    }
    int cellOf(double offset, int count) const {
        // Offsets beyond the area clamp to the edge cells, so a reserved rectangle reaching
        // outside is still bucketed and found.
        return int(std::clamp(std::floor(offset / cell_), 0.0, double(count - 1)));
    }
    std::vector<int>& bucket(int x, int y) {
        return buckets_[std::size_t(y) * std::size_t(cols_) + std::size_t(x)];
    }
    const std::vector<int>& bucket(int x, int y) const {
        return buckets_[std::size_t(y) * std::size_t(cols_) + std::size_t(x)];
    }

    PixelRect area_;
    double cell_ = 1;
    int cols_ = 1, rows_ = 1;
    std::vector<PixelRect> boxes_;
    std::vector<std::vector<int>> buckets_;
};

LabelPlacer::LabelPlacer(const LabelPlacementOptions& options, double largest)
    : options_(options),
      grid_(std::make_unique<BoxGrid>(options.Area, std::max(8.0, largest + 2 * options.Margin))) {
    // Every placed box lies within Area, so a reserved rectangle outside it can never block one
    // and is not stored.
    for (const PixelRect& r : options_.Reserved)
        if (Overlap(r, options_.Area)) grid_->add(r);
}

LabelPlacer::~LabelPlacer() = default;

std::optional<PixelPoint> LabelPlacer::place(double w, double h,
                                             const std::vector<PixelPoint>& anchors) {
    const double m = options_.Margin;
    auto boxAt = [&](const PixelPoint& a) {
        // The box is the text plus Margin on every side, centred on the anchor.
        return PixelRect{a.X - w / 2 - m, a.Y - h / 2 - m, a.X + w / 2 + m, a.Y + h / 2 + m};
    };
    std::optional<PixelRect> firstInside;
    // Anchors a few pixels apart are mostly blocked by the same box: it is
    // tried first.
    int lastBlocker = -1;
    for (const PixelPoint& a : anchors) {
        if (!std::isfinite(a.X) || !std::isfinite(a.Y)) continue;
        const PixelRect box = boxAt(a);
        if (!Within(box, options_.Area)) continue;
        // The first anchor whose box fits in the area is remembered, blocked or not, for
        // KeepCrowded.
        if (!firstInside) firstInside = box;
        // A cheap test against the box that blocked the previous anchor comes before any bucket is
        // searched.
        if (lastBlocker >= 0 && Overlap(box, grid_->box(lastBlocker))) continue;
        lastBlocker = grid_->blocker(box);
        if (lastBlocker < 0) {
            grid_->add(box);
            // The text's top-left corner is the box's corner moved in by the margin.
            return PixelPoint{box.Left + m, box.Top + m};
        }
    }
    if (options_.KeepCrowded && firstInside) {
        // A crowded box is recorded as well, so later labels keep clear of it.
        grid_->add(*firstInside);
        return PixelPoint{firstInside->Left + m, firstInside->Top + m};
    }
    return std::nullopt;
}

std::vector<std::optional<PixelPoint>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                                   const LabelPlacementOptions& options) {
    double largest = 0;
    for (const LabelRequest& l : labels)
        largest = std::max({largest, l.W, l.H});
    LabelPlacer placer(options, largest);
    std::vector<std::optional<PixelPoint>> placed;
    placed.reserve(labels.size());
    for (const LabelRequest& l : labels)
        placed.push_back(placer.place(l.W, l.H, l.Anchors));
    return placed;
}

} // namespace gbx
