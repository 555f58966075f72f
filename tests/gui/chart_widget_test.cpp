// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart widget: value<->pixel maps, the click test, painting into an image
// and an SVG, the node symbols, and the mouse signals.
#include "chart/chart_widget.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgGenerator>
#include <QtTest>

#include <cmath>

using namespace gbx;

namespace {

// The pen width of 3 lets a single pixel sampled at the rounded mapped position fall inside the
// stroke. active set to false makes the series hidden from painting and from the click test.
ChartSeries Line(TColor color, std::vector<XYCoord> points, bool active = true) {
    ChartSeries s;
    s.Color = color;
    s.PenWidth = 3;
    s.Active = active;
    s.Points = std::move(points);
    return s;
}

// Fixed axes 0..10 both ways.
ChartModel FixedModel() {
    // Tests that want automatic axes switch Automatic on themselves. The 0..10 range keeps the
    // expected values in the checks easy to work out.
    ChartModel m;
    m.Bottom.Minimum = m.Left.Minimum = 0;
    m.Bottom.Maximum = m.Left.Maximum = 10;
    // The literal is split after the escape so that the hex escape does not take the following "C"
    // as another hex digit.
    m.Bottom.Title = "T(\xB0"
                     "C)";
    m.Left.Title = "P(kbar)";
    m.TitleLines = {"A.P1"};
    return m;
}

// The image is filled black first, so any pixel the widget leaves unpainted stays black and cannot
// pass for the white background the checks expect. The layout is then computed for the same
// rectangle, so callers can map values to pixels of this very image.
QImage Render(const ChartWidget& w, QSize size, ChartLayout& layout) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The size of the target rectangle passed here, not the widget's own size, decides the layout
    // of the picture.
    w.render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting is ended before the image is returned, so every stroke is in the image when it is
    // copied out.
    painter.end();
    layout = w.layoutFor(QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace

// QTEST_MAIN runs each private slot as one test. A slot ending in _data supplies the rows that the
// slot of the same name without the suffix fetches.
class ChartWidgetTest : public QObject {
    Q_OBJECT
  private slots:
    void valuePixelRoundTrip_data();
    void valuePixelRoundTrip();
    void automaticAxesCoverTheData();
    void hitTestPicksNearestVisibleSeries_data();
    void hitTestPicksNearestVisibleSeries();
    void renderedCurveHasItsColour();
    void nodeSymbolsAreDrawn_data();
    void nodeSymbolsAreDrawn();
    void svgHoldsThePaths();
    void clickAndMoveSignals();
    void rightDragPansTheBottomAxis();
    void rectangleDragZooms_data();
    void rectangleDragZooms();
    void wheelZoomsAroundThePointer();
    void rightDragPansBothAxesWhenZoomable();
    void resetIsAskedForByDoubleClickAndUpperLeftDrag();
    void panAndWheelMoveThePictureUntilTheHandRests();
};

void ChartWidgetTest::valuePixelRoundTrip_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("corner") << QSize(800, 600) << 0.0 << 0.0;
    QTest::newRow("inside") << QSize(800, 600) << 3.7 << 8.25;
    QTest::newRow("outside") << QSize(300, 200) << -4.0 << 12.5;
    QTest::newRow("large") << QSize(4000, 3000) << 9.999 << 0.001;
}

// The rows cover a corner, an inside point, a point outside the axis range and a large target. In
// each case value to pixel and back must return the input within 1e-9.
void ChartWidgetTest::valuePixelRoundTrip() {
    QFETCH(QSize, size);
    QFETCH(double, x);
    QFETCH(double, y);
    ChartModel m = FixedModel();
    ChartWidget w;
    w.setModel(&m);
    const ChartLayout l = w.layoutFor(QRectF(QPointF(0, 0), QSizeF(size)));
    QVERIFY(std::abs(l.x.toValue(l.x.toPixel(x)) - x) < 1e-9);
    QVERIFY(std::abs(l.y.toValue(l.y.toPixel(y)) - y) < 1e-9);
    // The axis ends sit on the plot area's edges; up is up.
    QVERIFY(std::abs(l.x.toPixel(0) - l.plotArea.left()) < 1e-9);
    QVERIFY(std::abs(l.x.toPixel(10) - l.plotArea.right()) < 1e-9);
    QVERIFY(std::abs(l.y.toPixel(0) - l.plotArea.bottom()) < 1e-9);
    QVERIFY(std::abs(l.y.toPixel(10) - l.plotArea.top()) < 1e-9);
    // The plot area must lie wholly inside the target, even at 300 by 200, where titles and labels
    // take a larger share.
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(l.plotArea));
}

