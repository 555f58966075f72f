// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up, the step buttons, the File menu and the clipboard of the main window,
// with the Plot-files window: what a damaged file does to the loaded plots, and
// what a huge one does to the information text.
#include "app_controller.h"
#include "app_windows.h"
#include "chart/chart_widget.h"
#include "commands/equilibria_commands.h"
#include "config/desktops.h"
#include "equilibria_window.h"
#include "main_window.h"
#include "options_window.h"
#include "overlay_file_format.h"
#include "plot_files_window.h"
#include "session_actions.h"
#include "undo_actions.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace gbx;

namespace {

const QByteArray Head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
const QByteArray Curve = "    2    2    0    0    0\r\n"
                         "   500.000  3000.000 1   600.000  5000.000 1\r\n"
                         " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n";
const QByteArray PlotText = Head + Curve;

using Files = std::vector<std::pair<const char*, QByteArray>>;

// A folder with plot files (four alike unless given) and everything a window needs.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    AppWindows windows{controller};
    MainWindow& main = windows.main;
    PlotFilesWindow& files = windows.plotFiles;

    explicit Fixture(const Files& plots = {{"A.P1", PlotText},
                                           {"B.P1", PlotText},
                                           {"C.P1", PlotText},
                                           {"D.P1", PlotText}}) {
        for (const auto& [name, bytes] : plots) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
    }
    QString path(const char* name) const { return QDir::cleanPath(dir.filePath(name)); }
    void open(const char* name) {
        main.chooseFile = [this, name](const QString&, const QString&) -> std::optional<QString> {
            return dir.filePath(name);
        };
        QVERIFY(main.loadFirstPlot(std::nullopt));
    }
    QString counter(const char* name) const { return files.findChild<QLabel*>(name)->text(); }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithABareFileNameFromTheCurrentFolder() {
        Fixture f;
        const QString old = QDir::currentPath();
        QDir::setCurrent(f.dir.path());
        QVERIFY(f.main.loadFirstPlot(QString("B.P1")));
        QDir::setCurrent(old);
        QCOMPARE(f.state.Model.PlotFiles.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.state.Model.PlotFiles[0]), f.path("B.P1"));
        QCOMPARE(f.main.windowTitle(), "GBX_View - " + QDir(f.dir.path()).canonicalPath());
        QVERIFY(f.main.nextButton()->isEnabled());
        QVERIFY(f.main.previousButton()->isEnabled());
    }

    // A file named with a folder, from elsewhere (as a file manager starts
    // the program, in the home folder): its folder is the working folder,
    // listed with its files, whether the path is absolute or relative.
    void aFileNamedWithAFolderMakesThatFolderTheWorkingFolder() {
        for (const bool relative : {false, true}) {
            Fixture f;
            const QString old = QDir::currentPath();
            QDir::setCurrent(QFileInfo(f.dir.path()).absolutePath());
            const QString named =
                relative ? QFileInfo(f.dir.path()).fileName() + "/C.P1" : f.path("C.P1");
            QVERIFY(f.main.loadFirstPlot(named));
            QDir::setCurrent(old);
            QCOMPARE(QString::fromStdString(f.state.Model.WorkDir),
                     QDir(f.dir.path()).canonicalPath());
            QCOMPARE(f.state.Model.Plots.size(), std::size_t(1));
            QCOMPARE(f.files.fileList()->count(), 4);
            QCOMPARE(f.files.selectedFile(), 2);
        }
    }

    // A session given at start-up (by its ending, by --session whatever its
    // name, or chosen in the Open dialog, which offers sessions) opens as
    // File > Open session does; a refused one is said and its folder listed.
    void aSessionOpensAtStartUp() {
        QString sessionFile;
        {
            Fixture f;
            f.open("B.P1");
            SetEquilibriumChecked(f.state, 0, false);
            sessionFile = f.dir.filePath("saved.gbxs");
            SessionActions& sessions = *f.main.sessionActions();
            sessions.chooseFile = [&](bool, const QString&) -> std::optional<QString> {
                return sessionFile;
            };
            sessions.saveSession();
            QVERIFY(QFileInfo::exists(sessionFile));
            QFile::copy(sessionFile, f.dir.filePath("saved.json"));
            // Each way in, on a fresh start.
            for (int way = 0; way < 3; ++way) {
                Fixture g;
                g.main.chooseFile = [&](const QString&, const QString&) {
                    return std::optional<QString>(sessionFile);
                };
                if (way == 0) QVERIFY(g.main.loadFirstPlot(sessionFile));
                if (way == 1) QVERIFY(g.main.loadFirstPlot(f.dir.filePath("saved.json"), true));
                if (way == 2) QVERIFY(g.main.loadFirstPlot(std::nullopt));
                QVERIFY(g.main.openedSessionAtStart());
                QCOMPARE(QString::fromStdString(g.state.Model.PlotFiles.at(0)), f.path("B.P1"));
                QVERIFY(!g.state.Chart.Series[0].Active);
                QVERIFY2(g.ui.Messages.empty(),
                         g.ui.Messages.empty() ? "" : g.ui.Messages[0].c_str());
            }
        }
        Fixture f;
        QFile empty(f.dir.filePath("empty.gbxs"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.write("{\"Format\": \"GBX_View session\", \"Version\": 1, \"Plots\": []}");
        empty.close();
        QVERIFY(f.main.loadFirstPlot(empty.fileName()));
        QVERIFY(!f.main.openedSessionAtStart());
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QVERIFY(f.ui.Messages[0].find("names no plot file") != std::string::npos);
        QVERIFY(f.state.Model.Plots.empty());
        QCOMPARE(f.files.fileList()->count(), 4);
    }

    // The Open dialog of start-up and of File > Open lists sessions beside
    // the plot-file types; Combine's does not.
    void theOpenDialogOffersSessions() {
        QFileDialog dialog;
        ApplyPlotFileFilter(dialog, {"P1", "P2"}, true);
        QCOMPARE(dialog.nameFilters(),
                 QStringList({"GBX diagrams (*.P1 *.P2)", "Sessions (*.gbxs)", "All files (*)"}));
        ApplyPlotFileFilter(dialog, {"P1", "P2"});
        QVERIFY(!dialog.nameFilters().contains("Sessions (*.gbxs)"));
    }

    void cancelledOpenDialogEndsStartUp() {
        Fixture f;
        QString askedIn;
        f.main.chooseFile = [&](const QString& folder, const QString&) -> std::optional<QString> {
            askedIn = folder;
            return std::nullopt;
        };
        f.state.Model.WorkDir = "/somewhere";
        QVERIFY(!f.main.loadFirstPlot(std::nullopt));
        QCOMPARE(askedIn, QString("/somewhere"));
        QVERIFY(f.state.Model.Plots.empty());
        QVERIFY(f.ui.Messages.empty());
    }

    void stepButtonsWalkTheList() {
        Fixture f;
        f.main.chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
            return f.path("B.P1");
        };
        QVERIFY(f.main.loadFirstPlot(std::nullopt));
        QCOMPARE(f.files.fileList()->count(), 4);
        QCOMPARE(f.files.selectedFile(), 1);
        QVERIFY(f.main.nextButton()->isEnabled() && f.main.previousButton()->isEnabled());

        QTest::keyClick(&f.main, Qt::Key_Left);
        QCOMPARE(f.files.selectedFile(), 0);
        QVERIFY(!f.main.previousButton()->isEnabled());
        QCOMPARE(QString::fromStdString(f.state.Model.PlotFiles.back()), f.path("A.P1"));
        QTest::keyClick(&f.main, Qt::Key_Up); // nothing before the first file
        QCOMPARE(f.files.selectedFile(), 0);

        for (int i = 0; i < 3; ++i)
            f.main.nextButton()->click();
        QCOMPARE(f.files.selectedFile(), 3);
        QVERIFY(!f.main.nextButton()->isEnabled());
        QVERIFY(f.main.previousButton()->isEnabled());
        QCOMPARE(f.state.Model.Plots.size(), std::size_t(1)); // "Combine" is off
        QCOMPARE(QString::fromStdString(f.state.Model.PlotFiles.back()), f.path("D.P1"));

        f.files.combineBox()->setChecked(true);
        QTest::keyClick(&f.main, Qt::Key_Up);
        QCOMPARE(f.state.Model.Plots.size(), std::size_t(2));
    }

    void fileMenuKeepsItsItemsThenRecentFolders() {
        Fixture f;
        f.state.Config.LastDirs = 3;
        f.state.Config.PlotPaths = {"/x", "/y"};
        f.main.chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
            return f.path("A.P1");
        };
        QVERIFY(f.main.loadFirstPlot(std::nullopt));
        const QList<QAction*> items = f.main.fileMenu()->actions();
        QCOMPARE(items.size(), 14);
        QCOMPARE(items[0]->text(), QString("&Open"));
        QCOMPARE(items[1]->text(), QString("&Combine"));
        QCOMPARE(items[2]->text(), QString("&Repository"));
        QCOMPARE(items[3]->text(), QString("Re&fresh"));
        QVERIFY(items[4]->isSeparator() && items[8]->isSeparator() && items[10]->isSeparator());
        QCOMPARE(items[5]->text(), QString("Open &session..."));
        QCOMPARE(items[6]->text(), QString("Sa&ve session..."));
        QVERIFY(items[7]->menu());
        QCOMPARE(items[9]->text(), QString("&Exit"));
        QCOMPARE(items[11]->text(), QString::fromStdString(f.state.Model.WorkDir));
        QCOMPARE(items[12]->text(), QString("/x"));
        QCOMPARE(items[13]->text(), QString("/y"));

        // A recent folder answered No combines, and refuses a loaded file.
        f.ui.Answers = {false};
        items[11]->trigger();
        QCOMPARE(f.ui.Messages.back(),
                 "Error: file " + f.state.Model.PlotFiles[0] + " is already loaded!");
        QCOMPARE(f.state.Model.Plots.size(), std::size_t(1));
    }

    // A key pressed in an open menu picks its item at once only when no other
    // item of that menu shares the letter (else it only moves between them):
    // File, then E must end the program.
    void noTwoItemsOfAMenuShareTheirKey() {
        Fixture f;
        std::vector<QMenu*> menus;
        for (QAction* a : f.main.menuBar()->actions())
            if (a->menu()) menus.push_back(a->menu());
        QVERIFY(menus.size() >= 5);
        for (std::size_t i = 0; i < menus.size(); ++i)
            for (QAction* a : menus[i]->actions())
                if (a->menu()) menus.push_back(a->menu());
        for (QMenu* menu : menus) {
            QSet<QChar> keys;
            for (QAction* a : menu->actions()) {
                const QString text = QString(a->text()).replace("&&", "");
                const qsizetype at = text.indexOf('&');
                if (at < 0 || at + 1 >= text.size()) continue;
                const QChar key = text[at + 1].toLower();
                QVERIFY2(!keys.contains(key),
                         qPrintable(menu->title() + ": " + key + " twice (" + a->text() + ")"));
                keys.insert(key);
            }
        }
    }

    // Help > Copy the examples: into the folder the user picks, then the
    // copy's first plot file opened there; a second copy replaces nothing.
    void copyTheExamplesOpensTheCopy() {
        Fixture f;
        QTemporaryDir home;
        f.main.examplesFolder = GBX_EXAMPLES;
        f.main.chooseExamplesTarget = [&](const QString&) -> std::optional<QString> {
            return home.path();
        };
        f.main.findChild<QAction*>("copyExamplesAction")->trigger();
        const QString copy = QDir::cleanPath(home.filePath("Rock-suite"));
        QCOMPARE(f.state.Model.PlotFiles,
                 std::vector<std::string>{(copy + "/RS-01.P1").toStdString()});
        QCOMPARE(QString::fromStdString(f.state.Model.WorkDir), copy);
        QVERIFY(QFile::exists(home.filePath("GBX_View.ini")));
        QVERIFY(f.ui.Messages.empty());

        f.main.findChild<QAction*>("copyExamplesAction")->trigger();
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.ui.Messages[0]).contains("already exists"));
        QVERIFY(f.ui.Questions.empty());

        f.main.examplesFolder.clear();
        f.main.findChild<QAction*>("copyExamplesAction")->trigger();
        QVERIFY(QString::fromStdString(f.ui.Messages.back())
                    .startsWith("Error: the examples are not installed beside "));
    }

    void copiesTheChartAsSvgAndBitmap() {
        Fixture f;
        f.main.chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
            return f.path("A.P1");
        };
        QVERIFY(f.main.loadFirstPlot(std::nullopt));
        f.main.resize(600, 400);
        f.main.copyToClipboard();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QVERIFY(mime->hasImage());
        QVERIFY(mime->data("image/svg+xml").contains("<svg"));
        QVERIFY(QString::fromStdString(f.ui.Messages.back()).contains("SVG"));
    }

    void savedDesktopGetsAMenuItemBeforeTheSaveItem() {
        Fixture f;
        ScriptedUi quiet;
        NormalizeSettings(f.state.Config, quiet);
        f.main.setGeometry(30, 40, 500, 350);
        f.main.rebuildDesktopMenu();
        QMenu* menu = f.main.windowsMenu();
        auto captions = [menu] {
            QStringList c;
            for (QAction* a : menu->actions())
                c << (a->isSeparator() ? QString("-") : a->text());
            return c;
        };
        QCOMPARE(captions(), QStringList({"&Options", "&Equilibria", "&Plot-files", "&CMP-files",
                                          "-", "Default", "<&Save desktop>"}));
        f.ui.TextAnswers = {std::string("Work & play"), std::string("")};
        menu->actions().last()->trigger();
        QCOMPARE(captions(), QStringList({"&Options", "&Equilibria", "&Plot-files", "&CMP-files",
                                          "-", "Default", "Work && play", "<&Save desktop>"}));
        QCOMPARE(f.state.Config.CurrentDesktop, 1);
        const tDesktop& work = f.state.Config.Desktops[1];
        QCOMPARE(QRect(work.MainLeft, work.MainTop, work.MainWidth, work.MainHeight),
                 f.main.geometry());
        QCOMPARE(work.ShowFiles, false); // the Plot-files window is closed
        // Saving again offers that name; an empty one overwrites "Default".
        menu->actions().last()->trigger();
        QCOMPARE(f.ui.Presets, (std::vector<std::string>{"Default", "Work & play"}));
        QCOMPARE(f.state.Config.CurrentDesktop, 0);
        QCOMPARE(f.state.Config.Desktops[0].MainLeft, f.main.geometry().x());
        QCOMPARE(f.state.Config.Desktops.size(), std::size_t(2));
    }

    void applyingADesktopMovesHiddenWindowsToo() {
        Fixture f;
        OptionsWindow options(f.controller, &f.main);
        f.main.setOptionsWindow(&options);
        QWidget averages(&f.main, Qt::Tool); // a window a desktop never opens
        f.main.setDesktopWindow(DesktopWindow::Averages, &averages);
        options.show();
        ScriptedUi quiet;
        NormalizeSettings(f.state.Config, quiet);
        tDesktop d = DefaultDesktop();
        d.ShowOpt = false;
        d.ShowFiles = true;
        d.OptLeft = 120, d.OptTop = 90;
        d.AvgLeft = 200, d.AvgTop = 150, d.AvgWidth = 300, d.AvgHeight = 200;
        d.FileLeft = 10, d.FileTop = 20, d.FileWidth = 400, d.FileHeight = 300;
        f.state.Config.Desktops.push_back(d);
        f.state.Config.DesktopNames.push_back("Small");
        f.main.rebuildDesktopMenu();
        f.main.windowsMenu()->actions().at(6)->trigger();
        QVERIFY(!options.isVisible());
        QCOMPARE(options.pos(), QPoint(120, 90));
        QVERIFY(!averages.isVisible());
        QCOMPARE(averages.geometry(), QRect(200, 150, 300, 200));
        QVERIFY(f.files.isVisible());
        QCOMPARE(f.files.geometry(), QRect(10, 20, 400, 300));
        QCOMPARE(f.state.Config.CurrentDesktop, 1);

        // Stored beyond every screen (a monitor that is gone): put on the
        // nearest screen, and the desktop keeps its values.
        f.state.Config.Desktops[1].AvgLeft = 5000;
        f.main.windowsMenu()->actions().at(6)->trigger();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(averages.geometry()));
        QCOMPARE(averages.geometry().right(), screen.right());
        QCOMPARE(f.state.Config.Desktops[1].AvgLeft, 5000);
    }

    void optionsMenuItemShowsTheWindowWithTheFirstColour() {
        Fixture f;
        f.state.Config.ColorList = {0x0000FF, 0x00FF00};
        // A main window not yet wired to an Options window.
        MainWindow main(f.controller);
        OptionsWindow options(f.controller, &main);
        QAction* item = main.windowsMenu()->actions().at(0);
        QVERIFY(!item->isEnabled());
        main.setOptionsWindow(&options);
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(options.isVisible());
        QCOMPARE(options.colorList()->currentRow(), 0);
    }

    void savePlotAsTvlProposesTheFileNameInTheWorkingFolder() {
        Fixture f;
        f.main.chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
            return f.path("A.P1");
        };
        QVERIFY(f.main.loadFirstPlot(std::nullopt));
        QStringList proposals;
        std::optional<QString> answer; // Cancel first
        f.main.chooseOverlayFile = [&](const QString& proposal) {
            proposals << proposal;
            return answer;
        };
        auto* item = f.main.findChild<QAction*>("saveTvlAction");
        QVERIFY(item && item->isEnabled());
        QCOMPARE(item->text(), QString("&Save plot as a TVL file"));
        item->trigger();
        QCOMPARE(proposals, QStringList{QDir(f.dir.path()).canonicalPath() + "/A.tvl"});
        QVERIFY(f.ui.Messages.empty());
        QVERIFY(!QFile::exists(f.path("A.tvl")));

        answer = f.path("chosen.tvl");
        item->trigger();
        QFile written(*answer);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The degree sign of the axis title as its Windows-1252 byte.
        QVERIFY2(bytes.startsWith("Plexomap Overlay Version=1\r\n2\r\nT(\xB0"
                                  "C)\r\nP(kbar)\r\nA.P1\r\n"),
                 bytes.left(80));
        QCOMPARE(f.ui.Messages,
                 std::vector<std::string>{"Plot is saved to " + answer->toStdString()});
    }

    void overlayFileFollowsTheLocaleAndMeasuresLegendLabels() {
        QCOMPARE(DecimalSeparatorOf(QLocale::c()), '.');
        QCOMPARE(DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ',');
        QCOMPARE(DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
        // Four digits and a hyphen in 8 points at 96 dots per inch: a digit is
        // about 6 pixels wide in an Arial-like font.
        const double w = LegendLabelWidth("20-30");
        QVERIFY2(w > 20 && w < 35, QByteArray::number(w));
        QVERIFY(LegendLabelWidth("<20") < w);
    }

    void exitSavesTheCommentsAndClearsThePlots() {
        Fixture f;
        f.main.chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
            return f.path("A.P1");
        };
        QVERIFY(f.main.loadFirstPlot(std::nullopt));
        f.state.Folder.FileComments[1] = "edited in the table";
        f.main.exitProgram();
        QVERIFY(f.state.Model.Plots.empty());
        QFile comments(f.path("Comments.dat"));
        QVERIFY(comments.open(QIODevice::ReadOnly));
        QCOMPARE(comments.readAll(), QByteArray("B.P1=edited in the table\r\n"));
    }

    // A check box of the Equilibria window hides a curve: the chart is drawn
    // again once, from the model as it is (the plot file is not read again,
    // the chart not rebuilt); a repaint with nothing changed draws nothing
    // anew, a new size draws once.
    void visibilityChangeRepaintsWithoutReadingOrRebuilding() {
        Fixture f;
        EquilibriaWindow equilibria(f.controller);
        f.main.chooseFile = [&](const QString&, const QString&) -> std::optional<QString> {
            return f.path("A.P1");
        };
        QVERIFY(f.main.loadFirstPlot(std::nullopt));
        f.main.resize(700, 500);
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main));
        ChartWidget* chart = f.main.chart();
        // Dark pixels (the curve is black) inside the frame of the plot area.
        auto curvePixels = [&] {
            const QImage shot = chart->grab().toImage();
            const QRect inside = chart->layout().plotArea.toAlignedRect().adjusted(3, 3, -3, -3);
            int n = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    n += qGray(shot.pixel(x, y)) < 128;
            return n;
        };
        QVERIFY(curvePixels() > 50);
        const int draws = chart->contentDrawCount();
        chart->repaint();
        QCOMPARE(chart->contentDrawCount(), draws);

        QVERIFY(QFile::remove(f.path("A.P1")));
        const tCurve* curves = f.state.Model.Plots.at(0).Curves.data();
        const ChartSeries* series = f.state.Chart.Series.data();
        equilibria.equilibriaList()->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(curvePixels(), 0);
        QCOMPARE(chart->contentDrawCount(), draws + 1);
        QCOMPARE(f.state.Model.Plots.at(0).Curves.data(), curves);
        QCOMPARE(f.state.Chart.Series.data(), series);
        QVERIFY(f.ui.Messages.empty());

        chart->repaint();
        QCOMPARE(chart->contentDrawCount(), draws + 1);
        const QSize size = chart->size();
        f.main.resize(760, 540);
        QTRY_VERIFY(chart->size() != size);
        chart->repaint();
        QCOMPARE(chart->contentDrawCount(), draws + 2);
    }

    // Stepping or clicking onto a damaged file with "Combine" off keeps the
    // chart, its lists and the counters exactly as they were.
    void aRefusedFileLeavesTheChartAsItWas() {
        Fixture f({{"A.P1", Head + Curve + Curve}, {"B.P1", Head + "  x 2    1\r\n"}});
        f.open("A.P1");
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(2));
        const QString memo = f.files.memo()->toPlainText();
        const auto items = f.state.EquilibriaView.Items;

        f.main.nextButton()->click();
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.ui.Messages[0])
                    .startsWith("Error: incorrect number of labels"));
        QCOMPARE(f.state.Model.PlotFiles.size(), std::size_t(1));
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(2));
        QCOMPARE(f.state.EquilibriaView.Items, items);
        QCOMPARE(f.counter("plotsCount"), QString("1"));
        QCOMPARE(f.counter("equilibriaCount"), QString("2"));
        QCOMPARE(f.files.memo()->toPlainText(), memo);
        QCOMPARE(f.state.Chart.TitleLines, std::vector<std::string>{"A.P1"});
    }

    // A text record of one 5 MB line: the window shows it cut, and laying it
    // out takes no time worth speaking of (it once took many minutes).
    void aHugeLineDoesNotStallTheInformationText() {
        const QByteArray line(5 * 1024 * 1024, 'w'); // one word: nowhere to wrap
        Fixture f({{"A.P1", Head + "    1\r\n 0 0 0 0 " + line + "\r\n" + Curve}});
        QElapsedTimer timer;
        timer.start();
        f.open("A.P1");
        f.files.resize(500, 300);
        f.files.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.files));
        f.files.grab();
        QApplication::processEvents();
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        const QString text = f.files.memo()->toPlainText();
        QVERIFY(text.size() < 10000);
        QVERIFY(text.contains(QRegularExpression("\\[\\.\\.\\. \\d+ more characters\\]")));
    }

    // A change made through the controller becomes one named step of the Edit
    // menu; undo and redo put the chart back; quick zooms are one step; another
    // plot opened starts a fresh history.
    void undoAndRedoNameAndRestoreOneActionEach() {
        Fixture f;
        f.open("A.P1");
        QApplication::processEvents();
        UndoRecorder& undo = *f.main.undoRecorder();
        QCOMPARE(undo.stack()->count(), 0);
        SetEquilibriumChecked(f.state, 0, false);
        f.controller.sync();
        f.controller.sync(); // nothing more changed: still one step
        QApplication::processEvents();
        QCOMPARE(undo.stack()->count(), 1);
        QCOMPARE(undo.undoAction()->text(), QString("&Undo hide 1 equilibrium"));
        undo.undoAction()->trigger();
        QVERIFY(f.state.Chart.Series[0].Active);
        QVERIFY(f.state.EquilibriaView.Checked[0]);
        QCOMPARE(undo.redoAction()->text(), QString("&Redo hide 1 equilibrium"));
        undo.redoAction()->trigger();
        QVERIFY(!f.state.Chart.Series[0].Active);

        const double was = f.state.Chart.Bottom.Minimum;
        for (int i = 1; i <= 3; ++i) {
            f.state.Chart.Bottom.Minimum = was + i;
            emit f.main.chart()->axesChanged();
            QApplication::processEvents();
        }
        QCOMPARE(undo.stack()->count(), 2);
        QCOMPARE(undo.undoAction()->text(), QString("&Undo zoom"));
        undo.undoAction()->trigger();
        QCOMPARE(f.state.Chart.Bottom.Minimum, was);

        // A drag with the right button is a pan.
        ChartWidget* chart = f.main.chart();
        chart->resize(600, 400);
        const QPoint from(300, 200);
        QTest::mousePress(chart, Qt::RightButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 20)),
                         chart->mapToGlobal(QPointF(from + QPoint(40, 20))), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        QTest::mouseRelease(chart, Qt::RightButton, {}, from + QPoint(40, 20));
        QApplication::processEvents();
        QCOMPARE(undo.undoAction()->text(), QString("&Undo pan"));
        undo.undoAction()->trigger();
        QCOMPARE(f.state.Chart.Bottom.Minimum, was);

        f.open("B.P1");
        QApplication::processEvents();
        QCOMPARE(undo.stack()->count(), 0);
        QVERIFY(!undo.undoAction()->isEnabled());
    }

    // Saved, then the view changed and another plot opened, then the session
    // opened: its plot and
    // its hidden equilibrium are back, and its history starts afresh.
    void aSessionSavedAndOpenedBringsBackThePlotAndItsView() {
        Fixture f;
        f.open("A.P1");
        SetEquilibriumChecked(f.state, 0, false);
        f.controller.sync();
        QApplication::processEvents();
        SessionActions& sessions = *f.main.sessionActions();
        const QString file = f.dir.filePath("view.gbxs");
        sessions.chooseFile = [&](bool, const QString&) -> std::optional<QString> { return file; };
        sessions.saveSession();
        QVERIFY(QFileInfo::exists(file));

        // The equilibrium shown again; C.P1 has it too.
        SetEquilibriumChecked(f.state, 0, true);
        f.open("C.P1");
        QVERIFY(f.state.Chart.Series[0].Active);
        QVERIFY(sessions.openSessionFile(file));
        QCOMPARE(QString::fromStdString(f.state.Model.PlotFiles.at(0)), f.path("A.P1"));
        QVERIFY(!f.state.Chart.Series[0].Active);
        QCOMPARE(f.main.undoRecorder()->stack()->count(), 0);

        QFile bad(f.dir.filePath("bad.gbxs"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"Format\": 3}");
        bad.close();
        QVERIFY(!sessions.openSessionFile(bad.fileName()));
        QVERIFY(f.ui.Messages.back().find("bad.gbxs: not a session") != std::string::npos);
        QCOMPARE(QString::fromStdString(f.state.Model.PlotFiles.at(0)), f.path("A.P1"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
