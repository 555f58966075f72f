// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CMP-files window over a small working folder: the phase and variable
// check lists drive the series, the buttons call their commands, and the band
// of the loaded plot follows it from file to file.
#include "app_controller.h"
#include "chart/chart_widget.h"
#include "cmp_window.h"
#include "commands/folder_files.h"
#include "commands/read_plot.h"
#include "compositions/cmp_chart.h"
#include "model/plot_reader.h"
#include "util/scripted_ui.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace gbx;

namespace {

// Builds the text of one plot file with CRLF line ends throughout. Callers differ only in the
// composition-file name spliced in after the path prefix, so S1 and S2 name CMP files that exist
// and S3 names one that no file has.
std::string PlotNaming(const std::string& composition) {
    return "T(C)\r\nP(bar)\r\n 400 800 2000 10000\r\n"
           "    1\r\n 410 9000 0 0 sample  C:\\DATA\\" +
           composition +
           "\r\n"
           "    2    2    0    0    1\r\n"
           "   500.000  3000.000 1   700.000  4000.000 1\r\n"
           " 1 1 1 1 Grt+Qz\r\n 1 1 1 1 Ky\r\n";
}

// Three plot files; the first two share the phase GRT, the third names none.
const std::pair<const char*, std::string> Files[] = {
    {"S1.P1", PlotNaming("S1.CMP")},
    {"S2.P1", PlotNaming("S2.CMP")},
    {"S3.P1", PlotNaming("nothing")},
    {"S1.CMP", "GRT  [ALM ][PY  ]\r\n      0.700 0.200\r\nPL   [AN  ]\r\n      0.300\r\n"},
    {"S2.CMP", "GRT  [ALM ][PY  ]\r\n      0.650 0.250\r\n"},
};

// The band is found by an exact match against this RGB value, so pixels blended at its edges are
// not counted; the band test therefore asks for a share above 0.8 rather than 1.
constexpr QRgb Yellow = qRgb(0xFF, 0xFF, 0x00);

// Members are built in declaration order, so state and ui exist before controller binds to them,
// and controller exists before window. They are destroyed in reverse, so the temporary folder and
// its files outlive the window.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    CmpWindow window{controller};

    // The files must be on disk, and WorkDir, the checked P1 extension and AutoColor must be set,
    // before LoadFolderSideFiles reads the folder. sync then pushes the resulting state into the
    // window's lists and chart.
    Fixture() {
        for (const auto& [name, text] : Files) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(text.data(), qint64(text.size()));
        }
        state.Model.WorkDir = dir.path().toStdString();
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        state.Config.AutoColor = false;
        LoadFolderSideFiles(state, ui);
        controller.sync();
    }
    // Clearing first leaves exactly one plot loaded, so the band can show only the file just read.
    // A failed read ends the whole run through qFatal instead of failing one check.
    void load(const char* name) {
        ClearPlots(state.Model);
        if (!ReadPlotFile(state, ui, dir.filePath(name).toStdString(), true))
            qFatal("plot not read");
        controller.sync();
    }
    // Share of the plot area's height painted in the band colour in the
    // column at value x of the Files axis.
    double bandShareAt(double x) {
        // Rendering and layoutFor use the same 600 by 300 target, so the layout's axis mapping
        // gives the image column where the chart drew value x.
        const QRectF target(0, 0, 600, 300);
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        window.chart()->render(painter, target);
        painter.end();
        const ChartLayout layout = window.chart()->layoutFor(target);
        const int px = int(layout.x.toPixel(x));
        int yellow = 0, all = 0;
        // The loop stays two pixels inside the plot area's top and bottom edges, so the rows
        // nearest those edges count in neither total.
        for (int y = int(layout.plotArea.top()) + 2; y < int(layout.plotArea.bottom()) - 2; ++y) {
            ++all;
            if (image.pixel(px, y) == Yellow) ++yellow;
        }
        // A plot area four pixels high or less leaves all at zero, and the share is then 0 instead
        // of a division by zero.
        return all ? double(yellow) / all : 0;
    }
};

// A partially checked item counts as not checked.
bool Checked(QListWidget* list, int row) {
    return list->item(row)->checkState() == Qt::Checked;
}

} // namespace

class CmpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void listsShowTheFolder();
    void uncheckingAPhaseHidesItsSeriesAndUnchecksItsVariables();
    void variableCheckShowsAndHidesItsSeries();
    void buttonsCallTheirCommands();
    void bandFollowsTheLoadedPlot();
    void plotStaysTheLargerPartWithTwentySixSeries_data();
    void plotStaysTheLargerPartWithTwentySixSeries();
};