void ChartWidgetTest::automaticAxesCoverTheData() {
    ChartModel m = FixedModel();
    m.Bottom.Automatic = m.Left.Automatic = true;
    // The hidden series spans -5000..5000 by -100..100. The bounds checked below show that
    // automatic axes ignore inactive series.
    m.Series = {Line(0x0000FF, {{612, 2.5}, {887, 9.1}}),
                Line(0x00FF00, {{-5000, -100}, {5000, 100}}, false)};
    ChartWidget w;
    w.setModel(&m);
    const ChartLayout l = w.layoutFor(QRectF(0, 0, 800, 600));
    // xMin must fall in (500, 612]: the axis covers the visible data with a small margin and is
    // not stretched out to the hidden series at -5000.
    QVERIFY(l.xMin <= 612 && l.xMin > 500);
    QVERIFY(l.xMax >= 887 && l.xMax < 1000);
    QVERIFY(l.yMin <= 2.5 && l.yMin > 1);
    QVERIFY(l.yMax >= 9.1 && l.yMax < 11);
}

// The tolerance bounds the same distance that distanceToSeries returns, which is measured from a
// pixel position.
void ChartWidgetTest::hitTestPicksNearestVisibleSeries_data() {
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("expected");
    // Series 0 at y = 5, series 1 at y = 6, series 2 (hidden) at y = 5.2.
    QTest::newRow("on series 0") << 5.0 << 4.0 << 0;
    // The hidden series 2 lies exactly under the pointer but is skipped. Series 0 is then 0.2
    // units away and series 1 is 0.8, so series 0 wins.
    QTest::newRow("nearer to 0, hidden one nearest") << 5.2 << 100.0 << 0;
    QTest::newRow("on series 1") << 6.0 << 4.0 << 1;
    // At y = 5.7, series 1 is 0.3 units away and series 0 is 0.7, so series 1 wins.
    QTest::newRow("nearer to 1") << 5.7 << 100.0 << 1;
    // The nearest visible series is 2 units away at y = 8, which is beyond a tolerance of 4, so
    // the result is -1.
    QTest::newRow("too far") << 8.0 << 4.0 << -1;
}

void ChartWidgetTest::hitTestPicksNearestVisibleSeries() {
    QFETCH(double, y);
    QFETCH(double, tolerance);
    QFETCH(int, expected);
    ChartModel m = FixedModel();
    // Series 1 folds back on itself: the click test follows the drawn segments.
    m.Series = {Line(0xFF0000, {{1, 5}, {9, 5}}), Line(0x00FF00, {{1, 6}, {9, 6}, {2, 6}}),
                Line(0x0000FF, {{1, 5.2}, {9, 5.2}}, false)};
    ChartWidget w;
    // layout() takes no rectangle, so the size set here is what the pixel positions below are
    // computed against.
    w.resize(800, 600);
    w.setModel(&m);
    const ChartLayout l = w.layout();
    // x = 4 lies under both the outgoing segment 1..9 and the returning segment 9..2 of series 1.
    const QPointF pos(l.x.toPixel(4), l.y.toPixel(y));
    QCOMPARE(w.seriesAt(pos, tolerance), expected);
    // A hidden series has an infinite distance, so no tolerance can select it.
    QVERIFY(std::isinf(w.distanceToSeries(pos, 2)));
    QVERIFY(std::abs(w.distanceToSeries(QPointF(l.x.toPixel(4), l.y.toPixel(5)), 0)) < 1e-9);
}

void ChartWidgetTest::renderedCurveHasItsColour() {
    ChartModel m = FixedModel();
    m.FillColor = 0xFFFFFF;
    m.ShowLegend = true;
    m.Series = {Line(0x0000FF /* red */, {{1, 5}, {9, 5}}),
                Line(0xFF0000 /* blue */, {{1, 3}, {9, 3}}, false)};
    ChartWidget w;
    w.setModel(&m);
    ChartLayout l;
    const QImage image = Render(w, QSize(640, 480), l);
    // This samples the pixel nearest the curve's centre line at x = 5. The stroke must come out
    // exactly Qt::red there, with no blending.
    const QPoint onCurve(int(std::lround(l.x.toPixel(5))), int(std::lround(l.y.toPixel(5))));
    QCOMPARE(image.pixelColor(onCurve), QColor(Qt::red));
    const QPoint onHidden(int(std::lround(l.x.toPixel(5))), int(std::lround(l.y.toPixel(3))));
    // The hidden series leaves the FillColor, white, showing where it would have been drawn.
    QCOMPARE(image.pixelColor(onHidden), QColor(Qt::white));
    // Outside the plot area the curve is clipped.
    m.Series[0].Points = {{-5, 5}, {15, 5}};
    const QImage clipped = Render(w, QSize(640, 480), l);
    // This pixel is six pixels right of the plot area's edge on the curve's row. The extended
    // points -5..15 would reach it if the curve were not clipped.
    const QPoint outside(int(std::lround(l.plotArea.right())) + 6, onCurve.y());
    QVERIFY(clipped.pixelColor(outside) != QColor(Qt::red));
}

