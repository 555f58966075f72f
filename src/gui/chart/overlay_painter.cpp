// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/overlay_painter.h"

#include "chart/direct_pixels.h"
#include "chart/ellipse_raster.h"
#include "chart/overlay_layout.h"
#include "chart/overlay_legends.h"
#include "chart/overlay_marks.h"
#include "state/app_state.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace gbx {

namespace {

QRectF ToQRect(const PixelRect& r) {
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
}

// One line of text with its top left corner at `at`, on a background of fill
// when given: drawn on its baseline, which spares the painter laying out a box.
void TextAt(QPainter& p, const QFontMetricsF& fm, const PixelPoint& at, const QString& text,
            const QColor& color, const QColor* fill = nullptr) {
    if (fill) p.fillRect(QRectF(at.X, at.Y, fm.horizontalAdvance(text), fm.height()), *fill);
    p.setPen(color);
    p.drawText(QPointF(at.X, at.Y + fm.ascent()), text);
}

// The glyphs of a curve number: numbers are digits and points of one font,
// so they are looked up in the font's table instead of shaped one by one
// (there are thousands of them). A text with a character the font lacks gets
// no run (the painter then finds it in another font).
class NumberGlyphs {
  public:
    explicit NumberGlyphs(const QFont& font) : raw_(QRawFont::fromFont(font)) {}

    std::optional<QGlyphRun> run(const QString& text) const {
        if (!raw_.isValid()) return std::nullopt;
        const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
        if (glyphs.size() != text.size() || glyphs.contains(0u)) return std::nullopt;
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        QPointF at;
        for (const QPointF& a : advances) {
            positions.append(at);
            at += a;
        }
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        return run;
    }

  private:
    QRawFont raw_;
};

void PaintCurveNumbers(QPainter& p, const PixelFrame& frame, const AppState& state,
                       const QFontMetricsF& fm, const MeasureText& measure,
                       const std::vector<PixelRect>& legends) {
    const QColor fill = ToQColor(state.Config.FillColor);
    const NumberGlyphs glyphs(p.font());
    const auto numbers =
        CurveNumbers(state.Chart, frame, measure, legends, state.Config.NumerateAll);
    for (const CurveNumber& n : numbers) {
        // The box behind the number with its one-pixel outline in the same
        // colour: one filled rectangle half a pixel wider on every side.
        constexpr double f = CurveNumberFrame;
        p.fillRect(QRectF(n.At.X - f, n.At.Y - f, n.Size.W + 2 * f, n.Size.H + 2 * f), fill);
        const QString text = FromCp1252(n.Text);
        if (const auto run = glyphs.run(text)) {
            p.setPen(ToQColor(n.Color));
            p.drawGlyphRun(QPointF(n.At.X, n.At.Y + fm.ascent()), *run);
        } else {
            TextAt(p, fm, n.At, text, ToQColor(n.Color));
        }
    }
}

// Where the ellipses go straight into the pixels (see DirectPixels), the
// clip there, and the ellipses gathered to be drawn there together.
struct DirectMarks {
    DirectPixels pixels;
    std::optional<QRect> clip;
    EllipseBatch batch;

    // The ellipses gathered so far drawn, before the painter paints over them.
    void flush() {
        if (!batch.empty()) batch.draw(*pixels.image, *clip);
    }
};

// Gathers the ellipse in box to be drawn straight into the pixels when it can.
bool GatherDirectly(DirectMarks& direct, const OverlayMark& m, const QRectF& box) {
    if (!direct.pixels.image || !direct.clip || m.Hatched) return false;
    const double scale = direct.pixels.scale;
    const QPointF centre = direct.pixels.transform.map(box.center());
    PixelEllipse e;
    e.CentreX = centre.x();
    e.CentreY = centre.y();
    e.RadiusX = std::abs(box.width()) / 2 * scale;
    e.RadiusY = std::abs(box.height()) / 2 * scale;
    e.PenWidth = m.PenWidth > 0 ? m.PenWidth * scale : 1; // 0: the thinnest line
    e.Outline = ToQColor(m.Outline).rgb();
    e.Fill = ToQColor(m.Color).rgb();
    return direct.batch.add(e);
}

void PaintMark(QPainter& p, const OverlayMark& m, const PixelFrame& frame, DirectMarks& direct) {
    const MarkPixels g = MarkGeometry(m, frame);
    if (g.Box && GatherDirectly(direct, m, ToQRect(*g.Box))) return;
    direct.flush();
    if (m.Shape == MarkShape::Contour) {
        p.save();
        p.setClipRect(ToQRect(frame.Area));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(ToQColor(m.Outline), m.PenWidth));
        for (const PixelSegment& s : g.Lines)
            p.drawLine(QPointF(s.X1, s.Y1), QPointF(s.X2, s.Y2));
        p.restore();
        return;
    }
    if (m.Shape == MarkShape::Cross) {
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(ToQColor(m.Color), m.PenWidth);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        for (const PixelSegment& s : g.Lines)
            p.drawLine(QPointF(s.X1, s.Y1), QPointF(s.X2, s.Y2));
        return;
    }
    if (!g.Box) return;
    // Elsewhere (SVG, PDF, a hatched fill, a tiny ellipse) through the painter.
    PaintPolygonEllipse(p, ToQRect(*g.Box), ToQColor(m.Color), m.Hatched,
                        QPen(ToQColor(m.Outline), m.PenWidth));
}