// The minimum row uses the window's minimum size, the one listsShowTheFolder asserts. It is the
// only row where the legend is not expected to list every entry.
void CmpWindowTest::plotStaysTheLargerPartWithTwentySixSeries_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("allShown");
    QTest::newRow("default") << QSize(596, 299) << true; // the default desktop's window
    QTest::newRow("large") << QSize(1200, 700) << true;
    QTest::newRow("minimum") << QSize(400, 180) << false;
}

// 26 variables: every one has its legend entry (in the smallest window the
// legend says how many more there are), beside a plot area that keeps the
// larger part of the chart.
void CmpWindowTest::plotStaysTheLargerPartWithTwentySixSeries() {
    QFETCH(QSize, size);
    QFETCH(bool, allShown);
    Fixture f;
    // Opening with WriteOnly truncates S2.CMP, so its GRT content is replaced by five phases of
    // five variables each; S1.CMP is left as written.
    QFile big(f.dir.filePath("S2.CMP"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    for (const char* phase :
         {"GRT  [ALM ][PY  ][GRS ][SPS ][AND ]", "BT   [XMG ][TI  ][AL  ][FE  ][MN  ]",
          "OPX  [EN  ][FS  ][WO  ][AL  ][FE  ]", "CPX  [DI  ][HD  ][JD  ][AE  ][CA  ]",
          "AMP  [TS  ][PG  ][ED  ][GL  ][AC  ]"}) {
        big.write(phase);
        big.write("\r\n      0.100 0.200 0.300 0.100 0.050\r\n");
    }
    big.close();
    // The side files are read again so the rewritten S2.CMP reaches the chart and the series count
    // below.
    LoadFolderSideFiles(f.state, f.ui);
    f.controller.sync();
    // Variables are counted per phase. GRT has ALM and PY from S1 plus GRS, SPS and AND from S2
    // (5), PL has AN (1), and BT, OPX, CPX and AMP add 20, giving 26. The AL and FE of BT and OPX
    // are separate series. The files series makes 27.
    QCOMPARE(f.state.CmpChart.Series.size(), std::size_t(27));

    f.window.resize(size);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const ChartWidget* chart = f.window.chart();
    const auto legend = chart->legend();
    // The legend counts the 26 variable series but not the files series.
    QCOMPARE(legend.count, 26);
    // When the legend overflows, its last text names the hidden count: with 20 shown it reads "▼ 6
    // more".
    if (allShown)
        QCOMPARE(legend.shown, 26);
    else
        QCOMPARE(legend.texts.back(), QString("\u25BC %1 more").arg(26 - legend.shown));
    const ChartLayout layout = chart->layout();
    // The plot area must keep at least half the chart's height and more width than the legend;
    // each failure message prints both sizes.
    QVERIFY2(layout.plotArea.height() >= 0.5 * chart->height(),
             qPrintable(QString("plot %1 of %2 pixels high")
                            .arg(layout.plotArea.height())
                            .arg(chart->height())));
    QVERIFY2(layout.plotArea.width() > legend.area.width(),
             qPrintable(QString("plot %1, legend %2 pixels wide")
                            .arg(layout.plotArea.width())
                            .arg(legend.area.width())));
}

void CmpWindowTest::listsShowTheFolder() {
    Fixture f;
    QCOMPARE(f.window.windowTitle(), QString("CMP-files"));
    QVERIFY(f.window.windowFlags() & Qt::Tool);
    QCOMPARE(f.window.minimumSize(), QSize(400, 180));
    // S1.CMP gives GRT and PL and S2.CMP only GRT again, so two phases are listed. Row 0 is
    // current, so the variables list shows GRT's ALM and PY, both checked.
    QCOMPARE(f.window.phasesList()->count(), 2);
    QCOMPARE(f.window.phasesList()->item(0)->text(), QString("GRT"));
    QCOMPARE(f.window.phasesList()->item(1)->text(), QString("PL"));
    QCOMPARE(f.window.phasesList()->currentRow(), 0);
    QCOMPARE(f.window.variablesList()->count(), 2);
    QCOMPARE(f.window.variablesList()->item(1)->text(), QString("PY"));
    QVERIFY(Checked(f.window.variablesList(), 0) && Checked(f.window.variablesList(), 1));

    // A click on another phase shows its variables.
    f.window.phasesList()->setCurrentRow(1);
    // Changing the current phase refills the variables list with that phase's variables, here PL's
    // single AN.
    QCOMPARE(f.window.variablesList()->count(), 1);
    QCOMPARE(f.window.variablesList()->item(0)->text(), QString("AN"));
}

void CmpWindowTest::uncheckingAPhaseHidesItsSeriesAndUnchecksItsVariables() {
    Fixture f;
    const auto& series = f.state.CmpChart.Series;
    QCOMPARE(series.size(), std::size_t(4)); // files, ALM GRT, PY GRT, AN PL
    // Unchecking GRT deactivates its two series but leaves PL's AN active, and GRT's variables are
    // then shown unchecked.
    f.window.phasesList()->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!series[1].Active && !series[2].Active);
    QVERIFY(series[3].Active);
    QVERIFY(!Checked(f.window.variablesList(), 0) && !Checked(f.window.variablesList(), 1));
    QVERIFY(f.state.Config.PhaseDefs[0].CfcChecked[0]); // the stored checks stay

    f.window.phasesList()->item(0)->setCheckState(Qt::Checked);
    QVERIFY(series[1].Active && series[2].Active);
    QVERIFY(Checked(f.window.variablesList(), 0) && Checked(f.window.variablesList(), 1));
}

void CmpWindowTest::variableCheckShowsAndHidesItsSeries() {
    Fixture f;
    const auto& series = f.state.CmpChart.Series;
    // Unchecking PY, row 1 of GRT's variables, deactivates series 2 alone and writes false into
    // GRT's stored check for it.
    f.window.variablesList()->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(series[1].Active && !series[2].Active);
    QVERIFY(!f.state.Config.PhaseDefs[0].CfcChecked[1]);
    // Through the phase: unchecked and checked again, PY stays hidden.
    f.window.phasesList()->item(0)->setCheckState(Qt::Unchecked);
    f.window.phasesList()->item(0)->setCheckState(Qt::Checked);
    // The phase round trip restores from the stored checks, so ALM returns and PY does not.
    QVERIFY(series[1].Active && !series[2].Active);
    QVERIFY(!Checked(f.window.variablesList(), 1));
}

void CmpWindowTest::buttonsCallTheirCommands() {
    Fixture f;
    QVERIFY(f.state.CmpChart.Bottom.Automatic);
    // The save command asks through ScriptedUi, which records the question. The stored scale is
    // then 2, the last index of the three files counted from 0.
    f.window.saveScaleButton()->click();
    QCOMPARE(f.ui.Questions, std::vector<std::string>{"Save this horizontal scale?"});
    QCOMPARE(f.state.Config.CMPScale, 2); // files 0..2

    // The axis is made non-automatic by hand so that the button's effect on Automatic can be seen.
    f.state.CmpChart.Bottom.Automatic = false; // as after panning
    f.window.autoScaleButton()->click();
    QVERIFY(f.state.CmpChart.Bottom.Automatic);

    // Series 2, the second variable series, is reset to DefaultColors[1], so default colours are
    // indexed from the first variable series, not from the files series.
    f.state.CmpChart.Series[2].Color = 0x123456;
    f.window.resetColorsButton()->click();
    QCOMPARE(f.state.CmpChart.Series[2].Color, DefaultColors[1]);
}

void CmpWindowTest::bandFollowsTheLoadedPlot() {
    Fixture f;
    QCOMPARE(f.bandShareAt(0.15), 0.0); // nothing loaded yet
    struct Step {
        const char* file;
        int index;
    };
    // Files are loaded out of axis order, so the band must move right and then back left. index is
    // the file's position on the Files axis, and S3 is still banded although its plot names no
    // existing CMP file.
    for (const Step& s : {Step{"S1.P1", 0}, Step{"S3.P1", 2}, Step{"S2.P1", 1}}) {
        f.load(s.file);
        for (int i = 0; i < 3; ++i) {
            // Inside the range: the automatic axis ends at the first and last file.
            const double share = f.bandShareAt(i == 0 ? 0.15 : i - 0.15);
            // Only the loaded file's column must be mostly band colour; the other two columns must
            // hold none of it.
            if (i == s.index)
                QVERIFY2(share > 0.8, s.file);
            else
                QVERIFY2(share == 0, s.file);
        }
    }
}

QTEST_MAIN(CmpWindowTest)
#include "cmp_window_test.moc"
