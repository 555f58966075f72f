// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout of the chart renderer: fonts, titles, axis labels and ticks, the
// legend and the plot area with its value<->pixel maps, measured once for one
// target and device.
#include "chart/axis_ticks.h"
#include "chart/chart_frame.h"
#include "util/numbers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gbx {

const ChartModel& EmptyModel() {
    static const ChartModel empty;
    return empty;
}

namespace {

// Resolution at which point sizes become pixels: the screen's when there is
// one, else the common 96 dots per inch.
double ReferenceDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchY();
        if (dpi > 0) return dpi;
    }
    return 96;
}

// Fonts are sized in pixels of the target (from their point size at the
// reference resolution), not in points: a point becomes a different number
// of pixels on the screen, in an image, an SVG picture or a PDF page, and the
// chart must lay out alike on all of them at the same size.
QFont FontOfSize(int points, bool bold = false) {
    QFont f;
    f.setPixelSize(std::max(1, int(std::lround(std::max(1, points) * ReferenceDpi() / 72))));
    f.setBold(bold);
    return f;
}

QFontMetricsF MetricsOf(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

QString FormatLabel(double v, const ChartAxis& axis) {
    return QString::fromStdString(FormatNumber(v, axis.LabelFormat));
}

// Chooses the densest nice step whose labels keep LabelSeparation percent of
// their extent free between them; extentOf measures a label along the axis.
template <class Extent>
TickSet ChooseTicks(double lo, double hi, const ChartAxis& axis, double pixels, Extent extentOf) {
    TickSet t;
    const double span = hi - lo;
    if (!(span > 0) || !(pixels > 0)) return t;
    const double sep = 1 + std::max(0, axis.LabelSeparation) / 100.0;
    double extent =
        std::max({extentOf(FormatLabel(lo, axis)), extentOf(FormatLabel(hi, axis)), 1.0});
    int maxLabels = std::max(2, int(pixels / (extent * sep)) + 1);
    double minStep = axis.Increment;
    TickStep step;
    for (int attempt = 0; attempt < 16; ++attempt) {
        step = NiceStep(span, minStep, maxLabels);
        t.major = TickPositions(lo, hi, step);
        t.labels.clear();
        extent = 1;
        for (double v : t.major) {
            t.labels.push_back(FormatLabel(v, axis));
            extent = std::max(extent, extentOf(t.labels.back()));
        }
        const double spacing = step.Value() * pixels / span;
        if (t.major.size() <= 1 || spacing + 1e-6 >= extent * sep) break;
        const int fits = int(pixels / (extent * sep)) + 1;
        if (maxLabels <= 2) // even two labels collide: only one will fit
            minStep = step.Value() * 1.01;
        maxLabels = std::max(2, std::min(fits, int(t.major.size()) - 1));
    }
    t.minor = MinorTicks(lo, hi, step, axis.MinorTickCount);
    return t;
}

using Frame = ChartRenderer::Frame;

// The fonts of the title, the legend and the axes, sized from the model.
void SetFonts(Frame& f, const ChartModel& m) {
    f.titleFont = FontOfSize(m.Left.LabelSize + 1);
    f.legendFont = FontOfSize(m.Left.LabelSize);
    f.bottomTitleFont = FontOfSize(m.Bottom.TitleSize);
    f.leftTitleFont = FontOfSize(m.Left.TitleSize);
    f.bottomLabelFont = FontOfSize(m.Bottom.LabelSize);
    f.leftLabelFont = FontOfSize(m.Left.LabelSize);
}

// Title lines, centred at the top; a line wider than the target wraps.
// Returns where the part below them starts.
double LayoutTitles(Frame& f, const ChartModel& m, const QRectF& target,
                    const QFontMetricsF& titleFm) {
    double top = target.top() + Margin;
    const double titleWidth = std::max(1.0, target.width() - 2 * Margin);
    for (const std::string& line : m.TitleLines) {
        const QString text = QString::fromStdString(line); // file names: UTF-8
        const double h =
            titleFm.boundingRect(QRectF(0, 0, titleWidth, 1e6), TitleFlags, text).height();
        f.titles.push_back({QRectF(target.left() + Margin, top, titleWidth, h), text});
        top += h;
    }
    if (!f.titles.empty()) top += LabelGap;
    return top;
}

// Bottom: labels (upright or turned), then the title. Returns the bottom edge
// of the plot area.
double LayoutBottom(Frame& f, const ChartModel& m, const QRectF& target, double top, bool upright,
                    const QFontMetricsF& bottomTitleFm, const QFontMetricsF& bottomLabelFm) {
    f.textLabels = m.Bottom.LabelsFromSeries0 && !m.Series.empty();
    double labelsHeight = bottomLabelFm.height();
    const double bottomTitleHeight = m.Bottom.Title.empty() ? 0 : bottomTitleFm.height() + LabelGap;
    if (upright) {
        labelsHeight = 0;
        if (f.textLabels)
            for (const std::string& t : m.Series[0].PointTexts)
                labelsHeight =
                    std::max(labelsHeight, bottomLabelFm.horizontalAdvance(FromCp1252(t)));
        else
            labelsHeight = bottomLabelFm.horizontalAdvance(FormatLabel(m.Bottom.Maximum, m.Bottom));
        // Long labels are cut rather than squeeze the plot: they take at most a
        // share of the height, and no more than leaves the plot half of it.
        const double others =
            (top - target.top()) + Margin + bottomTitleHeight + LabelGap + MajorTickLength;
        labelsHeight = std::min(
            {labelsHeight, target.height() * MaxUprightLabelShare,
             std::max(bottomLabelFm.height(), target.height() * (1 - MinPlotShare) - others)});
        f.uprightLabelLength = labelsHeight;
    }
    const double bottom =
        target.bottom() - Margin - bottomTitleHeight - labelsHeight - LabelGap - MajorTickLength;
    f.bottomTitleTop = target.bottom() - Margin - bottomTitleHeight + LabelGap;
    return bottom;
}

// Left: the ticks depend on the plot height, the plot's left edge on the
// widest of their labels. Returns the left edge of the plot area.
double LayoutLeft(Frame& f, const ChartModel& m, const QRectF& target, double yMin, double yMax,
                  double plotHeight, const QFontMetricsF& leftTitleFm,
                  const QFontMetricsF& leftLabelFm) {
    f.y = ChooseTicks(yMin, yMax, m.Left, plotHeight,
                      [&](const QString&) { return leftLabelFm.height(); });
    double labelWidth = 0;
    for (const QString& l : f.y.labels)
        labelWidth = std::max(labelWidth, leftLabelFm.horizontalAdvance(l));
    const double leftTitleWidth = m.Left.Title.empty() ? 0 : leftTitleFm.height() + LabelGap;
    f.leftTitleCenterX = target.left() + Margin + leftTitleFm.height() / 2;
    const double left =
        target.left() + Margin + leftTitleWidth + labelWidth + LabelGap + MajorTickLength;
    f.leftLabelRight = left - MajorTickLength - LabelGap;
    return left;
}

// Legend at the right, beside the plot and below the title: every shown
// series has its entry, in as many columns as the share of the width
// allows (it scrolls beyond, from entry legendFirst). Returns where the part
// left of it ends.
double LayoutLegendColumns(Frame& f, const ChartModel& m, const QRectF& target, double top,
                           const QFontMetricsF& leftLabelFm, const QPaintDevice* device,
                           int legendFirst) {
    double legendLeft = target.right() - Margin;
    if (m.ShowLegend) {
        std::vector<LegendItem> items;
        for (std::size_t s = 0; s < m.Series.size(); ++s)
            if (m.Series[s].Active && m.Series[s].ShowInLegend)
                items.push_back({int(s), FromCp1252(m.Series[s].Title)});
        const QRectF bounds(QPointF(target.left() + Margin, top - leftLabelFm.height() / 2),
                            QPointF(target.right() - Margin, target.bottom() - Margin));
        f.legend = LayoutLegend(items, f.legendFont, device, bounds,
                                target.width() * MaxLegendShare, legendFirst);
        if (!f.legend.entries.empty()) legendLeft = f.legend.area.left() - LegendGap;
    }
    return legendLeft;
}

// The ticks and labels of the bottom axis over the plot's width: at the points
// of series 0 when it labels the axis, else nice steps.
void LayoutBottomTicks(Frame& f, const ChartModel& m, bool upright, double left, double plotWidth,
                       double xMin, double xMax, const QFontMetricsF& bottomLabelFm) {
    if (f.textLabels) {
        // Labels at the points of series 0; one that would crowd the previous
        // one is left out.
        const ChartSeries& s0 = m.Series[0];
        const double extent = upright ? bottomLabelFm.height() : 0;
        const double sep = 1 + std::max(0, m.Bottom.LabelSeparation) / 100.0;
        double lastPx = -std::numeric_limits<double>::infinity();
        double lastHalf = 0;
        for (std::size_t i = 0; i < s0.Points.size() && i < s0.PointTexts.size(); ++i) {
            const double v = s0.Points[i].X;
            if (!(v >= xMin && v <= xMax) || s0.PointTexts[i].empty()) continue;
            const QString text = FromCp1252(s0.PointTexts[i]);
            const double px = left + (v - xMin) * plotWidth / (xMax - xMin);
            const double half = upright ? extent / 2 : bottomLabelFm.horizontalAdvance(text) / 2;
            if (px - lastPx < (half + lastHalf) * sep) continue;
            f.x.major.push_back(v);
            f.x.labels.push_back(text);
            lastPx = px;
            lastHalf = half;
        }
    } else if (upright) {
        f.x = ChooseTicks(xMin, xMax, m.Bottom, plotWidth,
                          [&](const QString&) { return bottomLabelFm.height(); });
    } else {
        f.x = ChooseTicks(xMin, xMax, m.Bottom, plotWidth,
                          [&](const QString& l) { return bottomLabelFm.horizontalAdvance(l); });
    }
}

// The plot area and the value<->pixel maps of both axes.
void SetPlotArea(ChartLayout& l, double left, double top, double plotWidth, double plotHeight,
                 double xMin, double xMax, double yMin, double yMax) {
    l.plotArea = QRectF(QPointF(left, top), QPointF(left + plotWidth, top + plotHeight));
    l.xMin = xMin;
    l.xMax = xMax;
    l.yMin = yMin;
    l.yMax = yMax;
    l.x.b = plotWidth / (xMax - xMin);
    l.x.a = left - l.x.b * xMin;
    l.y.b = -plotHeight / (yMax - yMin);
    l.y.a = l.plotArea.bottom() - l.y.b * yMin;
}

} // namespace