void PaintLegend(QPainter& p, const LegendPlacement& legend, const AppState& state,
                 const QFontMetricsF& fm) {
    const QColor fill = ToQColor(state.Config.FillColor);
    const QColor pen = ToQColor(state.Config.PenColor);
    p.setRenderHint(QPainter::Antialiasing, false);
    TextAt(p, fm, legend.CaptionAt, FromCp1252(legend.Caption), pen, &fill);
    for (const auto& e : legend.Entries) {
        if (e.HasBox) {
            p.setPen(QPen(pen, 1));
            p.setBrush(ToQColor(e.Color));
            p.drawRect(ToQRect(e.Box));
        }
        TextAt(p, fm, e.LabelAt, FromCp1252(e.Label), pen, &fill);
    }
}

QFont LabelFont(int points) {
    QFont font;
    font.setPointSizeF(std::max(1, points));
    return font;
}

} // namespace

void PaintPolygonEllipse(QPainter& p, const QRectF& box, const QColor& fill, bool hatched,
                         const QPen& outline) {
    // A polygon of a few dozen sides (as round as the pixels show it): its
    // inside filled without smoothing, which the smoothed outline drawn over
    // the edge hides. A folder's thousands of averages cost a fraction of what
    // the painter's curved paths and smoothed fills would.
    const double rx = box.width() / 2, ry = box.height() / 2;
    const int sides = std::clamp(int(std::sqrt(std::max(rx, ry)) * 6), 12, 96);
    QPointF ring[96];
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * M_PI * i / sides;
        ring[i] = box.center() + QPointF(rx * std::cos(a), ry * std::sin(a));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(fill, hatched ? Qt::DiagCrossPattern : Qt::SolidPattern));
    p.drawPolygon(ring, sides);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(ring, sides);
}

void PaintOverlays(QPainter& painter, const ChartLayout& layout, AppState& state) {
    const PixelFrame frame = layout.frame();
    const QFont font = LabelFont(state.Config.LabelsSize);
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const MeasureText measure = [&](const std::string& text) {
        const QString t = FromCp1252(text);
        return TextSize{fm.horizontalAdvance(t), fm.height()};
    };

    // The legends are fitted first, so that the curve numbers keep off them
    // (they are painted last, over the averages).
    const OverlayMarks marks = ComputeOverlayMarks(state);
    const MeasureTextAt measureAt = [&](const std::string& text, int points) {
        const QFontMetricsF m(LabelFont(points), painter.device());
        const QString t = FromCp1252(text);
        return TextSize{m.horizontalAdvance(t), m.height()};
    };
    const OverlayLegendsLayout legends = FitOverlayLegends(
        marks.ScatterLegend, marks.ClassLegend, frame.Area, state.Config.LabelsSize, measureAt);

    painter.save();
    if (state.Config.Numerate)
        PaintCurveNumbers(painter, frame, state, fm, measure, legends.Covered());
    DirectMarks direct;
    direct.pixels = DirectPixelsOf(painter);
    direct.clip = DirectClipOf(painter, direct.pixels);
    for (const OverlayMark& m : marks.Marks)
        PaintMark(painter, m, frame, direct);
    direct.flush();
    const QFont legendFont = LabelFont(legends.Points);
    painter.setFont(legendFont);
    const QFontMetricsF legendFm(legendFont, painter.device());
    for (const auto& legend : {legends.Scatter, legends.Class})
        if (legend) PaintLegend(painter, *legend, state, legendFm);
    painter.restore();
}

} // namespace gbx
