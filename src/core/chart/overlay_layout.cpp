#include "chart/overlay_layout.h"

#include <algorithm>

namespace gbx {

std::string CurveNumberText(const std::string& title) {
    const std::size_t blank = title.find(' ');
    if (blank == std::string::npos) return title;
    return title.substr(0, blank == 0 ? 0 : blank - 1);
}

std::optional<PixelPoint> PlaceCurveNumber(const std::vector<XYCoord>& points, int s,
                                           const PixelFrame& frame, double w, double h) {
    const int n = int(points.size());
    if (n == 0) return std::nullopt;
    auto corner = [&](int i) -> std::optional<PixelPoint> {
        const XYCoord& p = points[std::size_t(i)];
        const PixelPoint c{frame.X.toPixel(p.X) - w / 2, frame.Y.toPixel(p.Y) - h / 2};
        if (frame.Area.StrictlyInside(c.X, c.Y)) return c;
        return std::nullopt;
    };
    const bool even = s % 2 == 0;
    if (even) {
        for (int i = 1; i < n; ++i)
            if (auto c = corner(i)) return c;
        return corner(0);
    }
    for (int i = n - 2; i >= 0; --i)
        if (auto c = corner(i)) return c;
    return corner(n - 1);
}

std::vector<CurveNumber> CurveNumbers(const ChartModel& chart, const PixelFrame& frame,
                                      const MeasureText& measure) {
    std::vector<CurveNumber> numbers;
    for (std::size_t s = 0; s < chart.Series.size(); ++s) {
        const ChartSeries& series = chart.Series[s];
        if (!series.Active) continue;
        CurveNumber n;
        n.Series = int(s);
        n.Text = CurveNumberText(series.Title);
        if (n.Text.empty()) continue;
        n.Size = measure(n.Text);
        const auto at = PlaceCurveNumber(series.Points, int(s), frame, n.Size.W, n.Size.H);
        if (!at) continue;
        n.At = *at;
        n.Color = series.Color;
        numbers.push_back(std::move(n));
    }
    return numbers;
}

MarkPixels MarkGeometry(const OverlayMark& m, const PixelFrame& f) {
    MarkPixels g;
    const PixelRect& a = f.Area;
    const double x = f.X.toPixel(m.X), y = f.Y.toPixel(m.Y);
    switch (m.Shape) {
    case MarkShape::Cross: {
        if (y > a.Top && y < a.Bottom) {
            const double left = std::max(f.X.toPixel(m.X - m.DX - m.ShiftX), a.Left);
            const double right = std::min(f.X.toPixel(m.X + m.DX - m.ShiftX), a.Right);
            if (left < right) g.Lines.push_back({left, y, right, y});
        }
        if (x > a.Left && x < a.Right) {
            const double top = std::max(f.Y.toPixel(m.Y + m.DY - m.ShiftY), a.Top);
            const double bottom = std::min(f.Y.toPixel(m.Y - m.DY - m.ShiftY), a.Bottom);
            if (top < bottom) g.Lines.push_back({x, top, x, bottom});
        }
        break;
    }
    case MarkShape::Ellipse:
        if (a.StrictlyInside(x, y))
            g.Box =
                PixelRect{f.X.toPixel(m.X - m.DX - m.ShiftX), f.Y.toPixel(m.Y + m.DY - m.ShiftY),
                          f.X.toPixel(m.X + m.DX - m.ShiftX), f.Y.toPixel(m.Y - m.DY - m.ShiftY)};
        break;
    case MarkShape::Circle:
        if (m.Simple || a.StrictlyInside(x, y))
            g.Box = PixelRect{x - m.Size, y - m.Size, x + m.Size, y + m.Size};
        break;
    case MarkShape::Contour:
        // Drawn whole; the painter clips it to the plotting area.
        for (std::size_t i = 1; i < m.Points.size(); ++i)
            g.Lines.push_back({f.X.toPixel(m.Points[i - 1].X), f.Y.toPixel(m.Points[i - 1].Y),
                               f.X.toPixel(m.Points[i].X), f.Y.toPixel(m.Points[i].Y)});
        break;
    }
    return g;
}

LegendPlacement PlaceScatterLegend(const OverlayLegend& legend, const PixelRect& area,
                                   const MeasureText& measure) {
    LegendPlacement p;
    const TextSize t = measure(legend.Reference);
    const double w = t.W, h = t.H, b = h + 6;
    const double x0 = area.Right - w - h - 16;
    const double y0 = area.Bottom - 6 * h - 41;
    p.Caption = legend.Caption;
    p.CaptionAt = {(b + w - measure(legend.Caption).W + 5) / 2 + x0, y0 - h};
    for (std::size_t i = 0; i < legend.Entries.size(); ++i) {
        const double top = y0 + double(i) * b;
        p.Entries.push_back({PixelRect{x0, top, x0 + b, top + b - 1}, legend.Entries[i].Color,
                             legend.Entries[i].Label, PixelPoint{x0 + b + 5, top + (b - h) / 2}});
    }
    return p;
}

LegendPlacement PlaceClassLegend(const OverlayLegend& legend, const PixelRect& area,
                                 const MeasureText& measure) {
    LegendPlacement p;
    const TextSize t = measure(legend.Reference);
    const double w = t.W, h = t.H;
    const double d = area.Right - w - h - 16;
    p.Caption = legend.Caption;
    p.CaptionAt = {(w + h - measure(legend.Caption).W + 11) / 2 + d, area.Top + 5};
    const double l = area.Top + h + 5;
    for (std::size_t m = 0; m < legend.Entries.size(); ++m) {
        const double top = l + double(m) * (h + 6);
        p.Entries.push_back({PixelRect{d, top, area.Right - w - 10, top + h + 5},
                             legend.Entries[m].Color, legend.Entries[m].Label,
                             PixelPoint{area.Right - w - 5, top + 3}});
    }
    return p;
}

} // namespace gbx
