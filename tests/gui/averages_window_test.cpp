// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Averages window and the Find pop-up on a copy of the example folder,
// reached through the main window's menu: the kinds of the table, the first
// file opened, sorting by a header click, simple averages refreshing the shown
// table, the ticks, the TAB file, comments, the Find pop-up selecting the row
// of a combination of analyses, the table following the working folder, and
// a batch run of the ticked rows with the run log it leaves, and the Curves
// view beside the table.
#include "app_controller.h"
#include "app_windows.h"
#include "averages_window.h"
#include "find_popup.h"
#include "main_window.h"
#include "options_window.h"
#include "plot_files_window.h"
#include "simple_curves_view.h"
#include "undo_actions.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/scripted_ui.h"
#include "util/text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

#include <filesystem>

using namespace gbx;

namespace {

// The example folder with a reference file of four analyses per file and one
// more file of a single curve (no simple average, no analyses), wired as the
// program wires its windows.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    AppWindows windows{controller};
    MainWindow& main = windows.main;
    PlotFilesWindow& files = windows.plotFiles;
    AveragesWindow& averages = windows.averages;
    FindPopup& find = windows.find;

    Fixture() {
        const std::string folder = dir.path().toStdString();
        std::filesystem::copy(GBX_EXAMPLES "/Rock-suite", folder);
        std::filesystem::remove(JoinPath(folder, "Simple.AVG"));
        QFile one(dir.filePath("RS-09.P1"));
        one.open(QIODevice::WriteOnly);
        one.write("T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n"
                  "    2    2    0    0    1\r\n   500.000  3000.000 1   600.000  5000.000 1\r\n"
                  "   1.0   2.0   0.0   1  Ky\r\n   1.0   2.0   0.0   1  Sil\r\n");
        one.close();
        // Four analyses for every file but RS-09, which has none.
        QFile ref(dir.filePath("Rock-suite_REF.TXT"));
        ref.open(QIODevice::WriteOnly);
        ref.write("Analyses of the RS suite\r\n"
                  "RS-01: Grt-1 Bi-2 Pl-1 Mu-1\r\nRS-02: Grt-2 Bi-1 Pl-1 Mu-1\r\n"
                  "RS-03: Grt-1 Bi-1 Pl-2 Mu-2\r\nRS-04: Grt-3 Bi-2 Pl-1 Mu-1\r\n"
                  "RS-05: Grt-1 Bi-3 Pl-1 Mu-2\r\nRS-06: Grt-2 Bi-2 Pl-2 Mu-1\r\n"
                  "RS-07: Grt-4 Bi-1 Pl-1 Mu-3\r\nRS-08: Grt-1 Bi-1 Pl-1 Mu-1\r\n");
        ref.close();
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        const QString first = dir.filePath("RS-03.P1");
        main.chooseFile = [first](const QString&, const QString&) { return first; };
        main.loadFirstPlot(std::nullopt);
    }
    void trigger(const char* action) { main.findChild<QAction*>(action)->trigger(); }
    QTableWidget* table() const { return averages.table(); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < table()->rowCount(); ++r)
            texts << cell(r, c);
        return texts;
    }
    QString loaded() const {
        return QString::fromStdString(FileNameOf(state.Model.PlotFiles.back()));
    }
    int selected() const {
        const auto rows = table()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
};

} // namespace

class AveragesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The Find pop-up keeps its place unless it covers the table's rows or
    // another window; then it goes beside the table's window: right, else
    // left, else above or below, where it covers nothing if it can.
    void findPopupLeavesTheRowsFree_data() {
        QTest::addColumn<QRect>("popup");
        QTest::addColumn<QRect>("other");
        QTest::addColumn<QPoint>("place");
        // Table window 800,100 - 1299,499 (rows from 820,150); screen 1600 x 1000.
        const QRect none;
        QTest::newRow("clear of the rows") << QRect(100, 600, 120, 110) << none << QPoint(100, 600);
        QTest::newRow("over the header only")
            << QRect(850, 20, 120, 110) << none << QPoint(850, 20);
        QTest::newRow("over the rows") << QRect(810, 250, 120, 110) << none << QPoint(1304, 100);
        QTest::newRow("wide: left") << QRect(810, 250, 400, 110) << none << QPoint(396, 100);
        QTest::newRow("wider: below") << QRect(810, 250, 1000, 110) << none << QPoint(600, 504);
        QTest::newRow("no room: stays") << QRect(810, 250, 1000, 600) << none << QPoint(810, 250);
        QTest::newRow("over another window")
            << QRect(100, 600, 120, 110) << QRect(50, 550, 300, 300) << QPoint(1304, 100);
        QTest::newRow("another window on the right: left")
            << QRect(810, 250, 120, 110) << QRect(1300, 50, 300, 400) << QPoint(676, 100);
        QTest::newRow("covered everywhere: clear of the rows")
            << QRect(810, 250, 120, 110) << QRect(0, 0, 1600, 1000) << QPoint(1304, 100);
    }
    void findPopupLeavesTheRowsFree() {
        QFETCH(QRect, popup);
        QFETCH(QRect, other);
        QFETCH(QPoint, place);
        const QRect rows(820, 150, 460, 330), window(800, 100, 500, 400), screen(0, 0, 1600, 1000);
        std::vector<QRect> others;
        if (!other.isNull()) others.push_back(other);
        QCOMPARE(PlaceClearOf(popup, rows, window, screen, others), place);
    }

    // Shown, the pop-up covers neither the table's rows nor the Equilibria
    // window, also when a session shows it; it follows the table's window.
    void findPopupStandsClearAndFollowsTheTable() {
        Fixture f;
        f.averages.setGeometry(300, 200, 500, 300);
        f.find.move(320, 260);                                // a stored place over the rows
        f.windows.equilibria.setGeometry(850, 150, 200, 300); // on the table's right
        f.windows.equilibria.show();
        f.trigger("tableAllAction");
        QVERIFY(QTest::qWaitForWindowExposed(&f.find));
        const QRect rows(f.table()->viewport()->mapToGlobal(QPoint(0, 0)),
                         f.table()->viewport()->size());
        QVERIFY(!f.find.frameGeometry().intersects(rows));
        QVERIFY(!f.find.frameGeometry().intersects(f.windows.equilibria.frameGeometry()));

        const QPoint was = f.find.pos();
        f.averages.move(f.averages.pos() + QPoint(30, 40));
        QTRY_COMPARE(f.find.pos(), was + QPoint(30, 40));

        // Hidden and shown again (as a session shows it) over the rows: moved.
        f.find.hide();
        f.find.move(f.table()->viewport()->mapToGlobal(QPoint(10, 10)));
        f.find.show();
        const QRect rowsNow(f.table()->viewport()->mapToGlobal(QPoint(0, 0)),
                            f.table()->viewport()->size());
        QVERIFY(!f.find.frameGeometry().intersects(rowsNow));
    }

    void tableOfAKindOpensTheFirstFileAndFillsTheFindPopup() {
        Fixture f;
        QCOMPARE(f.averages.windowTitle(), QString("Averages"));
        QVERIFY(!f.averages.isVisible());
        f.trigger("table15sAction");
        QVERIFY(f.averages.isVisible());
        QVERIFY(f.find.isVisible());
        QCOMPARE(f.averages.windowTitle(), QString("Averages: 15s"));
        QCOMPARE(f.table()->rowCount(), 9);
        QCOMPARE(f.selected(), 0);
        QCOMPARE(f.loaded(), QString("RS-01.P1")); // selecting row 0 opens the first file
        QCOMPARE(f.cell(0, 10), QString("Grt-1 Bi-2 Pl-1 Mu-1"));
        QCOMPARE(f.cell(5, 1), QString()); // RS-06 has no averages
        // Find: one row per mineral of the first file, the analyses of row 0.
        QCOMPARE(f.find.grid()->rowCount(), 4);
        QCOMPARE(f.find.grid()->item(0, 0)->text(), QString("Grt 4"));
        QCOMPARE(f.find.grid()->item(1, 1)->text(), QString("2"));

        f.trigger("tableAllAction");
        QCOMPARE(f.averages.windowTitle(), QString("Averages: All"));
        QVERIFY(!f.cell(0, 1).isEmpty());
        f.averages.close();
        QVERIFY(!f.find.isVisible()); // closing the table closes the Find pop-up
    }

    void simpleAveragesRefreshTheShownTableAndSortByScatterPutsTheEmptyLast() {
        Fixture f;
        f.trigger("tableAllAction");
        QCOMPARE(f.column(9), QStringList(9, QString()));
        QString scatterWhenTold;
        f.ui.Echo = [&](const std::string&) { scatterWhenTold = f.cell(0, 9); };
        f.trigger("simpleAveragesAction");
        QVERIFY(!scatterWhenTold.isEmpty()); // the table was rebuilt before the message
        QCOMPARE(f.ui.Messages.back(), std::string("9 plot files processed!"));
        QVERIFY(QFile::exists(f.dir.filePath("Simple.AVG")));
        QCOMPARE(f.cell(8, 8), QString("1")); // RS-09 has one curve
        QCOMPARE(f.cell(8, 9), QString());

        f.averages.selectRow(2); // RS-03
        f.table()->horizontalHeader()->sectionClicked(9);
        QCOMPARE(f.table()->horizontalHeaderItem(9)->text(), QString("< Scatter >"));
        const QStringList scatter = f.column(9);
        QCOMPARE(scatter.last(), QString());
        for (int r = 1; r + 1 < scatter.size(); ++r)
            QVERIFY(scatter[r - 1].toDouble() <= scatter[r].toDouble());
        QCOMPARE(f.cell(f.selected(), 0), QString("RS-03.P1")); // the selection follows its row
        const QStringList order = f.column(0);
        f.table()->horizontalHeader()->sectionClicked(9);
        QCOMPARE(f.column(0), order);

        f.averages.findChild<QPushButton*>("saveTabButton")->click();
        const QString tab = f.dir.filePath("AVG_All-Scatter.TAB");
        QCOMPARE(f.ui.Messages.back(), QDir::cleanPath(tab).toStdString() + " written.");
        const auto bytes = ReadFileBytes(tab.toStdString());
        QVERIFY(bytes && bytes->find("\r\n" + order[0].toStdString() + "\t") != std::string::npos);
    }

    void unitSwitchShowsTheShownTableInTheNewUnits() {
        Fixture f;
        OptionsWindow options{f.controller, &f.main};
        options.refill();
        f.trigger("tableAllAction");
        QVERIFY(f.state.Config.Bar2kbar);
        const double kbar = f.cell(0, 4).toDouble(); // Y of RS-01 on its pressure axis
        QVERIFY(kbar > 1 && kbar < 12);
        options.kbarBox()->click();
        QVERIFY(!f.state.Config.Bar2kbar);
        QVERIFY(qAbs(f.cell(0, 4).toDouble() - kbar * 1000) < 0.1);
    }

    void ticksCommentsAndTheRowsOfABatch() {
        Fixture f;
        QVERIFY(!f.averages.shownRows());
        QVERIFY(!f.main.tableRows()); // a batch run then takes the whole plot-file list
        f.trigger("tableAllAction");
        f.averages.selectRow(3);
        f.averages.findChild<QAction*>("checkAboveAction")->trigger();
        const auto rows = f.averages.shownRows();
        QVERIFY(rows);
        QCOMPARE(rows->size(), std::size_t(9));
        for (int r = 0; r < 9; ++r) {
            QCOMPARE((*rows)[std::size_t(r)].second, r <= 3);
            QCOMPARE(f.table()->item(r, 0)->checkState(), r <= 3 ? Qt::Checked : Qt::Unchecked);
        }
        f.averages.findChild<QAction*>("uncheckAllAction")->trigger();
        QCOMPARE(f.table()->item(0, 0)->checkState(), Qt::Unchecked);
        f.table()->item(5, 0)->setCheckState(Qt::Checked);
        QVERIFY((*f.averages.shownRows())[5].second);
        QCOMPARE(f.main.tableRows(), f.averages.shownRows()); // the rows a batch run takes

        const QString before = f.cell(3, 11);
        f.ui.TextAnswers = {std::nullopt, std::string("sillimanite zone")};
        f.averages.editComment();
        QCOMPARE(f.cell(3, 11), before); // a cancelled box changes nothing
        f.averages.editComment();
        QCOMPARE(f.cell(3, 11), QString("sillimanite zone"));
        QCOMPARE(f.state.Folder.FileComments[3], std::string("sillimanite zone"));
    }

    void theTableFollowsTheWorkingFolder() {
        Fixture f;
        f.trigger("tableAllAction");
        // Another folder of two plot files, opened at its second one.
        QTemporaryDir other;
        for (const char* n : {"RS-01.P1", "RS-02.P1", "RS01.CMP", "RS02.CMP"})
            QFile::copy(QString(GBX_EXAMPLES "/Rock-suite/") + n, other.filePath(n));
        QFile::rename(other.filePath("RS-01.P1"), other.filePath("X1.P1"));
        QFile::rename(other.filePath("RS-02.P1"), other.filePath("X2.P1"));
        const QString second = other.filePath("X2.P1");
        f.main.chooseFile = [second](const QString&, const QString&) { return second; };
        f.main.open();
        QCOMPARE(f.column(0), (QStringList{"X1.P1", "X2.P1"}));
        QCOMPARE(f.averages.windowTitle(), QString("Averages: All"));
        QCOMPARE(f.loaded(), QString("X2.P1")); // the file opened, not the first row's
        QCOMPARE(f.selected(), 1);
        QCOMPARE(f.find.grid()->rowCount(), 1); // no reference file here

        // A comment typed into the table goes to this folder's Comments.dat.
        f.ui.TextAnswers = {std::string("garnet zone")};
        f.averages.editComment();
        f.averages.findChild<QPushButton*>("saveTabButton")->click();
        const auto tab = ReadFileBytes(other.filePath("AVG_All.TAB").toStdString());
        QVERIFY(tab && tab->find("RS-0") == std::string::npos &&
                tab->find("X2.P1\t") != std::string::npos);
        const QString back = f.dir.filePath("RS-05.P1");
        f.main.chooseFile = [back](const QString&, const QString&) { return back; };
        f.main.open();
        QCOMPARE(ReadFileBytes(other.filePath("Comments.dat").toStdString()),
                 std::optional<std::string>("X2.P1=garnet zone\r\n"));
        QVERIFY(ReadFileBytes(f.dir.filePath("Comments.dat").toStdString())->find("garnet") ==
                std::string::npos);
        QCOMPARE(f.table()->rowCount(), 9);
        QCOMPARE(f.loaded(), QString("RS-05.P1"));

        // A hidden table shown again (as a desktop shows it) shows the folder of now.
        f.averages.close();
        f.main.chooseFile = [second](const QString&, const QString&) { return second; };
        f.main.open();
        f.averages.show();
        QCOMPARE(f.column(0), (QStringList{"X1.P1", "X2.P1"}));
        QCOMPARE(f.loaded(), QString("X2.P1"));
    }

    void aBatchOfTheTickedRowsLeavesItsLogAndSummary() {
        Fixture f;
        // The package stands in: a program in DOSBox's place that writes the
        // batch output after a moment.
        QTemporaryDir pkg;
        auto write = [](const QString& path, const std::string& bytes) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes.data(), qint64(bytes.size()));
        };
        write(pkg.filePath("PTAXCON.FIG"), "1\r\n2\r\n3\r\n4\r\n5\r\nOLD.TDB,PKG,OLD.SLN\r\n7\r\n");
        write(pkg.filePath("BATCH.DAT"), "X:\\,RESTART.RES,*OLD.TDB,PKG,CMP.DAT\r\n");
        auto section = [](const char* name, bool averages) {
            std::string s = std::string(" Intersections of D:\\") + name + "\r\n";
            if (averages)
                s += " Tot Ints # 3\r\n    Avg        3 5000.0 50.0 600.0 5.0\r\n Refining\r\n"
                     " Tot Ints # 2\r\n    Avg        2 5001.0 50.0 601.0 5.0\r\n -Exclusion\r\n";
            return s;
        };
        const std::string output =
            section("RS-03.P1", true) + section("RS-04.P1", true) + section("RS-06.P1", false);
        write(pkg.filePath("output.avg"), output);
        write(pkg.filePath("dosbox"), "#!/bin/sh\nsleep 1.2\ncp '" +
                                          pkg.filePath("output.avg").toStdString() + "' '" +
                                          f.dir.filePath("CMP.AVG").toStdString() + "'\n");
        QFile::setPermissions(pkg.filePath("dosbox"), QFile::ReadOwner | QFile::ExeOwner);
        f.state.Config.GBXDir = pkg.path().toStdString();
        f.state.Config.Databases = {{"D.TDB", "S.SLN"}};
        f.state.Config.CurrentTDB = 0;
        f.state.Package.UseDosBox = true;
        f.state.Package.DosBoxProgram = pkg.filePath("dosbox").toStdString();

        f.trigger("tableAllAction");
        for (int row : {2, 3, 5}) // RS-03, RS-04 and RS-06: none has averages yet
            f.table()->item(row, 0)->setCheckState(Qt::Checked);
        f.averages.selectRow(4); // RS-05 is on the chart during the run
        const QString information = f.files.memo()->toPlainText();
        f.state.Package.BatchRun = true;
        // What the status line said while the package ran, under the busy pointer.
        QStringList during;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QApplication::overrideCursor()) during << f.main.runStatusLabel()->text();
        });
        watch.start(100);
        f.trigger("runAction");
        watch.stop();

        QVERIFY(!during.isEmpty());
        QVERIFY2(QRegularExpression("^ZORIRIR\\.EXE, batch run: RS-03\\.P1, file 1 of 3, "
                                    "0:0\\d elapsed$")
                     .match(during.first())
                     .hasMatch(),
                 qPrintable(during.first()));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.main.runStatusLabel()->text(),
                 QString("Batch run: 3 files, 2 OK, 1 averages fault"));
        QCOMPARE(f.files.runLog()->toPlainText(),
                 QString("1. RS-03.P1: OK\n2. RS-04.P1: OK\n3. RS-06.P1: averages fault"));
        QCOMPARE(f.files.infoTabs()->currentWidget(), f.files.runLog());
        // The table is rebuilt with the averages read back; nothing else was opened.
        QCOMPARE(f.files.memo()->toPlainText(), information);
        QCOMPARE(f.loaded(), QString("RS-05.P1"));
        QCOMPARE(f.cell(f.selected(), 0), QString("RS-05.P1"));
        QCOMPARE(f.cell(2, 2), QString("600.00"));
        QCOMPARE(f.cell(3, 2), QString("600.00"));
        QCOMPARE(f.cell(5, 2), QString());
        QCOMPARE(ReadFileBytes(f.dir.filePath("CMP.AVG").toStdString()),
                 std::optional<std::string>(output));
        QVERIFY(f.ui.Messages.empty());
    }

    void findSelectsTheRowOfTheChosenCombination() {
        Fixture f;
        f.trigger("tableAllAction");
        QCOMPARE(f.find.grid()->item(1, 0)->text(), QString("Bi 3"));
        QCOMPARE(f.cell(8, 10), QString("-"));
        f.find.choose(0, "2"); // Grt-2 Bi-2 Pl-1 Mu-1: no file
        QCOMPARE(f.selected(), 0);
        QCOMPARE(f.loaded(), QString("RS-01.P1"));
        f.find.choose(2, "2"); // Grt-2 Bi-2 Pl-2 Mu-1: RS-06
        QCOMPARE(f.selected(), 5);
        QCOMPARE(f.loaded(), QString("RS-06.P1"));
        f.find.choose(1, "1"); // Grt-2 Bi-1 Pl-2 Mu-1: no file
        QCOMPARE(f.selected(), 5);

        f.find.openChoice(0);
        QVERIFY(f.find.combo()->isVisible());
        QCOMPARE(f.find.combo()->count(), 4);
        QCOMPARE(f.find.combo()->currentText(), QString("2"));
        f.find.combo()->hidePopup();
        f.find.choose(0, "1"); // Grt-1 Bi-1 Pl-2 Mu-2 after selecting RS-03
        QVERIFY(!f.find.combo()->isVisible());
        QCOMPARE(f.selected(), 5);
        f.find.choose(3, "2");
        QCOMPARE(f.selected(), 2);
        QCOMPARE(f.loaded(), QString("RS-03.P1"));
    }

    // The Curves view lists the selected file's curves by shift; a click hides
    // the curve and the table shows the average without it; Ctrl+click only
    // shows that average on the chart.
    void curvesViewHidesOrComparesTheCurveThatPullsTheAverage() {
        Fixture f;
        f.trigger("tableAllAction");
        f.averages.selectRow(0); // RS-01
        SimpleCurvesView* view = f.averages.curvesView();
        QTreeWidget* list = view->list();
        QVERIFY(view->content().Readable && view->content().Jack);
        const CurvesViewContent before = view->content();
        QCOMPARE(list->topLevelItemCount(), int(before.Rows.size()));
        for (int r = 1; r < list->topLevelItemCount(); ++r)
            QVERIFY(list->topLevelItem(r - 1)->text(SimpleCurvesView::ColShift).toDouble() >=
                    list->topLevelItem(r)->text(SimpleCurvesView::ColShift).toDouble());
        QVERIFY(view->summary()->text().contains("Jackknife: SXm="));

        // The curve that pulls most, compared and then hidden.
        const int number = list->topLevelItem(0)->text(SimpleCurvesView::ColNumber).toInt();
        const LeftOutAverage without =
            *std::find_if(before.Rows.begin(), before.Rows.end(), [&](const CurvesViewRow& c) {
                 return c.Number == number;
             })->LeftOut;
        view->compareCurve(number);
        QVERIFY(f.state.Overlay.Comparison);
        QCOMPARE(f.state.Overlay.Comparison->X, without.Xm);
        QVERIFY(f.state.EquilibriaView.Checked[std::size_t(number - 1)]);
        view->compareCurve(number); // again: the comparison ends
        QVERIFY(!f.state.Overlay.Comparison);

        view->toggleCurve(number);
        QVERIFY(!f.state.EquilibriaView.Checked[std::size_t(number - 1)]);
        QCOMPARE(f.state.Folder.SimpleAverages[0].Xm, without.Xm);
        QCOMPARE(f.cell(0, 6), QString::fromStdString(FormatNumber(without.Xm, "0.0#")));
        QCOMPARE(f.loaded(), QString("RS-01.P1"));
        const int last = list->topLevelItemCount() - 1;
        QCOMPARE(list->topLevelItem(last)->text(SimpleCurvesView::ColShift), QString("hidden"));
        QCOMPARE(list->topLevelItem(last)->text(SimpleCurvesView::ColNumber).toInt(), number);
        view->toggleCurve(number, true); // its hidden row: shown again
        QVERIFY(f.state.EquilibriaView.Checked[std::size_t(number - 1)]);
        QCOMPARE(f.state.Folder.SimpleAverages[0], before.Now.value_or(before.Average));

        // A curve hidden from the Curves view is one step of the undo history,
        // named as a hide in the Equilibria window is.
        QApplication::processEvents();
        UndoRecorder& undo = *f.main.undoRecorder();
        const int steps = undo.stack()->count();
        view->toggleCurve(number);
        QApplication::processEvents();
        QCOMPARE(undo.stack()->count(), steps + 1);
        QCOMPARE(undo.undoAction()->text(), QString("&Undo hide 1 equilibrium"));
        undo.undoAction()->trigger();
        QVERIFY(f.state.EquilibriaView.Checked[std::size_t(number - 1)]);
        QVERIFY(f.state.Chart.Series[std::size_t(number - 1)].Active);
    }
};

QTEST_MAIN(AveragesWindowTest)
#include "averages_window_test.moc"