void ChartWidgetTest::nodeSymbolsAreDrawn_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("outline");
    // Each label names the row that passes its index s, and the test casts s to PointerStyle.
    const char* names[] = {"Circle",    "Cross",   "DiagCross", "Triangle", "DownTriangle",
                           "Rectangle", "Diamond", "Star",      "SmallDot"};
    for (int s = 0; s < 9; ++s) {
        QTest::newRow((std::string(names[s]) + " outline").c_str()) << s << true;
        QTest::newRow((std::string(names[s]) + " plain").c_str()) << s << false;
    }
}

void ChartWidgetTest::nodeSymbolsAreDrawn() {
    QFETCH(int, style);
    QFETCH(bool, outline);
    ChartModel m = FixedModel();
    // A single point with DrawLine off leaves the symbol as the only green ink on the chart.
    ChartSeries s = Line(0x00A000, {{5, 5}});
    s.DrawLine = false;
    s.PointerVisible = true;
    s.OutlineVisible = outline;
    s.Pointer = PointerStyle(style);
    m.Series = {s};
    ChartWidget w;
    w.setModel(&m);
    ChartLayout l;
    const QImage image = Render(w, QSize(400, 300), l);
    const QPointF c(l.x.toPixel(5), l.y.toPixel(5));
    // This counts mostly-green pixels in an 11 by 11 box around the point. A bar of three lets
    // thin symbols such as the cross or the small dot pass, with or without an outline.
    int coloured = 0;
    for (int dx = -5; dx <= 5; ++dx)
        for (int dy = -5; dy <= 5; ++dy) {
            const QColor p = image.pixelColor(int(c.x()) + dx, int(c.y()) + dy);
            if (p.green() > 100 && p.red() < 100 && p.blue() < 100) ++coloured;
        }
    QVERIFY2(coloured >= 3, qPrintable(QString("only %1 pixels").arg(coloured)));
    // Hidden symbols draw nothing.
    m.Series[0].PointerVisible = false;
    const QImage none = Render(w, QSize(400, 300), l);
    // Only the centre pixel is checked. Without a FillColor set, the chart's background there is
    // expected to be white.
    QCOMPARE(none.pixelColor(int(c.x()), int(c.y())), QColor(Qt::white));
}

void ChartWidgetTest::svgHoldsThePaths() {
    ChartModel m = FixedModel();
    m.Series = {Line(0x0000FF, {{1, 1}, {5, 8}, {9, 2}})};
    ChartWidget w;
    w.setModel(&m);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(600, 400));
    // The viewBox equals the size, so one SVG user unit is one pixel of the render target.
    svg.setViewBox(QRectF(0, 0, 600, 400));
    QPainter painter(&svg);
    w.render(painter, QRectF(0, 0, 600, 400));
    painter.end();
    const QByteArray text = buffer.data();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("<path") || text.contains("<polyline"));
    // TColor 0x0000FF is written as #ff0000: its bytes are in the reverse order of an SVG hex
    // colour.
    QVERIFY(text.contains("#ff0000"));
    // The left axis title must reach the SVG as searchable text.
    QVERIFY(text.contains("P(kbar)"));
}

