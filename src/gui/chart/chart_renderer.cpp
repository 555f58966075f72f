#include "chart/chart_renderer.h"

#include "chart/axis_ticks.h"
#include "chart/chart_legend.h"
#include "chart/line_raster.h"
#include "util/numbers.h"
#include "util/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gbx {

namespace {

constexpr double Margin = 8; // free border around everything
constexpr double MajorTickLength = 5;
constexpr double MinorTickLength = 3;
constexpr double LabelGap = 3;               // between tick marks and labels, labels and titles
constexpr double LegendGap = 10;             // between the plot area and the legend
constexpr double MaxLegendShare = 0.35;      // of the target width: the plot keeps the larger part
constexpr double MaxUprightLabelShare = 0.3; // of the target height, for labels turned upright
constexpr double MinPlotShare = 0.5; // of the target height kept for the plot where labels allow
constexpr int TitleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

const ChartModel& EmptyModel() {
    static const ChartModel empty;
    return empty;
}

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

struct TickSet {
    std::vector<double> major, minor;
    std::vector<QString> labels;
};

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

double PointSegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
    return std::sqrt(ex * ex + ey * ey);
}

bool Finite(const XYCoord& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

void DrawPointer(QPainter& painter, PointerStyle style, const QPointF& c, double h) {
    const double x = c.x(), y = c.y();
    switch (style) {
    case PointerStyle::Circle:
        painter.drawEllipse(c, h, h);
        break;
    case PointerStyle::Rectangle:
        painter.drawRect(QRectF(x - h, y - h, 2 * h, 2 * h));
        break;
    case PointerStyle::Triangle: {
        const QPointF pts[] = {{x, y - h}, {x + h, y + h}, {x - h, y + h}};
        painter.drawPolygon(pts, 3);
        break;
    }
    case PointerStyle::DownTriangle: {
        const QPointF pts[] = {{x - h, y - h}, {x + h, y - h}, {x, y + h}};
        painter.drawPolygon(pts, 3);
        break;
    }
    case PointerStyle::Diamond: {
        const QPointF pts[] = {{x, y - h}, {x + h, y}, {x, y + h}, {x - h, y}};
        painter.drawPolygon(pts, 4);
        break;
    }
    case PointerStyle::Cross:
        painter.drawLine(QPointF(x - h, y), QPointF(x + h, y));
        painter.drawLine(QPointF(x, y - h), QPointF(x, y + h));
        break;
    case PointerStyle::DiagCross:
        painter.drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
        painter.drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
        break;
    case PointerStyle::Star:
        painter.drawLine(QPointF(x - h, y), QPointF(x + h, y));
        painter.drawLine(QPointF(x, y - h), QPointF(x, y + h));
        painter.drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
        painter.drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
        break;
    case PointerStyle::SmallDot:
        painter.drawEllipse(c, 1.2, 1.2);
        break;
    }
}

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
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || callerClips) return d;
    auto* image = static_cast<QImage*>(device);
    const QTransform t = painter.deviceTransform();
    if (!LineBatch::Supports(*image) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || t.type() > QTransform::TxScale || t.m11() != t.m22() ||
        !(t.m11() > 0))
        return d;
    const QRectF r = t.mapRect(area);
    d.image = image;
    d.transform = t;
    d.scale = t.m11();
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

bool IsLineOnly(PointerStyle s) {
    return s == PointerStyle::Cross || s == PointerStyle::DiagCross || s == PointerStyle::Star;
}

} // namespace

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

