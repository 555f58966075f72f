// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Chart pictures: curves and ellipses drawn straight into image pixels
// (against QPainter's antialiased stroke, in bands and on several threads), the
// chart drawn that way against the chart drawn through the painter, and the
// PNG encoding.
#include "chart/chart_renderer.h"
#include "chart/ellipse_raster.h"
#include "chart/line_raster.h"
#include "chart/png_encoder.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtTest>

#include <cmath>
#include <random>

using namespace gbx;

Q_DECLARE_METATYPE(gbx::PixelEllipse)

namespace {

struct Polyline {
    QPolygonF points;
    double width;
    QRgb color;
    bool roundEnds;
};

QImage White(QSize size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(Qt::white);
    return image;
}

QImage Direct(const std::vector<Polyline>& lines, QSize size, const QRect& clip, int bandRows,
              int threads) {
    QImage image = White(size);
    LineBatch batch;
    for (const Polyline& p : lines)
        batch.add(p.points.constData(), int(p.points.size()), p.width, p.color, p.roundEnds);
    batch.draw(image, clip, bandRows, threads);
    return image;
}

QImage Painted(const std::vector<Polyline>& lines, QSize size) {
    QImage image = White(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Polyline& p : lines) {
        QPen pen(QColor::fromRgb(p.color), p.width);
        pen.setCapStyle(p.roundEnds ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(p.points);
    }
    return image;
}

// How far each pixel is from white, summed over the image (per channel).
double Ink(const QImage& image) {
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += 765 - qRed(p) - qGreen(p) - qBlue(p);
        }
    return ink;
}

// The largest difference of any channel of any pixel.
int LargestPixelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// The largest difference of the mean grey of any block of block x block
// pixels: a line drawn a few pixels away from where it belongs shows here,
// the antialiasing of its edges does not.
double LargestBlockDifference(const QImage& a, const QImage& b, int block) {
    double largest = 0;
    for (int by = 0; by + block <= a.height(); by += block)
        for (int bx = 0; bx + block <= a.width(); bx += block) {
            double sum = 0;
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x)
                    sum += qGray(a.pixel(x, y)) - qGray(b.pixel(x, y));
            largest = std::max(largest, std::abs(sum) / (block * block));
        }
    return largest;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT
  private slots:
    void linesMatchThePaintersStroke_data();
    void linesMatchThePaintersStroke();
    void laterLineCoversEarlierAndClipHolds();
    void overlappingSegmentsBlendOnce();
    void bandsAndThreadsGiveTheSamePicture_data();
    void bandsAndThreadsGiveTheSamePicture();
    void chartDrawnDirectlyMatchesThePainter_data();
    void chartDrawnDirectlyMatchesThePainter();
    void ellipsesMatchThePainter_data();
    void ellipsesMatchThePainter();
    void ellipsesInOrderWithinTheClipOnAnyThreads();
    void pngRoundTrip_data();
    void pngRoundTrip();
};

void PictureTest::linesMatchThePaintersStroke_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("roundEnds");
    QTest::addColumn<QPolygonF>("points");
    const QPolygonF zigzag{{10.3, 50.5}, {60.2, 12.7}, {61.0, 90.4}, {150.5, 20.1}, {190.2, 88.8}};
    const QPolygonF steep{{100.5, 5.2}, {103.7, 95.1}};
    const QPolygonF shallow{{5.2, 40.4}, {195.3, 47.9}};
    QTest::newRow("zigzag, 1 pixel") << 1.0 << false << zigzag;
    QTest::newRow("diagonal, 1 pixel") << 1.0 << false << QPolygonF{{10.3, 10.5}, {90.2, 90.7}};
    QTest::newRow("zigzag, 2 pixels") << 2.0 << false << zigzag;
    QTest::newRow("zigzag, 3 pixels, round ends") << 3.0 << true << zigzag;
    QTest::newRow("steep, 2 pixels") << 2.0 << false << steep;
    QTest::newRow("shallow, 1.5 pixels") << 1.5 << false << shallow;
    QTest::newRow("shallow, 6 pixels, round ends") << 6.0 << true << shallow;
}