void ChartWidgetTest::clickAndMoveSignals() {
    ChartModel m = FixedModel();
    m.Series = {Line(0x0000FF, {{1, 5}, {9, 5}}), Line(0xFF0000, {{5, 1}, {5, 9}})};
    ChartWidget w;
    w.resize(800, 600);
    w.setModel(&m);
    // Mouse events from QTest need a shown, exposed window, so the layout is read only after
    // exposure.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const ChartLayout l = w.layout();
    QSignalSpy clicked(&w, &ChartWidget::seriesClicked);
    QSignalSpy moved(&w, &ChartWidget::mouseMoved);
    // The point (5, 2) lies on the vertical series 1 and 3 units below series 0, so the click must
    // pick series 1.
    const QPoint onSecond(int(std::lround(l.x.toPixel(5))), int(std::lround(l.y.toPixel(2))));
    QTest::mouseClick(&w, Qt::LeftButton, {}, onSecond);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    // The point (2, 8) is 3 units from both series, too far for the click test.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(int(l.x.toPixel(2)), int(l.y.toPixel(8))));
    QCOMPARE(clicked.count(), 1); // nothing there

    QTest::mouseMove(&w, onSecond);
    // QTRY_VERIFY keeps processing events until the signal has been seen or its timeout runs out.
    QTRY_VERIFY(!moved.isEmpty());
    const auto args = moved.takeLast();
    // The first two arguments are the values under the pointer, within 0.05 of (5, 2). The third
    // must be true at this point.
    QVERIFY(std::abs(args.at(0).toDouble() - 5) < 0.05);
    QVERIFY(std::abs(args.at(1).toDouble() - 2) < 0.05);
    QVERIFY(args.at(2).toBool());
}

