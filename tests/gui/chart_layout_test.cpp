// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the chart lays itself out: the same on every paint device at the same
// size, a legend with an entry for every shown series beside a plot area that
// keeps the larger part of the chart, and axis titles that are never clipped.
#include "chart/chart_export.h"
#include "chart/chart_widget.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <QtTest>

using namespace gbx;

namespace {

// A chart of n series over 400..900 x 0..12, like a plot of n equilibria.
ChartModel ModelOf(int n, bool legend = true) {
    ChartModel m;
    m.Bottom.Minimum = 400;
    m.Bottom.Maximum = 900;
    m.Left.Minimum = 0;
    m.Left.Maximum = 12;
    m.Bottom.Title = "T(\xB0"
                     "C)";
    m.Left.Title = "P(kbar)";
    m.TitleLines = {"RS-01.P1"};
    m.ShowLegend = legend;
    for (int i = 0; i < n; ++i) {
        ChartSeries s;
        s.Title =
            std::to_string(i + 1) + ". 2Grt+Qz=3Ky+Sil" + std::string(std::size_t(i % 4), 'x');
        s.Color = TColor(0x101010 * (i % 15));
        s.Points = {{400.0 + i, 1.0}, {800.0, 11.0 - i % 10}};
        m.Series.push_back(std::move(s));
    }
    return m;
}

const QRectF MainChart(0, 0, 597, 420); // the chart of the main window at its default size

ChartPaint PaintOf(const ChartRenderer& r) {
    return [&r](QPainter& p, const QRectF& target) { r.render(p, target); };
}

} // namespace

class ChartLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void everyDeviceLaysOutAlike();
    void svgLooksLikeTheBitmap();
    void legendListsEveryShownSeries_data();
    void legendListsEveryShownSeries();
    void overflowingLegendSaysHowManyMoreAndScrolls();
    void axisTitlesAreNeverClipped();
    void titleShowsFileNamesAsTheSystemGivesThem();
};

// The chart title lists file names, which are the system's (UTF-8), not text
// of the files (Windows-1252): "Probe 5 \u00fc.P1" is not shown as "Probe 5 \u00c3\u00bc.P1".
void ChartLayoutTest::titleShowsFileNamesAsTheSystemGivesThem() {
    ChartModel m = ModelOf(1);
    m.TitleLines = {"Probe 5 \u00fc.P1"};
    ChartRenderer r;
    r.setModel(&m);
    const QString text = QString::fromUtf8(ChartSvg(PaintOf(r), QSize(600, 400)));
    QVERIFY(text.contains(QString::fromUtf8("Probe 5 \u00fc.P1")));
    QVERIFY(!text.contains(QString::fromUtf8("\u00c3\u00bc")));
}

// Screen, image, SVG and PDF measure a point differently; the chart must come
// out the same on all of them at the same size.
void ChartLayoutTest::everyDeviceLaysOutAlike() {
    const ChartModel m = ModelOf(12);
    ChartRenderer r;
    r.setModel(&m);
    QImage image96(597, 420, QImage::Format_ARGB32);
    QImage image72(597, 420, QImage::Format_ARGB32);
    image72.setDotsPerMeterX(2835);
    image72.setDotsPerMeterY(2835);
    QSvgGenerator svg; // 72 dots per inch unless told otherwise
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(597, 420));
    QBuffer pdfBuffer;
    pdfBuffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBuffer);
    pdf.setResolution(300);

    const ChartLayout screen = r.layoutFor(MainChart);
    const auto screenLegend = r.legendFor(MainChart);
    for (const QPaintDevice* device :
         std::initializer_list<const QPaintDevice*>{&image96, &image72, &svg, &pdf}) {
        const ChartLayout l = r.layoutFor(MainChart, device);
        QVERIFY2(std::abs(l.plotArea.left() - screen.plotArea.left()) <= 1 &&
                     std::abs(l.plotArea.right() - screen.plotArea.right()) <= 1 &&
                     std::abs(l.plotArea.top() - screen.plotArea.top()) <= 1 &&
                     std::abs(l.plotArea.bottom() - screen.plotArea.bottom()) <= 1,
                 qPrintable(QString("dpi %1: plot area differs").arg(device->logicalDpiY())));
        const auto legend = r.legendFor(MainChart, device);
        QCOMPARE(legend.shown, screenLegend.shown);
        QVERIFY(std::abs(legend.area.width() - screenLegend.area.width()) <= 2);
    }
}

