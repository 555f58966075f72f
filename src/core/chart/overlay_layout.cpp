// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/overlay_layout.h"

#include "chart/label_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gbx {

// Takes the title up to but not including the character just before the first blank, which drops
// the separator written after the number ("3." gives "3"). A title that starts with a blank gives
// an empty text, which CurveNumbers skips.
std::string CurveNumberText(const std::string& title) {
    const std::size_t blank = title.find(' ');
    if (blank == std::string::npos) return title;
    // For example, "12. Ky" has its blank at 3, so substr(0, 2) gives "12".
    return title.substr(0, blank == 0 ? 0 : blank - 1);
}

namespace {

// The part [t0, t1] of the segment from p to q (t from 0 to 1) inside area,
// by clipping against each side in turn; nothing when it misses the area.
std::optional<std::pair<double, double>> InsidePart(const PixelPoint& p, const PixelPoint& q,
                                                    const PixelRect& area) {
    // Clips the segment against one side of the area at a time and narrows the kept parameter
    // range [t0, t1] on each pass; an empty range means no part of the segment lies inside.
    double t0 = 0, t1 = 1;
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    // Each row holds the direction d along which the segment leaves through that side, and the
    // room left on the inner side at p (negative when p is beyond that side).
    const double edges[4][2] = {{-dx, p.X - area.Left},
                                {dx, area.Right - p.X},
                                {-dy, p.Y - area.Top},
                                {dy, area.Bottom - p.Y}};
    for (const auto& [d, room] : edges) {
        // When d is zero the segment runs parallel to this side: it misses the area wholly if p
        // lies outside the side, and otherwise this side sets no limit.
        if (d == 0) {
            if (room < 0) return std::nullopt;
            continue;
        }
        const double t = room / d;
        // A negative d means the segment enters the area across this side, so t is the latest
        // entry; a positive d means it leaves, so t is the earliest exit.
        if (d < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{t0, t1};
}

// The stops strictly between p and q, every step pixels from p, inside area.
void StopsBetween(const PixelPoint& p, const PixelPoint& q, const PixelRect& area, double step,
                  std::vector<PixelPoint>& out) {
    // The limit is checked against the whole of out, which holds the curve's nodes as well as its
    // stops. Once it is reached, FindAnchors still appends the nodes, but no further stops are
    // added.
    constexpr std::size_t MaxAnchors = 4096; // per curve: a curve zoomed far in
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The negated comparison also stops a NaN length, and a segment no longer than step has no
    // room for a stop strictly inside it.
    if (!(length > step) || !std::isfinite(length)) return;
    // Most segments lie wholly inside: no clipping for them.
    auto inside = [&](const PixelPoint& a) {
        return a.X >= area.Left && a.X <= area.Right && a.Y >= area.Top && a.Y <= area.Bottom;
    };
    std::pair<double, double> part{0, 1};
    // Clipping runs only when an end lies outside. A segment with both ends inside lies wholly
    // inside the rectangle, so part stays [0, 1].
    if (!inside(p) || !inside(q)) {
        const auto clipped = InsidePart(p, q, area);
        if (!clipped) return;
        part = *clipped;
    }
    const double stepX = dx * step / length, stepY = dy * step / length;
    // k counts steps from p. It starts at 1 so that p itself, which is already a node, is never
    // repeated, and it starts at the first step at or after where the segment enters the area.
    const double first = std::max(1.0, std::ceil(part.first * length / step));
    // The strict comparison below stops before this distance, so q, which is the next node, is not
    // added twice.
    const double end = std::min(part.second, 1.0) * length;
    // For example, with length 10, step 4 and the whole segment inside, k takes 1 and 2, giving
    // stops 4 and 8 pixels from p; k = 3 would be 12, which is past the end.
    for (double k = first; k * step < end; ++k) {
        if (out.size() >= MaxAnchors) return;
        out.push_back({p.X + k * stepX, p.Y + k * stepY});
    }
}

} // namespace

namespace {

// The anchors of CurveNumberAnchors into anchors, with nodes for the curve's
// points in pixels (both emptied first: buffers kept from curve to curve).
void FindAnchors(const std::vector<XYCoord>& points, int s, const PixelFrame& frame, double step,
                 std::vector<PixelPoint>& nodes, std::vector<PixelPoint>& anchors) {
    // Both buffers are cleared, so callers may pass the same vectors for each curve in turn.
    nodes.clear();
    anchors.clear();
    for (const XYCoord& p : points)
        if (std::isfinite(p.X) && std::isfinite(p.Y))
            nodes.push_back({frame.X.toPixel(p.X), frame.Y.toPixel(p.Y)});
    // Reversing the odd series makes their walk start near the end of the curve as given. For
    // example, nodes A B C D give B, C, D, then A for an even s, and C, B, A, then D for an odd s.
    if (s % 2 != 0) std::reverse(nodes.begin(), nodes.end());
    const std::size_t n = nodes.size();
    if (n == 0) return;
    // Each node from the second onward is followed by the stops on its way to the next node. The
    // last node has no stops after it.
    for (std::size_t i = 1; i < n; ++i) {
        anchors.push_back(nodes[i]);
        if (i + 1 < n) StopsBetween(nodes[i], nodes[i + 1], frame.Area, step, anchors);
    }
    // The first node and its way to the second come last. With a single node this is the only
    // anchor.
    anchors.push_back(nodes[0]);
    if (n > 1) StopsBetween(nodes[0], nodes[1], frame.Area, step, anchors);
}

} // namespace

// Uses fresh buffers for one curve. CurveNumbers calls FindAnchors with kept buffers instead.
std::vector<PixelPoint> CurveNumberAnchors(const std::vector<XYCoord>& points, int s,
                                           const PixelFrame& frame, double step) {
    std::vector<PixelPoint> nodes, anchors;
    FindAnchors(points, s, frame, step, nodes, anchors);
    return anchors;
}

std::vector<CurveNumber> CurveNumbers(const ChartModel& chart, const PixelFrame& frame,
                                      const MeasureText& measure,
                                      const std::vector<PixelRect>& reserved, bool keepCrowded) {
    std::vector<CurveNumber> numbers;
    // The largest width or height of any number, given to the placer.
    double largest = 0;
    for (std::size_t s = 0; s < chart.Series.size(); ++s) {
        const ChartSeries& series = chart.Series[s];
        if (!series.Active) continue;
        CurveNumber n;
        // Series is the index among all series, inactive ones included, so the even or odd walk of
        // a curve does not change when other curves are switched off.
        n.Series = int(s);
        n.Text = CurveNumberText(series.Title);
        if (n.Text.empty()) continue;
        n.Size = measure(n.Text);
        n.Color = series.Color;
        largest = std::max({largest, n.Size.W, n.Size.H});
        numbers.push_back(std::move(n));
    }
    LabelPlacementOptions options;
    options.Area = frame.Area;
    options.Reserved = reserved;
    options.Margin = CurveNumberFrame;
    options.KeepCrowded = keepCrowded;
    LabelPlacer placer(options, largest);
    // The anchors of one curve at a time, in buffers kept from curve to
    // curve: thousands of long curves have hundreds of thousands of anchors.
    std::vector<PixelPoint> nodes, anchors;
    std::vector<CurveNumber> placed;
    for (CurveNumber& n : numbers) {
        // Stops half a number's height apart: close enough to slip between
        // neighbours, few enough for thousands of curves.
        const double step = std::max(4.0, n.Size.H / 2);
        FindAnchors(chart.Series[std::size_t(n.Series)].Points, n.Series, frame, step, nodes,
                    anchors);
        // Numbers are placed in series order, so an earlier number takes its place before later
        // ones and is avoided by them. A number the placer finds no place for is dropped.
        if (const auto at = placer.place(n.Size.W, n.Size.H, anchors)) {
            n.At = *at;
            placed.push_back(std::move(n));
        }
    }
    return placed;
}

MarkPixels MarkGeometry(const OverlayMark& m, const PixelFrame& f) {
    MarkPixels g;
    const PixelRect& a = f.Area;
    const double x = f.X.toPixel(m.X), y = f.Y.toPixel(m.Y);
    switch (m.Shape) {
    case MarkShape::Cross: {
        // The test uses the unshifted point, while the bar is centred on X - ShiftX and cut at the
        // area's left and right edges.
        if (y > a.Top && y < a.Bottom) {
            const double left = std::max(f.X.toPixel(m.X - m.DX - m.ShiftX), a.Left);
            const double right = std::min(f.X.toPixel(m.X + m.DX - m.ShiftX), a.Right);
            // A bar wholly beyond one edge ends with left not less than right after the cut, and
            // gives no segment.
            if (left < right) g.Lines.push_back({left, y, right, y});
        }
        if (x > a.Left && x < a.Right) {
            // Y + DY - ShiftY is used as the bar's top end, and Y - DY - ShiftY as its bottom end,
            // each cut at the area's edges.
            const double top = std::max(f.Y.toPixel(m.Y + m.DY - m.ShiftY), a.Top);
            const double bottom = std::min(f.Y.toPixel(m.Y - m.DY - m.ShiftY), a.Bottom);
            if (top < bottom) g.Lines.push_back({x, top, x, bottom});
        }
        break;
    }
    case MarkShape::Ellipse:
        // The box is built from the shifted centre and is not cut at the edges. It is given only
        // when the unshifted point lies strictly inside.
        if (a.StrictlyInside(x, y))
            g.Box =
                PixelRect{f.X.toPixel(m.X - m.DX - m.ShiftX), f.Y.toPixel(m.Y + m.DY - m.ShiftY),
                          f.X.toPixel(m.X + m.DX - m.ShiftX), f.Y.toPixel(m.Y - m.DY - m.ShiftY)};
        break;
    case MarkShape::Circle:
        if (m.Simple || a.StrictlyInside(x, y))
            g.Box = PixelRect{x - m.Size, y - m.Size, x + m.Size, y + m.Size};
        break;
    // Consecutive points are joined, so a contour with fewer than two points gives no lines.
    case MarkShape::Contour:
        // Drawn whole; the painter clips it to the plotting area.
        for (std::size_t i = 1; i < m.Points.size(); ++i)
            g.Lines.push_back({f.X.toPixel(m.Points[i - 1].X), f.Y.toPixel(m.Points[i - 1].Y),
                               f.X.toPixel(m.Points[i].X), f.Y.toPixel(m.Points[i].Y)});
        break;
    }
    return g;
}

namespace {

// The entries of legend that are listed under shape, and the mark that says
// how many are not ("+3"), if any.
std::size_t ListedEntries(const OverlayLegend& legend, const LegendShape& shape) {
    const std::size_t n = legend.Entries.size();
    // A negative Shown lists every entry, and zero lists none.
    return shape.Shown < 0 ? n : std::min(n, std::size_t(shape.Shown));
}

// The covered rectangle: caption, boxes and labels.
PixelRect BoundsOf(const LegendPlacement& p, const TextSize& caption, double h,
                   const MeasureText& measure) {
    // Starts from the caption's box and widens it by each entry's box (if it has one) and its
    // label, which is measured again here and taken as h high.
    PixelRect r{p.CaptionAt.X, p.CaptionAt.Y, p.CaptionAt.X + caption.W, p.CaptionAt.Y + caption.H};
    for (const auto& e : p.Entries) {
        if (e.HasBox) {
            r.Left = std::min(r.Left, e.Box.Left);
            r.Top = std::min(r.Top, e.Box.Top);
            r.Right = std::max(r.Right, e.Box.Right);
            r.Bottom = std::max(r.Bottom, e.Box.Bottom);
        }
        r.Left = std::min(r.Left, e.LabelAt.X);
        r.Right = std::max(r.Right, e.LabelAt.X + measure(e.Label).W);
        r.Top = std::min(r.Top, e.LabelAt.Y);
        r.Bottom = std::max(r.Bottom, e.LabelAt.Y + h);
    }
    return r;
}

void AddLeftOutMark(LegendPlacement& p, const OverlayLegend& legend, std::size_t listed,
                    const PixelPoint& at) {
    // For example, 7 entries with 4 listed give the mark "+3". There is no mark when all entries
    // are listed.
    if (listed >= legend.Entries.size()) return;
    LegendPlacement::Entry mark;
    mark.HasBox = false;
    mark.Label = "+" + std::to_string(legend.Entries.size() - listed);
    mark.LabelAt = at;
    p.Entries.push_back(std::move(mark));
}

// The columns of a legend: entries (and the mark of those left out) run down
// Rows rows per column; a column is as wide as the reference label W plus its
// box and gaps.
struct LegendGrid {
    double W = 0, H = 0;
    std::size_t Listed = 0, Rows = 1;
    int Columns = 1;
    double ColumnWidth = 0;
};
LegendGrid GridOf(const OverlayLegend& legend, const LegendShape& shape,
                  const MeasureText& measure) {
    LegendGrid g;
    const TextSize t = measure(legend.Reference);
    g.W = t.W;
    g.H = t.H;
    g.Listed = ListedEntries(legend, shape);
    // The left-out mark takes a slot of its own after the listed entries.
    const std::size_t slots = g.Listed + (g.Listed < legend.Entries.size() ? 1 : 0);
    g.Columns = std::max(1, shape.Columns);
    // Rows is the number of slots divided by the columns, rounded up. For example, 7 entries with
    // 4 shown and 2 columns give 5 slots and 3 rows.
    g.Rows =
        std::max<std::size_t>(1, (slots + std::size_t(g.Columns) - 1) / std::size_t(g.Columns));
    // Every column is sized from the Reference text, not from its own labels.
    g.ColumnWidth = g.W + g.H + 16;
    return g;
}

} // namespace

LegendPlacement PlaceScatterLegend(const OverlayLegend& legend, const PixelRect& area,
                                   const MeasureText& measure, LegendShape shape) {
    LegendPlacement p;
    const LegendGrid g = GridOf(legend, shape, measure);
    const double w = g.W, h = g.H, b = h + 6, columnWidth = g.ColumnWidth;
    const std::size_t listed = g.Listed, rows = g.Rows;
    const int columns = g.Columns;
    // The grid hangs from the area's right edge and sits 5 pixels above its bottom. For example,
    // with h = 10 (b = 16, columnWidth = W + 26), one column and 6 rows, the top row is 101 pixels
    // above the bottom.
    const double x0 = area.Right - columns * columnWidth;
    const double y0 = area.Bottom - 5 - double(rows) * b;
    auto at = [&](std::size_t i) {
        // Slots fill column-major: slot i sits in column i / rows, row i % rows.
        return PixelPoint{x0 + double(i / rows) * columnWidth, y0 + double(i % rows) * b};
    };
    p.Caption = legend.Caption;
    const TextSize caption = measure(legend.Caption);
    // Centres the caption one text height above the grid, over the span from the first box to the
    // end of the last column's reference-width label. With one column that span is box, 5-pixel
    // gap and label, b + 5 + w.
    p.CaptionAt = {((columns - 1) * columnWidth + b + w - caption.W + 5) / 2 + x0, y0 - h};
    for (std::size_t i = 0; i < listed; ++i) {
        const PixelPoint c = at(i);
        // The boxes are b wide and b - 1 high on rows b apart. Each label starts 5 pixels right of
        // its box and is centred in the row, (b - h) / 2 = 3 pixels down.
        p.Entries.push_back({PixelRect{c.X, c.Y, c.X + b, c.Y + b - 1}, legend.Entries[i].Color,
                             legend.Entries[i].Label, PixelPoint{c.X + b + 5, c.Y + (b - h) / 2}});
    }
    // The left-out mark goes in the slot after the last listed entry, placed where that entry's
    // label would be.
    const PixelPoint c = at(listed);
    AddLeftOutMark(p, legend, listed, {c.X + b + 5, c.Y + (b - h) / 2});
    p.Bounds = BoundsOf(p, caption, h, measure);
    return p;
}

LegendPlacement PlaceClassLegend(const OverlayLegend& legend, const PixelRect& area,
                                 const MeasureText& measure, LegendShape shape) {
    LegendPlacement p;
    const LegendGrid g = GridOf(legend, shape, measure);
    const double h = g.H, columnWidth = g.ColumnWidth;
    const std::size_t listed = g.Listed, rows = g.Rows;
    const int columns = g.Columns;
    const double d = area.Right - columns * columnWidth;
    // The grid starts below the caption, which is written 5 pixels from the area's top.
    const double l = area.Top + h + 5;
    auto at = [&](std::size_t m) {
        return PixelPoint{d + double(m / rows) * columnWidth, l + double(m % rows) * (h + 6)};
    };
    p.Caption = legend.Caption;
    const TextSize caption = measure(legend.Caption);
    // The caption is centred over the columns' full width, less a trailing 5 pixels.
    p.CaptionAt = {(columns * columnWidth - 5 - caption.W) / 2 + d, area.Top + 5};
    for (std::size_t m = 0; m < listed; ++m) {
        const PixelPoint c = at(m);
        // The boxes are h + 6 wide and h + 5 high on rows h + 6 apart, leaving a 1-pixel gap
        // between them. Each label starts 5 pixels right of its box and 3 pixels down.
        p.Entries.push_back({PixelRect{c.X, c.Y, c.X + h + 6, c.Y + h + 5}, legend.Entries[m].Color,
                             legend.Entries[m].Label, PixelPoint{c.X + h + 11, c.Y + 3}});
    }
    const PixelPoint c = at(listed);
    AddLeftOutMark(p, legend, listed, {c.X + h + 11, c.Y + 3});
    p.Bounds = BoundsOf(p, caption, h, measure);
    return p;
}

} // namespace gbx
