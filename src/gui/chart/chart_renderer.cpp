// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The painting passes of the chart renderer: the background, title and
// legend, the grids, the series (straight into the pixels of an image where it
// can), the axes with their ticks, labels and titles, then the after-draw hook.
#include "chart/chart_frame.h"
#include "chart/direct_pixels.h"
#include "chart/line_raster.h"
#include "chart/node_symbols.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace gbx {

namespace {

using Frame = ChartRenderer::Frame;

// Where the lines of the series can be drawn straight into the pixels: an
// image of a 32-bit format under a painter that only moves and scales evenly,
// paints source-over at full opacity and clips nothing but the plot area.
struct DirectLines {
    QImage* image = nullptr;
    QTransform transform; // logical to image pixels
    double scale = 1;
    QRect clip; // the plot area in image pixels, as the painter rounds a clip
};

DirectLines DirectLinesOf(const QPainter& painter, const QRectF& area, bool callerClips) {
    DirectLines d;
    const DirectPixels direct = DirectPixelsOf(painter);
    if (!direct.image || callerClips) return d;
    const QRectF r = direct.transform.mapRect(area);
    d.image = direct.image;
    d.transform = direct.transform;
    d.scale = direct.scale;
    d.clip = QRect(QPoint(qRound(r.left()), qRound(r.top())),
                   QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    return d;
}

// The finite points of a series in image pixels; a run of points within a
// quarter of a pixel of each other is drawn as its first and last point.
void DevicePoints(const std::vector<XYCoord>& points, const ChartLayout& l, const QTransform& t,
                  QPolygonF& out) {
    constexpr double Near = 0.25;
    // The transform only scales and moves (DirectLinesOf takes no other).
    const double scaleX = t.m11(), scaleY = t.m22(), moveX = t.dx(), moveY = t.dy();
    QPointF runEnd;
    bool inRun = false;
    for (const XYCoord& p : points) {
        if (!Finite(p)) continue;
        const QPointF d(l.x.toPixel(p.X) * scaleX + moveX, l.y.toPixel(p.Y) * scaleY + moveY);
        if (!out.isEmpty() && std::abs(d.x() - out.back().x()) < Near &&
            std::abs(d.y() - out.back().y()) < Near) {
            runEnd = d;
            inRun = true;
            continue;
        }
        if (inRun) out.append(runEnd);
        inRun = false;
        out.append(d);
    }
    if (inRun) out.append(runEnd);
}

// The title lines, centred at the top.
void PaintTitles(QPainter& painter, const Frame& f, const QColor& penColor) {
    painter.setPen(penColor);
    painter.setFont(f.titleFont);
    for (const auto& t : f.titles)
        painter.drawText(t.box, TitleFlags, t.text);
}

// The legend: per entry the line of its series and its text.
void PaintLegend(QPainter& painter, const ChartModel& m, const Frame& f, const QColor& penColor) {
    painter.setFont(f.legend.font);
    for (const LegendEntry& e : f.legend.entries) {
        const double cy = e.box.center().y();
        const QRectF textBox(e.box.left() + LegendLine + LegendLineGap, e.box.top(),
                             e.box.width() - LegendLine - LegendLineGap, e.box.height());
        if (e.series >= 0) {
            const ChartSeries& s = m.Series[std::size_t(e.series)];
            painter.setPen(QPen(ToQColor(s.Color), std::min(std::max(s.PenWidth, 1), 3)));
            painter.drawLine(QPointF(e.box.left(), cy), QPointF(e.box.left() + LegendLine, cy));
        }
        painter.setPen(penColor);
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
}

// The minor, then the major grids, under the clip of the plot area.
void PaintGrids(QPainter& painter, const ChartModel& m, const Frame& f) {
    const ChartLayout& l = f.layout;
    const QRectF area = l.plotArea;
    const QColor gridColor = ToQColor(m.GridColor);
    auto vertical = [&](double v) {
        const double px = l.x.toPixel(v);
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    };
    auto horizontal = [&](double v) {
        const double py = l.y.toPixel(v);
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
    };
    painter.setPen(QPen(gridColor, 1, Qt::DotLine));
    if (m.Bottom.MinorGrid) std::for_each(f.x.minor.begin(), f.x.minor.end(), vertical);
    if (m.Left.MinorGrid) std::for_each(f.y.minor.begin(), f.y.minor.end(), horizontal);
    painter.setPen(QPen(gridColor, 1, Qt::SolidLine));
    if (m.Bottom.MajorGrid) std::for_each(f.x.major.begin(), f.x.major.end(), vertical);
    if (m.Left.MajorGrid) std::for_each(f.y.major.begin(), f.y.major.end(), horizontal);
}

// Axes: the frame of the plot area, the axis lines and their ticks.
void PaintAxes(QPainter& painter, const ChartModel& m, const Frame& f, const QColor& penColor) {
    const ChartLayout& l = f.layout;
    const QRectF area = l.plotArea;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(penColor, 1));
    painter.drawRect(area);
    painter.setPen(QPen(penColor, std::max(m.Bottom.AxisPenWidth, 1)));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    for (double v : f.x.major) {
        const double px = l.x.toPixel(v);
        painter.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + MajorTickLength));
    }
    if (!f.textLabels)
        for (double v : f.x.minor) {
            const double px = l.x.toPixel(v);
            painter.drawLine(QPointF(px, area.bottom()),
                             QPointF(px, area.bottom() + MinorTickLength));
        }
    painter.setPen(QPen(penColor, std::max(m.Left.AxisPenWidth, 1)));
    painter.drawLine(area.bottomLeft(), area.topLeft());
    for (double v : f.y.major) {
        const double py = l.y.toPixel(v);
        painter.drawLine(QPointF(area.left() - MajorTickLength, py), QPointF(area.left(), py));
    }
    for (double v : f.y.minor) {
        const double py = l.y.toPixel(v);
        painter.drawLine(QPointF(area.left() - MinorTickLength, py), QPointF(area.left(), py));
    }
}