// The SVG that Copy and --render write, drawn again into an image, matches
// their bitmap: the same labels at the same places, text of the same size.
void ChartLayoutTest::svgLooksLikeTheBitmap() {
    const ChartModel m = ModelOf(6);
    ChartRenderer r;
    r.setModel(&m);
    const QSize size(597, 420);
    const QImage direct = ChartBitmap(PaintOf(r), size);
    QSvgRenderer svgRenderer(ChartSvg(PaintOf(r), size));
    QImage again(size, QImage::Format_ARGB32);
    again.fill(Qt::white);
    {
        QPainter p(&again);
        svgRenderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // Ink per row and per column: text and lines in the same places give the
    // same profiles, up to anti-aliasing.
    auto profiles = [&](const QImage& img) {
        std::vector<int> rows(std::size_t(size.height())), cols(std::size_t(size.width()));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++rows[std::size_t(y)], ++cols[std::size_t(x)];
        return std::pair(rows, cols);
    };
    const auto [rowsA, colsA] = profiles(direct);
    const auto [rowsB, colsB] = profiles(again);
    int rowDiff = 0, colDiff = 0, ink = 0;
    for (std::size_t y = 0; y < rowsA.size(); ++y)
        rowDiff += std::abs(rowsA[y] - rowsB[y]), ink += rowsA[y];
    for (std::size_t x = 0; x < colsA.size(); ++x)
        colDiff += std::abs(colsA[x] - colsB[x]);
    QVERIFY(ink > 1000);
    QVERIFY2(
        rowDiff < ink / 4 && colDiff < ink / 4,
        qPrintable(
            QString("ink %1, row diff %2, column diff %3").arg(ink).arg(rowDiff).arg(colDiff)));
}

void ChartLayoutTest::legendListsEveryShownSeries_data() {
    QTest::addColumn<int>("series");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("18 at the default size") << 18 << MainChart.size();
    QTest::newRow("26 at the default size") << 26 << MainChart.size();
    QTest::newRow("60 in a large window") << 60 << QSizeF(1400, 900);
}

// Every shown series has its entry, and the legend takes the smaller part of
// the chart; hidden series have none.
void ChartLayoutTest::legendListsEveryShownSeries() {
    QFETCH(int, series);
    QFETCH(QSizeF, size);
    ChartModel m = ModelOf(series);
    m.Series[2].Active = false;
    ChartRenderer r;
    r.setModel(&m);
    const QRectF target(QPointF(0, 0), size);
    const auto legend = r.legendFor(target);
    QCOMPARE(legend.count, series - 1);
    QCOMPARE(legend.shown, series - 1);
    QCOMPARE(int(legend.texts.size()), series - 1);
    QVERIFY(legend.texts[0].startsWith("1. 2Grt"));
    QVERIFY(legend.texts[2].startsWith("4. 2Grt"));
    QVERIFY(legend.area.width() <= 0.4 * size.width());
    const ChartLayout l = r.layoutFor(target);
    QVERIFY(l.plotArea.width() >= 0.5 * size.width());
    QVERIFY(l.plotArea.height() >= 0.5 * size.height());
    QVERIFY(legend.area.left() > l.plotArea.right());
}

// More entries than the legend can hold: it shows what fits, says how many
// more there are, and the wheel over it brings the others into view.
void ChartLayoutTest::overflowingLegendSaysHowManyMoreAndScrolls() {
    const ChartModel m = ModelOf(200);
    ChartWidget w;
    w.setModel(&m);
    w.resize(597, 420);
    const QRectF target(w.rect());
    const ChartLayout layout = w.layoutFor(target);
    ChartRenderer r;
    r.setModel(&m);
    const auto view = r.legendFor(target, &w);
    QVERIFY(view.shown < 200);
    QCOMPARE(view.first, 0);
    QCOMPARE(view.texts.back(), QString("\u25BC %1 more").arg(200 - view.shown));
    QVERIFY(view.area.width() <= 0.4 * 597);

    // Every turn of the wheel shows at once: the kept picture is drawn anew.
    const QImage before = w.grab().toImage();
    const int draws = w.contentDrawCount();
    QWheelEvent down(view.area.center(), w.mapToGlobal(view.area.center()), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &down);
    QVERIFY(w.legend().first > 0);
    const QImage turned = w.grab().toImage();
    QCOMPARE(w.contentDrawCount(), draws + 1);
    QVERIFY(turned != before);
    QApplication::sendEvent(&w, &down);
    QVERIFY(w.grab().toImage() != turned);
    QCOMPARE(w.contentDrawCount(), draws + 2);
    QCOMPARE(w.layoutFor(target).plotArea, layout.plotArea);
    r.setLegendFirst(view.shown / 2);
    const auto scrolled = r.legendFor(target, &w);
    QCOMPARE(scrolled.first, view.shown / 2);
    QCOMPARE(scrolled.texts.front(), QString("\u25B2 %1 more").arg(view.shown / 2));

    r.setLegendFirst(1000); // beyond the end: the last entries fill the legend
    const auto end = r.legendFor(target, &w);
    QCOMPARE(end.first + end.shown, 200);
    QVERIFY(end.texts.back().startsWith("200. "));
}

// A left title longer than the plot is high reaches beyond the plot instead of
// being cut ("lole fractio"), as in a small compositions chart whose upright
// file labels leave the plot little height.
void ChartLayoutTest::axisTitlesAreNeverClipped() {
    ChartModel m = ModelOf(0, false);
    m.TitleLines.clear();
    m.Left.Title = "Mole fraction";
    m.Left.TitleSize = 12;
    m.Bottom.LabelsFromSeries0 = true;
    m.Bottom.LabelAngle = 90;
    ChartSeries files;
    files.ShowInLegend = false;
    files.Points = {{400, 0}, {900, 0}};
    files.PointTexts = {"A-LONG-SAMPLE-NAME.CMP", "ANOTHER-ONE.CMP"};
    m.Series.push_back(files);
    ChartRenderer r;
    r.setModel(&m);
    const QSize size(400, 170);
    QFont font; // 12 points at the screen's resolution, in pixels
    font.setPixelSize(qRound(12 * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72));
    const double length = QFontMetricsF(font).horizontalAdvance(QString("Mole fraction"));
    const ChartLayout layout = r.layoutFor(QRectF(QPointF(0, 0), QSizeF(size)));
    QVERIFY(layout.plotArea.height() < length); // the case in question

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        r.render(p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // The title stands in the leftmost band of the chart, turned upright.
    int top = size.height(), bottom = -1;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < 22; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY2(bottom - top >= 0.85 * length,
             qPrintable(QString("title drawn over %1 of %2 pixels").arg(bottom - top).arg(length)));
}

QTEST_MAIN(ChartLayoutTest)
#include "chart_layout_test.moc"