QColor ToQColor(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor ToTColor(const QColor& c) {
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

// Everything render() needs, measured once for one target.
struct ChartRenderer::Frame {
    ChartLayout layout;
    QFont titleFont, legendFont, bottomTitleFont, leftTitleFont, bottomLabelFont, leftLabelFont;
    struct TitleLine {
        QRectF box;
        QString text;
    };
    std::vector<TitleLine> titles;
    LegendLayout legend;
    TickSet x, y;
    bool textLabels = false; // bottom labels are the point texts of series 0
    double bottomLabelTop = 0, bottomTitleTop = 0, leftTitleCenterX = 0, leftLabelRight = 0;
    double uprightLabelLength = 0; // labels turned upright are cut to this length
};

ChartRenderer::Frame ChartRenderer::computeFrame(const QRectF& target,
                                                 const QPaintDevice* device) const {
    const ChartModel& m = model_ ? *model_ : EmptyModel();
    Frame f;
    f.titleFont = FontOfSize(m.Left.LabelSize + 1);
    f.legendFont = FontOfSize(m.Left.LabelSize);
    f.bottomTitleFont = FontOfSize(m.Bottom.TitleSize);
    f.leftTitleFont = FontOfSize(m.Left.TitleSize);
    f.bottomLabelFont = FontOfSize(m.Bottom.LabelSize);
    f.leftLabelFont = FontOfSize(m.Left.LabelSize);
    const QFontMetricsF titleFm = MetricsOf(f.titleFont, device);
    const QFontMetricsF bottomTitleFm = MetricsOf(f.bottomTitleFont, device);
    const QFontMetricsF leftTitleFm = MetricsOf(f.leftTitleFont, device);
    const QFontMetricsF bottomLabelFm = MetricsOf(f.bottomLabelFont, device);
    const QFontMetricsF leftLabelFm = MetricsOf(f.leftLabelFont, device);

    // Title lines, centred at the top; a line wider than the target wraps.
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

    top += leftLabelFm.height() / 2; // room for the half of the topmost left label

    // Bottom: labels (upright or turned), then the title.
    f.textLabels = m.Bottom.LabelsFromSeries0 && !m.Series.empty();
    const bool upright = m.Bottom.LabelAngle == 90;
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

    // Left: the ticks depend on the plot height, the plot's left edge on the
    // widest of their labels.
    const auto [yMin, yMax] = EffectiveRange(m, false);
    const double plotHeight = std::max(1.0, bottom - top);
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

    // Legend at the right, beside the plot and below the title: every shown
    // series has its entry, in as many columns as the share of the width
    // allows (it scrolls beyond).
    double legendLeft = target.right() - Margin;
    if (m.ShowLegend) {
        std::vector<LegendItem> items;
        for (std::size_t s = 0; s < m.Series.size(); ++s)
            if (m.Series[s].Active && m.Series[s].ShowInLegend)
                items.push_back({int(s), FromCp1252(m.Series[s].Title)});
        const QRectF bounds(QPointF(target.left() + Margin, top - leftLabelFm.height() / 2),
                            QPointF(target.right() - Margin, target.bottom() - Margin));
        f.legend = LayoutLegend(items, f.legendFont, device, bounds,
                                target.width() * MaxLegendShare, legendFirst_);
        if (!f.legend.entries.empty()) legendLeft = f.legend.area.left() - LegendGap;
    }

    // Right: room for half of the last bottom label.
    const auto [xMin, xMax] = EffectiveRange(m, true);
    const double rightRoom = upright || f.textLabels
                                 ? bottomLabelFm.height() / 2
                                 : bottomLabelFm.horizontalAdvance(FormatLabel(xMax, m.Bottom)) / 2;
    const double right = legendLeft - std::max(rightRoom, Margin);
    const double plotWidth = std::max(1.0, right - left);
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
    f.bottomLabelTop = bottom + MajorTickLength + LabelGap;

    ChartLayout& l = f.layout;
    l.plotArea = QRectF(QPointF(left, top), QPointF(left + plotWidth, top + plotHeight));
    l.xMin = xMin;
    l.xMax = xMax;
    l.yMin = yMin;
    l.yMax = yMax;
    l.x.b = plotWidth / (xMax - xMin);
    l.x.a = left - l.x.b * xMin;
    l.y.b = -plotHeight / (yMax - yMin);
    l.y.a = l.plotArea.bottom() - l.y.b * yMin;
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

    // Title.
    painter.setPen(penColor);
    painter.setFont(f.titleFont);
    for (const auto& t : f.titles)
        painter.drawText(t.box, TitleFlags, t.text);

    // Legend.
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

    if (beforeAxes_) {
        painter.save();
        painter.setClipRect(area);
        beforeAxes_(painter, l);
        painter.restore();
    }

    // Grids.
    painter.save();
    painter.setClipRect(area);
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

    if (seriesInstead)
        (*seriesInstead)(painter, l);
    else
        paintSeries(painter, l, callerClips);
    painter.restore();

    // Axes: the frame of the plot area, ticks, labels and titles.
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
    // Axis titles are centred on their side of the plot and never clipped: a
    // title longer than its side reaches beyond it.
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
    painter.restore();
    return l;
}

double ChartRenderer::distanceToSeries(const ChartLayout& l, const QPointF& pos, int series) const {
    constexpr double none = std::numeric_limits<double>::infinity();
    if (!model_ || series < 0 || series >= int(model_->Series.size())) return none;
    const ChartSeries& s = model_->Series[std::size_t(series)];
    if (!s.Active) return none;
    double best = none;
    bool havePrevious = false;
    QPointF previous;
    for (const XYCoord& p : s.Points) {
        if (!Finite(p)) continue;
        const QPointF c(l.x.toPixel(p.X), l.y.toPixel(p.Y));
        const QPointF from = havePrevious && s.DrawLine ? previous : c;
        best = std::min(best, PointSegmentDistance(pos, from, c));
        previous = c;
        havePrevious = true;
    }
    return best;
}

int ChartRenderer::seriesAt(const ChartLayout& l, const QPointF& pos, double tolerance) const {
    if (!model_ || !l.plotArea.contains(pos)) return -1;
    int best = -1;
    double bestDistance = tolerance;
    for (int s = 0; s < int(model_->Series.size()); ++s) {
        const double d = distanceToSeries(l, pos, s);
        if (d <= bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace gbx