ChartRenderer::Frame ChartRenderer::computeFrame(const QRectF& target,
                                                 const QPaintDevice* device) const {
    const ChartModel& m = model_ ? *model_ : EmptyModel();
    Frame f;
    SetFonts(f, m);
    const QFontMetricsF titleFm = MetricsOf(f.titleFont, device);
    const QFontMetricsF bottomTitleFm = MetricsOf(f.bottomTitleFont, device);
    const QFontMetricsF leftTitleFm = MetricsOf(f.leftTitleFont, device);
    const QFontMetricsF bottomLabelFm = MetricsOf(f.bottomLabelFont, device);
    const QFontMetricsF leftLabelFm = MetricsOf(f.leftLabelFont, device);

    double top = LayoutTitles(f, m, target, titleFm);
    top += leftLabelFm.height() / 2; // room for the half of the topmost left label
    const bool upright = m.Bottom.LabelAngle == 90;
    const double bottom = LayoutBottom(f, m, target, top, upright, bottomTitleFm, bottomLabelFm);

    const auto [yMin, yMax] = EffectiveRange(m, false);
    const double plotHeight = std::max(1.0, bottom - top);
    const double left = LayoutLeft(f, m, target, yMin, yMax, plotHeight, leftTitleFm, leftLabelFm);
    const double legendLeft =
        LayoutLegendColumns(f, m, target, top, leftLabelFm, device, legendFirst_);

    // Right: room for half of the last bottom label.
    const auto [xMin, xMax] = EffectiveRange(m, true);
    const double rightRoom = upright || f.textLabels
                                 ? bottomLabelFm.height() / 2
                                 : bottomLabelFm.horizontalAdvance(FormatLabel(xMax, m.Bottom)) / 2;
    const double right = legendLeft - std::max(rightRoom, Margin);
    const double plotWidth = std::max(1.0, right - left);
    LayoutBottomTicks(f, m, upright, left, plotWidth, xMin, xMax, bottomLabelFm);
    f.bottomLabelTop = bottom + MajorTickLength + LabelGap;

    SetPlotArea(f.layout, left, top, plotWidth, plotHeight, xMin, xMax, yMin, yMax);
    return f;
}

ChartLayout ChartRenderer::layoutFor(const QRectF& target, const QPaintDevice* device) const {
    return computeFrame(target, device).layout;
}

ChartRenderer::LegendView ChartRenderer::legendFor(const QRectF& target,
                                                   const QPaintDevice* device) const {
    const Frame f = computeFrame(target, device);
    LegendView v;
    v.area = f.legend.area;
    v.first = f.legend.first;
    v.shown = f.legend.shown;
    v.count = f.legend.count;
    for (const LegendEntry& e : f.legend.entries)
        v.texts.push_back(e.text);
    return v;
}

} // namespace gbx