void ChartWidgetTest::rightDragPansTheBottomAxis() {
    ChartModel m = FixedModel();
    m.Bottom.Automatic = true;
    m.Series = {Line(0x0000FF, {{0, 5}, {10, 5}})};
    ChartWidget w;
    w.resize(800, 600);
    w.setModel(&m);
    w.setHorizontalPanning(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const ChartLayout before = w.layout();
    QSignalSpy panned(&w, &ChartWidget::bottomAxisPanned);
    const QPoint start(400, 300);
    const QPoint end(400 + int(std::lround(before.x.b * 2)), 300); // two units right
    QTest::mousePress(&w, Qt::RightButton, {}, start);
    // The move is built by hand so that it carries RightButton as held in its buttons; the button
    // that changed is NoButton, as for any move.
    QMouseEvent move(QEvent::MouseMove, QPointF(end), w.mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QTest::mouseRelease(&w, Qt::RightButton, {}, end);
    QVERIFY(!panned.isEmpty());
    QVERIFY(!m.Bottom.Automatic);
    // Dragging two units right shifts both ends of the range two units down, and the pan turns
    // Automatic off so the new range is kept.
    QVERIFY(std::abs(m.Bottom.Minimum - (before.xMin - 2)) < 0.02);
    QVERIFY(std::abs(m.Bottom.Maximum - (before.xMax - 2)) < 0.02);
    // Without panning the axis stays.
    m.Bottom.Automatic = true;
    w.setHorizontalPanning(false);
    QTest::mousePress(&w, Qt::RightButton, {}, start);
    QApplication::sendEvent(&w, &move);
    QVERIFY(m.Bottom.Automatic);
}

namespace {

// A drag with one button held: press, one move, release.
void DragWith(QWidget& w, Qt::MouseButton button, QPoint from, QPoint to) {
    // This is the same press, hand-built move with the button held, and release that the pan test
    // uses.
    QTest::mousePress(&w, button, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w.mapToGlobal(QPointF(to)), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QTest::mouseRelease(&w, button, {}, to);
}

// Mapped pixels are rounded to whole pixels, which is why the checks allow a few hundredths of a
// unit.
QPoint At(const ChartLayout& l, double x, double y) {
    return QPoint(int(std::lround(l.x.toPixel(x))), int(std::lround(l.y.toPixel(y))));
}

// A zoomable widget over a fixed 0..10 model with one horizontal curve at y = 5.
struct Zoomable {
    // Members are built in declaration order, so m exists before w is given a pointer to it, and w
    // is destroyed before m.
    ChartModel m = FixedModel();
    ChartWidget w;
    Zoomable() {
        m.Series = {Line(0x0000FF, {{0, 5}, {10, 5}})};
        w.resize(800, 600);
        w.setModel(&m);
        // Zooming enables the left-drag zoom, wheel zoom, two-axis right-drag pan and reset
        // requests tested below.
        w.setZoomable(true);
        w.show();
    }
};

bool Near(double a, double b, double tolerance) {
    return std::abs(a - b) < tolerance;
}

} // namespace

void ChartWidgetTest::rectangleDragZooms_data() {
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    // Any direction but the upper left zooms into the rectangle; a press on a
    // curve starts a drag like any other.
    QTest::newRow("to the lower right") << QPointF(2, 8) << QPointF(6, 4);
    QTest::newRow("to the lower left") << QPointF(6, 8) << QPointF(2, 4);
    QTest::newRow("to the upper right") << QPointF(2, 4) << QPointF(6, 8);
    QTest::newRow("starting on the curve") << QPointF(2, 5) << QPointF(6, 1);
}

void ChartWidgetTest::rectangleDragZooms() {
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    Zoomable z;
    QVERIFY(QTest::qWaitForWindowExposed(&z.w));
    // Bottom is made automatic before the drag, so the check below shows that a zoom turns it off.
    z.m.Bottom.Automatic = true;
    const ChartLayout l = z.w.layout();
    QSignalSpy changed(&z.w, &ChartWidget::axesChanged);
    QSignalSpy clicked(&z.w, &ChartWidget::seriesClicked);
    DragWith(z.w, Qt::LeftButton, At(l, from.x(), from.y()), At(l, to.x(), to.y()));
    // There is exactly one axesChanged and no seriesClicked, even for the row that starts on the
    // curve: a press that becomes a drag is not a click.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!z.m.Bottom.Automatic && !z.m.Left.Automatic);
    const double tol = 0.03; // a pixel or two
    // The drag corners are normalised. For example, the lower-left row from (6, 8) to (2, 4) gives
    // Bottom 2..6 and Left 4..8.
    QVERIFY(Near(z.m.Bottom.Minimum, std::min(from.x(), to.x()), tol));
    QVERIFY(Near(z.m.Bottom.Maximum, std::max(from.x(), to.x()), tol));
    QVERIFY(Near(z.m.Left.Minimum, std::min(from.y(), to.y()), tol));
    QVERIFY(Near(z.m.Left.Maximum, std::max(from.y(), to.y()), tol));
    // A click without a drag is still a click on the curve (where it is in view).
    const ChartLayout zoomed = z.w.layout();
    QTest::mouseClick(&z.w, Qt::LeftButton, {}, At(zoomed, z.m.Bottom.Minimum + 1, 5));
    // In the row starting on the curve, Left becomes 1..5, so y = 5 sits on the edge, and no click
    // is expected when the curve is out of view.
    const bool inView = z.m.Left.Minimum < 4.9 && z.m.Left.Maximum > 5.1;
    QCOMPARE(clicked.count(), inView ? 1 : 0);
}

void ChartWidgetTest::wheelZoomsAroundThePointer() {
    Zoomable z;
    QVERIFY(QTest::qWaitForWindowExposed(&z.w));
    const ChartLayout l = z.w.layout();
    QSignalSpy changed(&z.w, &ChartWidget::axesChanged);
    const QPointF pos = At(l, 2, 5);
    auto wheel = [&](int delta) {
        QWheelEvent e(pos, z.w.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&z.w, &e);
    };
    wheel(120); // one notch in: every distance from the pointer times 0.8
    QCOMPARE(changed.count(), 1);
    // With the pointer at x = 2, the left distance 2 becomes 1.6 and the right distance 8 becomes
    // 6.4, giving 0.4..8.4. On y the range becomes 1..9.
    QVERIFY(Near(z.m.Bottom.Minimum, 2 - 2 * 0.8, 0.02));
    QVERIFY(Near(z.m.Bottom.Maximum, 2 + 8 * 0.8, 0.02));
    QVERIFY(Near(z.m.Left.Minimum, 5 - 5 * 0.8, 0.02));
    QVERIFY(Near(z.m.Left.Maximum, 5 + 5 * 0.8, 0.02));
    wheel(-120); // and out again
    // Zooming out reverses the step, restoring 0..10 within 0.03.
    QVERIFY(Near(z.m.Bottom.Minimum, 0, 0.03));
    QVERIFY(Near(z.m.Bottom.Maximum, 10, 0.03));
    // No deeper than the smallest label step.
    z.m.Bottom.Increment = 1;
    for (int i = 0; i < 30; ++i)
        wheel(120);
    QVERIFY(z.m.Bottom.Maximum - z.m.Bottom.Minimum >= 1);
}

void ChartWidgetTest::rightDragPansBothAxesWhenZoomable() {
    Zoomable z;
    QVERIFY(QTest::qWaitForWindowExposed(&z.w));
    const ChartLayout l = z.w.layout();
    QSignalSpy changed(&z.w, &ChartWidget::axesChanged);
    // The ranges move against the drag: Bottom becomes -2..8. Moving the content one unit down
    // shows higher values, so Left becomes 1..11.
    DragWith(z.w, Qt::RightButton, At(l, 5, 5), At(l, 7, 4)); // two right, one down
    QVERIFY(!changed.isEmpty());
    QVERIFY(Near(z.m.Bottom.Minimum, -2, 0.03));
    QVERIFY(Near(z.m.Bottom.Maximum, 8, 0.03));
    QVERIFY(Near(z.m.Left.Minimum, 1, 0.03));
    QVERIFY(Near(z.m.Left.Maximum, 11, 0.03));
}

void ChartWidgetTest::resetIsAskedForByDoubleClickAndUpperLeftDrag() {
    Zoomable z;
    QVERIFY(QTest::qWaitForWindowExposed(&z.w));
    const ChartLayout l = z.w.layout();
    QSignalSpy reset(&z.w, &ChartWidget::zoomResetRequested);
    QSignalSpy changed(&z.w, &ChartWidget::axesChanged);
    // A drag from (6, 4) to (2, 8) goes toward the upper left, which asks for a reset instead of
    // zooming in.
    DragWith(z.w, Qt::LeftButton, At(l, 6, 4), At(l, 2, 8));
    QCOMPARE(reset.count(), 1);
    QTest::mouseDClick(&z.w, Qt::LeftButton, {}, At(l, 3, 3));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(changed.count(), 0); // the owner of the chart resets the axes
    // The exact comparison shows the axes were left untouched.
    QCOMPARE(z.m.Bottom.Minimum, 0.0);

    // Without zooming a left drag changes nothing.
    z.w.setZoomable(false);
    // With zooming off, neither this lower-right drag nor the double click emits anything.
    DragWith(z.w, Qt::LeftButton, At(l, 2, 8), At(l, 6, 4));
    QTest::mouseDClick(&z.w, Qt::LeftButton, {}, At(l, 3, 3));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(z.m.Bottom.Maximum, 10.0);
}

namespace {

// Whether the column x of the picture has the curve's red near row y.
bool RedNear(const QImage& image, int x, int y) {
    // Five rows around y are scanned to allow for rounding and stroke width. Red above 200 with
    // little blue matches the curve's colour.
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor c = image.pixelColor(x, y + dy);
        if (c.red() > 200 && c.blue() < 100) return true;
    }
    return false;
}

} // namespace

// While the hand pans or turns the wheel the curves are not drawn anew: the
// last picture moves with the axes (the curve where its values now are), and
// the chart is drawn sharp once the button is released or the wheel rests.
void ChartWidgetTest::panAndWheelMoveThePictureUntilTheHandRests() {
    Zoomable z;
    QVERIFY(QTest::qWaitForWindowExposed(&z.w));
    // repaint paints at once, so a picture is kept and the draw count starts from a drawn state.
    z.w.repaint();
    const int draws = z.w.contentDrawCount();
    const ChartLayout l = z.w.layout();
    const QPoint from = At(l, 5, 5), to = At(l, 5, 3); // the curve two units down
    QTest::mousePress(&z.w, Qt::RightButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), z.w.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&z.w, &move);
    QVERIFY(z.w.moving());
    const QImage moved = z.w.grab().toImage();
    // The draw count is unchanged during the pan: the grab shows the kept picture shifted, with
    // the curve now on the row of "to" and gone from the row of "from".
    QCOMPARE(z.w.contentDrawCount(), draws);
    QVERIFY(RedNear(moved, to.x(), to.y()));
    QVERIFY(!RedNear(moved, to.x(), from.y()));
    QTest::mouseRelease(&z.w, Qt::RightButton, {}, to);
    QVERIFY(!z.w.moving());
    const QImage sharp = z.w.grab().toImage();
    // Releasing the button draws the content once more.
    QCOMPARE(z.w.contentDrawCount(), draws + 1);
    QVERIFY(RedNear(sharp, to.x(), to.y()));

    QWheelEvent wheel(QPointF(to), z.w.mapToGlobal(QPointF(to)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&z.w, &wheel);
    QVERIFY(z.w.moving());
    // grab paints the widget, yet the count stays at draws + 1, so the kept picture was used
    // during the wheel.
    z.w.grab();
    QCOMPARE(z.w.contentDrawCount(), draws + 1);
    QTRY_VERIFY(!z.w.moving()); // after ChartWidget::SettleDelay
    z.w.grab();
    // After the wheel settles, the content is drawn exactly once more.
    QCOMPARE(z.w.contentDrawCount(), draws + 2);
}

// QTEST_MAIN provides main, creates the application object the widgets need and runs every slot.
// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ChartWidgetTest)
#include "chart_widget_test.moc"