// The labels of the major ticks of both axes.
void PaintTickLabels(QPainter& painter, const ChartModel& m, const Frame& f,
                     const QColor& penColor) {
    const ChartLayout& l = f.layout;
    painter.setPen(penColor);
    painter.setFont(f.bottomLabelFont);
    const QFontMetricsF bottomFm(f.bottomLabelFont, painter.device());
    const bool upright = m.Bottom.LabelAngle == 90;
    for (std::size_t i = 0; i < f.x.major.size(); ++i) {
        const double px = l.x.toPixel(f.x.major[i]);
        const QString text =
            upright ? bottomFm.elidedText(f.x.labels[i], Qt::ElideRight, f.uprightLabelLength + 1)
                    : f.x.labels[i];
        const double w = bottomFm.horizontalAdvance(text), h = bottomFm.height();
        if (upright) {
            painter.save();
            painter.translate(px, f.bottomLabelTop);
            painter.rotate(-90);
            painter.drawText(QRectF(-w, -h / 2, w, h), Qt::AlignRight | Qt::AlignVCenter, text);
            painter.restore();
        } else {
            painter.drawText(QRectF(px - w / 2 - 1, f.bottomLabelTop, w + 2, h), Qt::AlignCenter,
                             text);
        }
    }
    painter.setFont(f.leftLabelFont);
    const QFontMetricsF leftFm(f.leftLabelFont, painter.device());
    for (std::size_t i = 0; i < f.y.major.size(); ++i) {
        const double py = l.y.toPixel(f.y.major[i]);
        const double w = leftFm.horizontalAdvance(f.y.labels[i]), h = leftFm.height();
        painter.drawText(QRectF(f.leftLabelRight - w - 1, py - h / 2, w + 2, h),
                         Qt::AlignRight | Qt::AlignVCenter, f.y.labels[i]);
    }
}

// Axis titles are centred on their side of the plot and never clipped: a
// title longer than its side reaches beyond it.
void PaintAxisTitles(QPainter& painter, const ChartModel& m, const Frame& f) {
    const QRectF area = f.layout.plotArea;
    if (!m.Bottom.Title.empty()) {
        painter.setFont(f.bottomTitleFont);
        const QFontMetricsF fm(f.bottomTitleFont, painter.device());
        const QString title = FromCp1252(m.Bottom.Title);
        const double w = std::max(area.width(), fm.horizontalAdvance(title) + 2);
        painter.drawText(QRectF(area.center().x() - w / 2, f.bottomTitleTop, w, fm.height()),
                         Qt::AlignCenter | Qt::TextDontClip, title);
    }
    if (!m.Left.Title.empty()) {
        painter.setFont(f.leftTitleFont);
        const QFontMetricsF fm(f.leftTitleFont, painter.device());
        const QString title = FromCp1252(m.Left.Title);
        const double w = std::max(area.height(), fm.horizontalAdvance(title) + 2);
        const double h = fm.height();
        painter.save();
        painter.translate(f.leftTitleCenterX, area.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter | Qt::TextDontClip, title);
        painter.restore();
    }
}

} // namespace

