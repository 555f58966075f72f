#include "chart/label_placement.h"

#include <algorithm>
#include <cmath>

namespace gbx {

namespace {

// The rectangles taken so far, bucketed by the grid cells they touch.
class BoxGrid {
  public:
    BoxGrid(const PixelRect& area, double cell) : area_(area) {
        constexpr int MaxCells = 256; // per side: a huge area gets larger cells
        const double w = std::max(1.0, area.Right - area.Left);
        const double h = std::max(1.0, area.Bottom - area.Top);
        cell_ = std::max({cell, w / MaxCells, h / MaxCells, 1.0});
        cols_ = std::max(1, int(std::ceil(w / cell_)));
        rows_ = std::max(1, int(std::ceil(h / cell_)));
        buckets_.resize(std::size_t(cols_) * std::size_t(rows_));
    }

    void add(const PixelRect& r) {
        const int index = int(boxes_.size());
        boxes_.push_back(r);
        const Cells c = cellsOf(r);
        for (int y = c.Top; y <= c.Bottom; ++y)
            for (int x = c.Left; x <= c.Right; ++x)
                bucket(x, y).push_back(index);
    }

    // -1 when r overlaps no box, else the index of one it overlaps.
    int blocker(const PixelRect& r) const {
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

} // namespace

std::vector<std::optional<PixelPoint>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                                   const LabelPlacementOptions& options) {
    std::vector<std::optional<PixelPoint>> placed(labels.size());
    const double m = options.Margin;
    double cell = 8;
    for (const LabelRequest& l : labels)
        cell = std::max({cell, l.W + 2 * m, l.H + 2 * m});
    BoxGrid grid(options.Area, cell);
    for (const PixelRect& r : options.Reserved)
        if (Overlap(r, options.Area)) grid.add(r);

    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelRequest& l = labels[i];
        auto boxAt = [&](const PixelPoint& a) {
            return PixelRect{a.X - l.W / 2 - m, a.Y - l.H / 2 - m, a.X + l.W / 2 + m,
                             a.Y + l.H / 2 + m};
        };
        std::optional<PixelRect> firstInside;
        // Anchors a few pixels apart are mostly blocked by the same box: it is
        // tried first.
        int lastBlocker = -1;
        for (const PixelPoint& a : l.Anchors) {
            if (!std::isfinite(a.X) || !std::isfinite(a.Y)) continue;
            const PixelRect box = boxAt(a);
            if (!Within(box, options.Area)) continue;
            if (!firstInside) firstInside = box;
            if (lastBlocker >= 0 && Overlap(box, grid.box(lastBlocker))) continue;
            lastBlocker = grid.blocker(box);
            if (lastBlocker < 0) {
                placed[i] = PixelPoint{box.Left + m, box.Top + m};
                grid.add(box);
                break;
            }
        }
        if (!placed[i] && options.KeepCrowded && firstInside) {
            placed[i] = PixelPoint{firstInside->Left + m, firstInside->Top + m};
            grid.add(*firstInside);
        }
    }
    return placed;
}

} // namespace gbx