// The same amount of ink in the same places as QPainter's antialiased pen.
void PictureTest::linesMatchThePaintersStroke() {
    QFETCH(double, width);
    QFETCH(bool, roundEnds);
    QFETCH(QPolygonF, points);
    const std::vector<Polyline> lines{{points, width, qRgb(0, 0, 0), roundEnds}};
    const QSize size(200, 100);
    const QImage direct = Direct(lines, size, QRect(QPoint(0, 0), size), 32, 1);
    const QImage painted = Painted(lines, size);
    const double ratio = Ink(direct) / Ink(painted);
    QVERIFY2(ratio > 0.9 && ratio < 1.1, qPrintable(QString::number(ratio)));
    QVERIFY2(LargestBlockDifference(direct, painted, 4) < 40,
             qPrintable(QString::number(LargestBlockDifference(direct, painted, 4))));
}

void PictureTest::laterLineCoversEarlierAndClipHolds() {
    // A red line and then a blue one across it, both running out of the clip.
    const std::vector<Polyline> lines{
        {QPolygonF{{-50, 50}, {250, 50}}, 3, qRgb(255, 0, 0), false},
        {QPolygonF{{100.5, -40}, {100.5, 140}}, 3, qRgb(0, 0, 255), false},
    };
    const QRect clip(20, 10, 160, 80);
    const QImage image = Direct(lines, QSize(200, 100), clip, 32, 1);
    QCOMPARE(image.pixel(100, 50), qRgb(0, 0, 255)); // the crossing
    QCOMPARE(image.pixel(60, 50), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(100, 30), qRgb(0, 0, 255));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!clip.contains(x, y))
                QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// Where the segments of one polyline overlap (at a sharp join), a pixel is
// blended once, as covered as by the segment that covers it most: the
// polyline is, pixel by pixel, the darker of its two segments drawn alone.
void PictureTest::overlappingSegmentsBlendOnce() {
    const QPointF a(20.3, 80.6), b(100.4, 20.2), c(40.7, 90.1);
    const QRgb grey = qRgb(100, 100, 100);
    const QSize size(120, 100);
    const QRect all(QPoint(0, 0), size);
    const QImage joined = Direct({{QPolygonF{a, b, c}, 4, grey, true}}, size, all, 32, 1);
    const QImage first = Direct({{QPolygonF{a, b}, 4, grey, true}}, size, all, 32, 1);
    const QImage second = Direct({{QPolygonF{b, c}, 4, grey, true}}, size, all, 32, 1);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(qGray(joined.pixel(x, y)),
                     std::min(qGray(first.pixel(x, y)), qGray(second.pixel(x, y))));
}

void PictureTest::bandsAndThreadsGiveTheSamePicture_data() {
    QTest::addColumn<int>("bandRows");
    QTest::addColumn<int>("threads");
    QTest::newRow("one-row bands, two threads") << 1 << 2;
    QTest::newRow("seven-row bands, two threads") << 7 << 2;
    QTest::newRow("default bands, every core") << 32 << 0;
    QTest::newRow("seven-row bands, one thread") << 7 << 1;
}

// Bands and strips of rows that cut through segments, joins and dots, and
// threads that take them in any order, leave no seam and change no pixel; the
// thin lines are QPainter's, also where they pass from strip to strip.
void PictureTest::bandsAndThreadsGiveTheSamePicture() {
    QFETCH(int, bandRows);
    QFETCH(int, threads);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-20, 320), y(-20, 620), step(-15, 15);
    std::vector<Polyline> lines;
    for (int i = 0; i < 300; ++i) {
        Polyline p{
            {}, 1 + i % 4 * 0.75, qRgb(i * 37 % 256, i * 91 % 256, i * 53 % 256), i % 3 == 0};
        QPointF at(x(random), y(random));
        const int nodes = i % 10 == 0 ? 1 : 2 + i % 30;
        for (int n = 0; n < nodes; ++n) {
            p.points.append(at);
            at += QPointF(step(random), step(random) * 3);
        }
        lines.push_back(p);
    }
    // Far outside the image, and straight down through every band.
    lines.push_back(
        {QPolygonF{{-1e12, 3e11}, {150, 100}, {1e12, -7e11}}, 2, qRgb(0, 90, 0), false});
    lines.push_back({QPolygonF{{150.25, -5}, {150.25, 605}}, 2.5, qRgb(90, 0, 0), false});
    lines.push_back({QPolygonF{{20.5, -5}, {40.2, 300}, {35.7, 605}}, 1, qRgb(0, 0, 90), false});
    const QSize size(300, 600);
    const QRect clip(5, 3, 290, 593);
    const QImage reference = Direct(lines, size, clip, 1000, 1);
    QCOMPARE(Direct(lines, size, clip, bandRows, threads), reference);
    QVERIFY(Ink(reference) > 0);

    std::vector<Polyline> thin;
    for (const Polyline& p : lines)
        if (p.width <= 1 && !p.roundEnds && p.points.size() > 1) thin.push_back(p);
    QVERIFY(thin.size() > 20);
    const QRect all(QPoint(0, 0), size);
    // (QPainter clips a line to the strip before it steps along it, which
    // moves its ends by a fraction of a pixel: a few levels of a channel.)
    const int largest =
        LargestPixelDifference(Direct(thin, size, all, bandRows, threads), Painted(thin, size));
    QVERIFY2(largest <= 6, qPrintable(QString::number(largest)));
}

