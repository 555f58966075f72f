// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overlays painted over the main chart: curve numbers, the three shapes of
// averages, simple averages and the class legend; the "Plot all averages" menu
// item; and the overlays in a picture made by --render.
#include "app_controller.h"
#include "chart/chart_renderer.h"
#include "chart/overlay_layout.h"
#include "chart/overlay_painter.h"
#include "config/settings_file.h"
#include "headless_app.h"
#include "main_window.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using namespace gbx;

namespace {

// The tests read these colours back pixel by pixel with an exact match. White is what they expect
// wherever only the chart background shows, even though paint() fills the image black first.
const QColor Red(255, 0, 0), White(255, 255, 255), Yellow(255, 255, 0);

// GBX_View --render with args, as the command line runs it; the exit status.
int RunRender(std::vector<std::string> args) {
    // "--render" goes in front so the list reads as the command line would give it. What the run
    // prints to its output and error streams is kept in local streams and dropped; only the exit
    // status comes back.
    args.insert(args.begin(), "--render");
    std::ostringstream out, err;
    return RunCommandLine(CommandLineModes(HeadlessRunners()), args, out, err);
}

// One loaded plot A.P1 with a grey curve across the middle and one "All"
// average of A at (5, 5), on fixed axes 0..10; curve colours red, green, blue.
struct Scene {
    // Holds the chart model, the config and the folder that both the renderer and the overlay hook
    // read. A test edits it between paints to change the next picture.
    AppState state;
    ChartRenderer renderer;
    // Filled only by paint(), so at() gives meaningful pixels only after a paint.
    ChartLayout layout;

    Scene() {
        ChartModel& c = state.Chart;
        // Fixed axes from 0 to 10 make at() predictable. For example, at(5, 5) is the middle of
        // the plot area and at(4, 5) lies one data unit to its left.
        c.Bottom.Minimum = c.Left.Minimum = 0;
        c.Bottom.Maximum = c.Left.Maximum = 10;
        c.Bottom.Title = "Temperature (C)";
        ChartSeries s;
        s.Title = "1. Ky=Sil";
        // The grey that the curve-number test compares as QColor(0x40, 0x40, 0x40) next to the
        // second node.
        s.Color = 0x404040;
        s.PenWidth = 3;
        s.Points = {{1, 2}, {5, 2}, {9, 2}};
        c.Series = {s};
        // The pressure case of the class-legend test reads the first entry back as Red, because
        // the kind-0 average is drawn in it.
        state.Config.ColorList = {0x0000FF, 0x00FF00, 0xFF0000};
        // Off by default so curve numbers appear only where a test turns them on.
        state.Config.Numerate = false;
        state.Model.PlotFiles = {"/rocks/A.P1"};
        state.Folder.PlotFileList = {"A.P1"};
        // One average slot for A.P1 with a single average in kind 0. Its DispDX and DispDY of 1
        // give the cross and ellipse tests their box from 4 to 6 on both axes.
        state.Folder.AvgSlots.push_back(std::make_unique<Intrsx>());
        state.Folder.AvgSlots[0]->FileName = "A.P1";
        tAverage a;
        a.DispX = a.DispY = 5;
        a.DispDX = 1;
        a.DispDY = 1;
        state.Folder.AvgSlots[0]->ByKind[0] = {a};
        renderer.setModel(&state.Chart);
        // The hook captures this, so it reads the state of this very Scene at each render. It
        // draws the overlays on top of the finished chart with the renderer's own layout.
        renderer.setAfterDraw(
            [this](QPainter& p, const ChartLayout& l) { PaintOverlays(p, l, state); });
    }
    QImage paint() {
        // A new image on every call, so two paints of the same Scene can be compared after the
        // state changes.
        QImage image(500, 400, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        renderer.render(p, QRectF(0, 0, 500, 400));
        p.end();
        // The layout is worked out again for the same rectangle and image, so at() maps data to
        // the pixels the render used.
        layout = renderer.layoutFor(QRectF(0, 0, 500, 400), &image);
        return image;
    }
    QPoint at(double x, double y) const {
        // Rounds to the nearest pixel; truncating could land one pixel off a 2-pixel bar.
        return QPoint(int(std::lround(layout.x.toPixel(x))), int(std::lround(layout.y.toPixel(y))));
    }
};

// QRect's right() and bottom() are inclusive, so a 17x17 box counts 289 pixels. The match is
// exact, so antialiased edge pixels are not counted.
int Count(const QImage& image, const QRect& box, const QColor& color) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) == color) ++n;
    return n;
}