void ChartRenderer::render(QPainter& painter, const QRectF& target) const {
    paintAfterDraw(painter, renderContent(painter, target));
}

void ChartRenderer::paintAfterDraw(QPainter& painter, const ChartLayout& layout) const {
    if (!afterDraw_) return;
    painter.save();
    afterDraw_(painter, layout);
    painter.restore();
}

void ChartRenderer::paintSeries(QPainter& painter, const ChartLayout& l, bool callerClips) const {
    const ChartModel& m = model_ ? *model_ : EmptyModel();
    const QRectF area = l.plotArea;
    // Series: lines through the points in their order, then the node symbols.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Into an image the lines go straight to its pixels; elsewhere (SVG, PDF)
    // through the painter.
    // The lines are gathered until something else is painted over them (node
    // symbols) or the series end.
    const DirectLines direct = DirectLinesOf(painter, area, callerClips);
    LineBatch batch;
    if (direct.image) {
        // Room for every curve's points at once: growing by doubling would
        // touch and copy several times what they need.
        std::size_t points = 0, lines = 0;
        for (const ChartSeries& s : m.Series)
            if (s.Active && s.DrawLine) {
                points += s.Points.size();
                ++lines;
            }
        batch.reserve(points, lines);
    }
    auto drawBatch = [&] {
        if (!batch.empty()) batch.draw(*direct.image, direct.clip);
    };
    QPolygonF line;
    for (const ChartSeries& s : m.Series) {
        if (!s.Active || s.Points.empty()) continue;
        const QColor color = ToQColor(s.Color);
        if (s.DrawLine && s.Points.size() > 1) {
            const int width = std::max(s.PenWidth, 1);
            line.clear();
            if (direct.image) {
                DevicePoints(s.Points, l, direct.transform, line);
                batch.add(line.constData(), int(line.size()), width * direct.scale, color.rgb(),
                          width >= 3);
            } else {
                // Round joins only where they show: they cost the stroker dearly.
                QPen pen(color, width);
                pen.setCapStyle(width >= 3 ? Qt::RoundCap : Qt::FlatCap);
                pen.setJoinStyle(width >= 3 ? Qt::RoundJoin : Qt::BevelJoin);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                for (const XYCoord& p : s.Points) {
                    if (!Finite(p)) continue;
                    line.append(QPointF(l.x.toPixel(p.X), l.y.toPixel(p.Y)));
                }
                painter.drawPolyline(line);
            }
        }
        if (s.PointerVisible) {
            drawBatch();
            // Crosses and the star are lines only: they are always drawn with the
            // pen. Filled shapes show the outline pen only when it is on.
            const bool lineOnly = IsLineOnly(s.Pointer);
            painter.setPen(lineOnly || s.OutlineVisible ? QPen(color, 1) : QPen(Qt::NoPen));
            painter.setBrush(lineOnly ? QBrush(Qt::NoBrush) : QBrush(color));
            const QRectF visible =
                area.adjusted(-PointerHalfSize, -PointerHalfSize, PointerHalfSize, PointerHalfSize);
            for (const XYCoord& p : s.Points) {
                if (!Finite(p)) continue;
                const QPointF c(l.x.toPixel(p.X), l.y.toPixel(p.Y));
                if (visible.contains(c)) DrawPointer(painter, s.Pointer, c, PointerHalfSize);
            }
        }
    }
    drawBatch();
}

ChartLayout ChartRenderer::renderContent(QPainter& painter, const QRectF& target,
                                         const Hook* seriesInstead) const {
    const ChartModel& m = model_ ? *model_ : EmptyModel();
    const bool callerClips = painter.hasClipping();
    const Frame f = computeFrame(target, painter.device());
    const ChartLayout& l = f.layout;
    const QRectF area = l.plotArea;
    const QColor penColor = ToQColor(m.PenColor);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(target, ToQColor(m.FillColor));
    PaintTitles(painter, f, penColor);
    PaintLegend(painter, m, f, penColor);

    if (beforeAxes_) {
        painter.save();
        painter.setClipRect(area);
        beforeAxes_(painter, l);
        painter.restore();
    }

    // Grids, then the series, clipped to the plot area.
    painter.save();
    painter.setClipRect(area);
    PaintGrids(painter, m, f);
    if (seriesInstead)
        (*seriesInstead)(painter, l);
    else
        paintSeries(painter, l, callerClips);
    painter.restore();

    PaintAxes(painter, m, f, penColor);
    PaintTickLabels(painter, m, f, penColor);
    PaintAxisTitles(painter, m, f);
    painter.restore();
    return l;
}

} // namespace gbx