void PictureTest::chartDrawnDirectlyMatchesThePainter_data() {
    QTest::addColumn<qreal>("pixelRatio");
    QTest::newRow("one pixel a point") << qreal(1);
    QTest::newRow("two pixels a point") << qreal(2);
}

// A chart drawn into an RGB32 image (curves straight into the pixels) and
// into an ARGB32 image (everything through QPainter) look alike, also where
// the painter scales.
void PictureTest::chartDrawnDirectlyMatchesThePainter() {
    QFETCH(qreal, pixelRatio);
    ChartModel m;
    m.Bottom.Minimum = m.Left.Minimum = 0;
    m.Bottom.Maximum = m.Left.Maximum = 10;
    for (int c = 0; c < 12; ++c) {
        ChartSeries s;
        s.Color = TColor(0x3010A0 + 0x101010 * c);
        s.PenWidth = 1 + c % 3;
        for (int n = 0; n <= 40; ++n)
            s.Points.push_back({n * 0.3, 0.5 + c * 0.7 + std::sin(n * 0.4 + c)});
        m.Series.push_back(s);
    }
    ChartRenderer renderer;
    renderer.setModel(&m);
    auto draw = [&](QImage::Format format) {
        QImage image = White(QSize(400, 300) * pixelRatio, format);
        image.setDevicePixelRatio(pixelRatio);
        QPainter painter(&image);
        renderer.render(painter, QRectF(0, 0, 400, 300));
        painter.end();
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage direct = draw(QImage::Format_RGB32);
    const QImage painted = draw(QImage::Format_ARGB32);
    QVERIFY(direct != painted); // the two paths were both taken
    const double ratio = Ink(direct) / Ink(painted);
    QVERIFY2(ratio > 0.9 && ratio < 1.1, qPrintable(QString::number(ratio)));
    QVERIFY2(LargestBlockDifference(direct, painted, 6) < 30,
             qPrintable(QString::number(LargestBlockDifference(direct, painted, 6))));
}

void PictureTest::ellipsesMatchThePainter_data() {
    QTest::addColumn<PixelEllipse>("e");
    auto ellipse = [](double cx, double cy, double rx, double ry, double pen, QRgb fill) {
        PixelEllipse e;
        e.CentreX = cx;
        e.CentreY = cy;
        e.RadiusX = rx;
        e.RadiusY = ry;
        e.PenWidth = pen;
        e.Outline = qRgb(0, 0, 0);
        e.Fill = fill;
        return e;
    };
    const QRgb white = qRgb(255, 255, 255), green = qRgb(0, 160, 60);
    // Outlines alone (a white fill) show where the ink of the outline goes.
    QTest::newRow("circle, outline") << ellipse(100.3, 50.6, 30, 30, 1, white);
    QTest::newRow("wide and flat, outline") << ellipse(100, 50, 90, 12, 1, white);
    QTest::newRow("tall, 2-pixel outline") << ellipse(100.5, 50.5, 14, 45, 2, white);
    QTest::newRow("small circle, outline") << ellipse(40.2, 30.7, 4, 4, 1, white);
    QTest::newRow("wide, filled") << ellipse(99.7, 49.2, 70, 30, 1, green);
    QTest::newRow("leaving the image, filled") << ellipse(150, 10, 60, 35, 1, green);
}

// The ink of the outline and the fill in the same places as QPainter's
// smoothed ellipse; the inside is the fill exactly.
void PictureTest::ellipsesMatchThePainter() {
    QFETCH(PixelEllipse, e);
    QVERIFY(DrawsEllipse(e));
    const QSize size(200, 100);
    QImage direct = White(size);
    EllipseBatch batch;
    batch.add(e);
    batch.draw(direct, direct.rect(), 1);
    QVERIFY(batch.empty());
    QImage painted = White(size);
    {
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor::fromRgb(e.Outline), e.PenWidth));
        painter.setBrush(QColor::fromRgb(e.Fill));
        painter.drawEllipse(QPointF(e.CentreX, e.CentreY), e.RadiusX, e.RadiusY);
    }
    if (e.Fill == qRgb(255, 255, 255)) {
        // The outline's ink is its length times its width (Ramanujan's
        // perimeter); QPainter's smoothing gives a thin outline less.
        const double a = e.RadiusX, b = e.RadiusY, h = (a - b) * (a - b) / ((a + b) * (a + b));
        const double perimeter = M_PI * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
        const double ratio = Ink(direct) / 765 / (perimeter * e.PenWidth);
        QVERIFY2(ratio > 0.97 && ratio < 1.03, qPrintable(QString::number(ratio)));
    } else {
        const double ratio = Ink(direct) / Ink(painted);
        QVERIFY2(ratio > 0.97 && ratio < 1.03, qPrintable(QString::number(ratio)));
    }
    // An outline a pixel out of place would differ by some 60 levels here.
    QVERIFY2(LargestBlockDifference(direct, painted, 4) < 30,
             qPrintable(QString::number(LargestBlockDifference(direct, painted, 4))));
    QCOMPARE(direct.pixel(int(e.CentreX), int(e.CentreY)), e.Fill);
}