void WriteSettings(const QString& dir, const Settings& s) {
    // The file is closed when f leaves scope, so the settings are complete on disk before --render
    // reads them.
    QFile f(dir + "/GBX_View.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(FormatSettings(s)));
}

} // namespace

class OverlaysTest : public QObject {
    Q_OBJECT
  private slots:
    // Three rows: a cross, an ellipse, or neither, which gives the plain marker.
    void averagesInTheirShapes_data() {
        QTest::addColumn<bool>("cross");
        QTest::addColumn<bool>("ellipse");
        QTest::newRow("cross") << true << false;
        QTest::newRow("ellipse") << false << true;
        QTest::newRow("marker") << false << false;
    }
    void averagesInTheirShapes() {
        QFETCH(bool, cross);
        QFETCH(bool, ellipse);
        Scene s;
        s.state.Config.xCross = cross;
        s.state.Config.xEllipse = ellipse;
        s.state.Config.AvgSize = 6;
        const QImage image = s.paint();
        // In pixel space y grows downward, so c.y() - top.y() is positive. Doubling the offsets
        // spans data 4..6 in both directions around the average.
        const QPoint c = s.at(5, 5), left = s.at(4, 5), top = s.at(5, 6);
        const QRect box(left.x(), top.y(), 2 * (c.x() - left.x()), 2 * (c.y() - top.y()));
        const int red = Count(image, box, Red), white = Count(image, box, White);
        if (cross) { // two bars of width 2 through the point, nothing else
            // (4.5, 5) lies on the horizontal bar and (5, 5.5) on the vertical bar. (4.5, 5.5)
            // lies on neither bar, so it must show the background.
            QCOMPARE(image.pixelColor(s.at(4.5, 5)), Red);
            QCOMPARE(image.pixelColor(s.at(5, 5.5)), Red);
            QCOMPARE(image.pixelColor(s.at(4.5, 5.5)), White);
        } else if (ellipse) { // cross-hatched: red lines with the chart between them
            // More than one box width of each colour means red lines were drawn and the background
            // still shows between them.
            QVERIFY2(red > box.width() && white > box.width(),
                     qPrintable(QString("%1 red %2 white").arg(red).arg(white)));
        } else { // a red disc of radius 6 with a black outline
            QCOMPARE(image.pixelColor(c), Red);
            QCOMPARE(image.pixelColor(c + QPoint(3, 0)), Red);
            // 12 pixels out is twice the radius, well outside the disc and its outline.
            QCOMPARE(image.pixelColor(c + QPoint(12, 0)), White);
            int dark = 0; // the thin outline, smoothed
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx) {
                    const QColor p = image.pixelColor(c + QPoint(dx, dy));
                    // The outline is smoothed, so its pixels are only near-black. Any pixel with
                    // all channels under 90 counts as outline.
                    if (p.red() < 90 && p.green() < 90 && p.blue() < 90) ++dark;
                }
            QVERIFY2(dark > 10, qPrintable(QString::number(dark)));
        }
    }

    void simpleAverageIsAYellowDiscWithARedRing() {
        Scene s;
        // The first two values place the disc at (2, 8), far from the curve and the average, so
        // the centre pixel is the disc alone.
        s.state.Folder.SimpleAverages = {{2, 8, 1.5, 3}};
        s.state.Config.SmpAvgSize = 6;
        const QImage image = s.paint();
        const QPoint c = s.at(2, 8);
        QCOMPARE(image.pixelColor(c), Yellow);
        QVERIFY(Count(image, QRect(c - QPoint(8, 8), QSize(17, 17)), Red) > 10);
        // With simple averages hidden, the same centre pixel goes back to the chart background.
        s.state.Config.xSimple = false;
        QCOMPARE(s.paint().pixelColor(c), White);
    }

    void curveNumberSitsOnItsLabelBoxAtTheSecondNode() {
        Scene s;
        // The average is hidden so that the only change between the two paints is the curve
        // number.
        s.state.Config.ShowAVG = false;
        const QImage plain = s.paint();
        // (5, 2) is the second of the curve's three points, where the number is placed.
        const QPoint node = s.at(5, 2);
        // Two pixels left of the node is still inside the 3-pixel-wide grey curve.
        QCOMPARE(plain.pixelColor(node.x() - 2, node.y()), QColor(0x40, 0x40, 0x40));
        s.state.Config.Numerate = true;
        const QImage numbered = s.paint();
        // The box around "1" hides the curve beside the glyph; the glyph is
        // written in the curve's colour.
        QFont font;
        font.setPointSizeF(s.state.Config.LabelsSize);
        const double w = QFontMetricsF(font, &numbered).horizontalAdvance("1");
        // Half the glyph's advance to the left of the node falls in the padding of the filled
        // label box, past the glyph's left edge.
        QCOMPARE(numbered.pixelColor(int(node.x() - w / 2), node.y()), White);
        QVERIFY(
            Count(numbered, QRect(node - QPoint(8, 8), QSize(17, 17)), QColor(0x40, 0x40, 0x40)) <
            Count(plain, QRect(node - QPoint(8, 8), QSize(17, 17)), QColor(0x40, 0x40, 0x40)));
        QVERIFY(Count(numbered, QRect(node - QPoint(8, 8), QSize(17, 17)), White) > 20);
    }

    // Curve numbers are drawn from the font's glyph table, not shaped by the
    // painter: the picture is the one the painter's own text gives.
    void curveNumbersLookAsThePainterWritesThem() {
        Scene s;
        s.state.Config.ShowAVG = false;
        ChartSeries base = s.state.Chart.Series[0];
        // Thirteen more curves give 14 in all, each at its own height from 1.2 (k=1) to 9.6
        // (k=13), all inside the axes. At k=13 the colour step adds 0xC3C300, so no byte passes
        // 0xFF.
        for (int k = 1; k < 14; ++k) {
            ChartSeries c = base;
            c.Title = std::to_string(k + 1) + ". Grt=Alm";
            c.Color = TColor(0x101080 + 0x0F0F00 * k);
            for (XYCoord& p : c.Points)
                p.Y = 0.5 + 0.7 * k;
            s.state.Chart.Series.push_back(c);
        }
        const QImage plain = s.paint();
        s.state.Config.Numerate = true;
        const QImage numbered = s.paint();

        QImage expected = plain;
        QPainter p(&expected); // overlays are drawn without antialiasing
        QFont font;
        font.setPointSizeF(s.state.Config.LabelsSize);
        p.setFont(font);
        const QFontMetricsF fm(font, &expected);
        // Positions come from the same layout code the overlay uses. Text is measured with the
        // same font and device as the expected image, so the boxes line up to the pixel.
        const auto numbers =
            CurveNumbers(s.state.Chart, s.layout.frame(), [&](const std::string& text) {
                return TextSize{fm.horizontalAdvance(FromCp1252(text)), fm.height()};
            });
        QCOMPARE(int(numbers.size()), 14);
        for (const CurveNumber& n : numbers) {
            // Each box is padded by 1.5 pixels on every side. At is the top-left corner of the
            // text, so the baseline sits at At.Y plus the ascent.
            p.fillRect(QRectF(n.At.X - 1.5, n.At.Y - 1.5, n.Size.W + 3, n.Size.H + 3),
                       ToQColor(s.state.Config.FillColor));
            p.setPen(ToQColor(n.Color));
            p.drawText(QPointF(n.At.X, n.At.Y + fm.ascent()), FromCp1252(n.Text));
        }
        p.end();
        // Exact image equality: any change in glyph shaping or box size would fail here.
        QCOMPARE(numbered, expected);
    }

    void classLegendShowsTheClassesDrawn() {
        Scene s;
        // Two class limits with a colour pair each. Painting marks which classes were drawn in
        // DTRangeShown, which is checked just below.
        s.state.Config.DTRangeLimits = {1, 5};
        s.state.Config.DTRangeColors = {{0x00FF00, 0xFFFFFF}, {0xFF0000, 0}};
        s.state.Config.DTRangeShown = {false, false};
        s.state.Config.ColoredAvg = true;
        s.state.Config.xCross = false;
        s.state.Folder.AvgOrder = {0};
        // The colour classes and their legend are tested with all averages plotted, in the order
        // given by AvgOrder.
        s.state.Folder.PlotAllAverages = true;
        const QImage image = s.paint();
        QCOMPARE(image.pixelColor(s.at(5, 5)), QColor(0, 255, 0)); // class "<1"
        QCOMPARE(s.state.Config.DTRangeShown, (std::vector<bool>{true, false}));
        QFont font;
        font.setPointSizeF(s.state.Config.LabelsSize);
        const QFontMetricsF fm(font, &image);
        // The legend placement is recomputed from the same state, frame and font metrics, so the
        // box is where the overlay drew it.
        const auto legend = PlaceClassLegend(
            *ClassLegendOf(s.state), s.layout.frame().Area, [&](const std::string& t) {
                const QString q = QString::fromStdString(t);
                return TextSize{fm.horizontalAdvance(q), fm.height()};
            });
        QCOMPARE(legend.Entries.size(), std::size_t(1));
        const PixelRect& b = legend.Entries[0].Box;
        // The middle of the only legend entry's box is filled with its class colour.
        QCOMPARE(image.pixelColor(int((b.Left + b.Right) / 2), int((b.Top + b.Bottom) / 2)),
                 QColor(0, 255, 0));
        // On a pressure axis the kind colour and no legend.
        s.state.Chart.Bottom.Title = "P(kbar)";
        const QImage pressure = s.paint();
        QCOMPARE(pressure.pixelColor(s.at(5, 5)), Red);
        QVERIFY(pressure.pixelColor(int((b.Left + b.Right) / 2), int((b.Top + b.Bottom) / 2)) !=
                QColor(0, 255, 0));
    }

    void plotAllAveragesMenuItemTogglesAndRepaints() {
        AppState state;
        ScriptedUi ui;
        AppController controller(state, ui);
        MainWindow main(controller);
        // Found by object name; the menu must enable it even with nothing loaded.
        auto* item = main.findChild<QAction*>("plotAllAveragesAction");
        QVERIFY(item && item->isEnabled());
        QSignalSpy repaints(&controller, &AppController::repaintRequested);
        item->trigger();
        QVERIFY(state.Folder.PlotAllAverages);
        QCOMPARE(item->text(), QString("&Plot current averages"));
        item->trigger();
        QVERIFY(!state.Folder.PlotAllAverages);
        QCOMPARE(item->text(), QString("&Plot all averages"));
        // One repaint request for each toggle.
        QCOMPARE(repaints.count(), 2);
    }

    // --render reads the settings of --config-dir and never writes them; the
    // curve numbers it follows appear in the picture.
    void renderFollowsTheSettingsOfConfigDir() {
        QTemporaryDir dir;
        QFile plot(dir.filePath("A.P1"));
        QVERIFY(plot.open(QIODevice::WriteOnly));
        // CRLF line ends, as the program's plot files are read with.
        plot.write("T(C)\r\nP(bar)\r\n 400 800 2000 10000\r\n"
                   "    2    3    0    0    1\r\n"
                   "   450.000  3000.000 1   600.000  6000.000 1   750.000  9000.000 1\r\n"
                   " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n");
        plot.close();
        QDir(dir.path()).mkdir("on");
        QDir(dir.path()).mkdir("off");
        // The two settings differ only in Numerate, so the pixels that differ between the two
        // pictures are the curve numbers.
        Settings on, off;
        on.Numerate = true;
        off.Numerate = false;
        on.ColorList = off.ColorList = {0x0000FF, 0x00FF00, 0xFF0000};
        WriteSettings(dir.filePath("on"), on);
        WriteSettings(dir.filePath("off"), off);
        // The bytes are taken before any render so that a rewrite by --render would show as a
        // difference.
        const QByteArray before = [&] {
            QFile f(dir.filePath("on/GBX_View.ini"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        auto render = [&](const char* config) {
            const QString out = dir.filePath(QString(config) + ".png");
            const int status =
                RunRender({out.toStdString(), "--size", "400x300", "--config-dir",
                           dir.filePath(config).toStdString(), plot.fileName().toStdString()});
            // If the file was not written, QImage(out) is null and the size check below fails.
            return std::make_pair(status, QImage(out));
        };
        const auto [statusOn, numbered] = render("on");
        const auto [statusOff, plain] = render("off");
        QCOMPARE(statusOn, 0);
        QCOMPARE(statusOff, 0);
        QCOMPARE(numbered.size(), QSize(400, 300));
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (numbered.pixel(x, y) != plain.pixel(x, y)) ++differing;
        // The lower bound shows that numbers were drawn. The upper bound shows that nothing else
        // in the picture changed.
        QVERIFY2(differing > 20 && differing < 1000, qPrintable(QString::number(differing)));
        QFile after(dir.filePath("on/GBX_View.ini"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        // A config directory that does not exist makes --render exit with status 1.
        QCOMPARE(RunRender({dir.filePath("x.png").toStdString(), "--config-dir",
                            dir.filePath("missing").toStdString(), plot.fileName().toStdString()}),
                 1);
    }

    // With --all-averages the picture shows the averages of every file of the
    // folder, read from its side files, in the colours of their classes.
    void renderDrawsTheFolderAveragesWithAllAverages() {
        QTemporaryDir dir;
        const char* plot = "Temperature(C)\r\nP(kbar)\r\n 400 800 2 10\r\n"
                           "    2    2    0    0    1\r\n"
                           "   450.000     3.000 1   750.000     9.000 1\r\n"
                           " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n";
        // Both files have the same content, so only the side file below sets them apart.
        for (const char* name : {"A.P1", "B.P1"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(plot);
        }
        QFile avg(dir.filePath("Averages.dat"));
        QVERIFY(avg.open(QIODevice::WriteOnly));
        // The side file holds an average for B.P1 only, so any magenta in the picture comes from
        // B.
        avg.write("\r\nFile=B.P1\r\nAxes=TT\r\nAll=10 650 6 4 0.5\r\n");
        avg.close();
        Settings s;
        s.Extensions = {"P1"};
        s.ExtensionChecked = {true};
        s.ColorList = {0x0000FF, 0x00FF00, 0xFF0000};
        s.DTRangeLimits = {10};
        // 0xFF00FF reads the same in either byte order, so the class colour is the QColor(255, 0,
        // 255) counted below.
        s.DTRangeColors = {{0xFF00FF, 0}};
        s.DTRangeShown = {false};
        s.ColoredAvg = true;
        s.xCross = false; // plain markers, filled in the class colour
        WriteSettings(dir.path(), s);
        // Returns -1 when the render fails, so both checks below fail instead of counting an old
        // picture.
        auto magenta = [&](bool all) {
            const QString out = dir.filePath(all ? "all.png" : "loaded.png");
            std::vector<std::string> args = {out.toStdString(), "--config-dir",
                                             dir.path().toStdString()};
            if (all) args.push_back("--all-averages");
            args.push_back(dir.filePath("A.P1").toStdString());
            if (RunRender(args) != 0) return -1;
            const QImage image(out);
            return Count(image, image.rect(), QColor(255, 0, 255));
        };
        QCOMPARE(magenta(false), 0); // A itself has no averages
        const int drawn = magenta(true);
        // More than 60 pixels covers the filled marker and the legend box together.
        QVERIFY2(drawn > 60, qPrintable(QString::number(drawn))); // the marker and the legend box
    }
};

QTEST_MAIN(OverlaysTest)
#include "overlays_test.moc"