// Later ellipses cover earlier ones, nothing is drawn outside the clip, and
// the strips of rows shared out between threads leave no seam.
void PictureTest::ellipsesInOrderWithinTheClipOnAnyThreads() {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-30, 430), y(-30, 630), r(2, 80);
    std::vector<PixelEllipse> ellipses;
    for (int i = 0; i < 400; ++i) {
        PixelEllipse e;
        e.CentreX = x(random);
        e.CentreY = y(random);
        e.RadiusX = r(random);
        e.RadiusY = std::clamp(r(random), std::sqrt(e.RadiusX), e.RadiusX * e.RadiusX);
        e.PenWidth = 1 + i % 3;
        e.Outline = qRgb(i * 37 % 256, i * 91 % 256, i * 53 % 256);
        e.Fill = qRgb(i * 13 % 256, i * 7 % 256, 255 - i % 256);
        e.Filled = i % 5 != 0;
        ellipses.push_back(e);
    }
    // The last one, filled and whole, over the middle of the picture.
    PixelEllipse last;
    last.CentreX = 200;
    last.CentreY = 300;
    last.RadiusX = 40;
    last.RadiusY = 20;
    last.Fill = qRgb(1, 2, 3);
    ellipses.push_back(last);
    const QRect clip(7, 5, 380, 589);
    auto draw = [&](int threads) {
        QImage image = White(QSize(400, 600));
        EllipseBatch batch;
        for (const PixelEllipse& e : ellipses)
            batch.add(e);
        batch.draw(image, clip, threads);
        return image;
    };
    const QImage one = draw(1);
    QCOMPARE(draw(2), one);
    QCOMPARE(draw(0), one);
    QCOMPARE(one.pixel(200, 300), qRgb(1, 2, 3));
    for (int row = 0; row < one.height(); ++row)
        for (int col = 0; col < one.width(); ++col)
            if (!clip.contains(col, row))
                QVERIFY2(one.pixel(col, row) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("%1,%2").arg(col).arg(row)));
    // Too small or too flat for the estimate of the distance, or not a
    // number: left to the painter.
    for (const auto& [rx, ry] : {std::pair{1.5, 10.0}, {30.0, 4.0}, {NAN, 5.0}}) {
        PixelEllipse e;
        e.RadiusX = rx;
        e.RadiusY = ry;
        QVERIFY(!DrawsEllipse(e));
    }
}

void PictureTest::pngRoundTrip_data() {
    QTest::addColumn<QSize>("size");
    // An odd width: rows not a multiple of 4 bytes.
    QTest::newRow("small") << QSize(203, 77);
    QTest::newRow("three rows") << QSize(203, 3);
    // Noise that hardly compresses: stored blocks among packed ones.
    QTest::newRow("large") << QSize(1003, 900);
}

// Every pixel comes back as it was (the byte order of the pixels is right),
// the resolution too; only opaque images are taken.
void PictureTest::pngRoundTrip() {
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           x < 100 ? qRgb(255, 255, 255)
                                   : qRgb(int(random() % 256), int(random() % 256), y % 256));
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(5000);
    const std::string png = EncodePng(image);
    QImage back;
    QVERIFY(back.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
    QCOMPARE(back.dotsPerMeterX(), 3780);
    QCOMPARE(back.dotsPerMeterY(), 5000);
    QVERIFY(EncodePng(image.convertToFormat(QImage::Format_ARGB32)).empty());
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
