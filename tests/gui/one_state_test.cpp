// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One state, one refresh: undo, sessions, the watched folder and the Curves
// view tried together on a copy of the example folder, as a new user would.
// Every window tells the same truth after each sequence, and no file changes
// that the user did not ask to change.
#include "app_controller.h"
#include "app_windows.h"
#include "averages_window.h"
#include "changes_from_disk.h"
#include "folder_watcher.h"
#include "simple_curves_view.h"
#include "undo_actions.h"
#include "util/files.h"
#include "util/scripted_ui.h"
#include "util/text.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <filesystem>

using namespace gbx;

namespace {

constexpr int Second = 1000;
constexpr int ColXm = 6; // the table's simple-average Xm

struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    AppWindows windows{controller};
    MainWindow& main = windows.main;
    AveragesWindow& averages = windows.averages;

    Fixture(const char* first = "RS-01.P1") {
        std::filesystem::copy(GBX_EXAMPLES "/Rock-suite", dir.path().toStdString());
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        const QString file = dir.filePath(first);
        main.chooseFile = [file](const QString&, const QString&) { return file; };
        main.loadFirstPlot(std::nullopt);
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    std::string bytes(const char* name) const { return ReadFileBytes(path(name)).value_or(""); }
    // Written as another program writes: a temporary file renamed over it.
    void replaceFromOutside(const char* name, const std::string& text) const {
        const std::string tmp = path("outside.tmp");
        FILE* f = std::fopen(tmp.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        std::filesystem::rename(tmp, path(name));
    }
    void trigger(const char* action) { main.findChild<QAction*>(action)->trigger(); }
    UndoRecorder& undo() { return *main.undoRecorder(); }
    SimpleCurvesView& curves() { return *averages.curvesView(); }
    QString cell(int row, int column) const { return averages.table()->item(row, column)->text(); }
    QStringList curveRows() {
        QStringList rows;
        QTreeWidget* list = curves().list();
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            rows << list->topLevelItem(r)->text(SimpleCurvesView::ColNumber) + " " +
                        list->topLevelItem(r)->text(SimpleCurvesView::ColEquilibrium);
        return rows;
    }
    QTreeWidgetItem* curveRow(const QString& equilibrium) {
        QTreeWidget* list = curves().list();
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(SimpleCurvesView::ColEquilibrium) == equilibrium)
                return list->topLevelItem(r);
        return nullptr;
    }
    QString note() const { return main.folderNoteLabel()->text(); }
    // With GBX_SCREENSHOTS=DIR the windows are saved there as pictures, to be
    // looked at (xvfb-run -a ... with QT_QPA_PLATFORM=xcb).
    void shot(const char* name) {
        const QByteArray folder = qgetenv("GBX_SCREENSHOTS");
        if (folder.isEmpty()) return;
        main.resize(900, 600);
        main.show();
        averages.show();
        QApplication::processEvents();
        main.grab().save(QString(folder) + "/" + name + "-main.png");
        averages.grab().save(QString(folder) + "/" + name + "-table.png");
    }
};

// RS-01.P1 without its first curve (its header, nodes and two labels).
std::string WithoutFirstCurve(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    lines.erase(lines.begin() + 5, lines.begin() + 12);
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace

class OneStateTest : public QObject {
    Q_OBJECT
  private slots:
    // A refused file at start-up is no step; exit writes no comments.
    void aRefusedFirstFileLeavesNoUndoStepAndNoWrite() {
        QTemporaryDir dir;
        std::filesystem::copy(GBX_EXAMPLES "/Rock-suite", dir.path().toStdString());
        const std::string comments =
            ReadFileBytes(dir.filePath("Comments.dat").toStdString()).value_or("");
        QFile session(dir.filePath("view.gbxs"));
        QVERIFY(session.open(QIODevice::WriteOnly));
        session.write("{\"Format\": \"GBX_View session\"}");
        session.close();
        AppState state;
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        ScriptedUi ui;
        AppController controller{state, ui};
        AppWindows windows{controller};
        const QString file = dir.filePath("view.gbxs");
        windows.main.chooseFile = [file](const QString&, const QString&) { return file; };
        QVERIFY(windows.main.loadFirstPlot(std::nullopt));
        QCOMPARE(ui.Messages.size(), std::size_t(1)); // the refusal
        QCOMPARE(state.Folder.FileComments.size(), std::size_t(8));
        QApplication::processEvents();
        QVERIFY(!windows.main.undoRecorder()->undoAction()->isEnabled());
        QCOMPARE(windows.main.undoRecorder()->stack()->count(), 0);
        windows.main.close();
        QCOMPARE(ReadFileBytes(dir.filePath("Comments.dat").toStdString()).value_or(""), comments);
    }

    // The plot file re-read from outside: the Curves view follows, and a
    // click hides the equilibrium of the row clicked.
    void theCurvesViewFollowsAPlotReadAgainAndAClickHidesItsRow() {
        Fixture f;
        f.trigger("tableAllAction");
        QVERIFY(f.curveRows().join("|").contains("Alm+Phl=Py+Ann"));
        f.replaceFromOutside("RS-01.P1", WithoutFirstCurve(f.bytes("RS-01.P1")));
        f.main.folderWatcher()->refreshNow();
        QCOMPARE(f.ui.Questions.size(), std::size_t(1)); // shown equilibria gone: asked
        QVERIFY2(!f.curveRows().join("|").contains("Alm+Phl=Py+Ann"),
                 qPrintable(f.curveRows().join("|")));
        QTreeWidgetItem* row = f.curveRow("Alm+Ms=Ann+2Sil+Qz");
        QVERIFY(row);
        const int number = row->text(SimpleCurvesView::ColNumber).toInt();
        f.curves().toggleCurve(number);
        const std::string& title = f.state.EquilibriaView.Items[std::size_t(number - 1)];
        QVERIFY2(title.find("Alm+Ms=Ann+2Sil+Qz") != std::string::npos, title.c_str());
        QVERIFY(!f.state.EquilibriaView.Checked[std::size_t(number - 1)]);
        QVERIFY(f.curveRow("Alm+Ms=Ann+2Sil+Qz")->text(SimpleCurvesView::ColShift) == "hidden");
        f.shot("case2");
    }

    // A click in the Curves view writes Simple.AVG; the watcher knows it
    // for the program's own write: no box, no refresh, nothing on the line.
    void theProgramsOwnWriteIsNoChangeFromDisk() {
        Fixture f;
        f.trigger("tableAllAction");
        const std::string before = f.bytes("Simple.AVG");
        f.curves().toggleCurve(f.curves().list()->topLevelItem(0)->text(0).toInt());
        QVERIFY(f.bytes("Simple.AVG") != before);
        QTest::qWait(3 * FolderWatcher::SettleMilliseconds);
        QCOMPARE(f.note(), QString());
        QVERIFY(f.ui.Messages.empty());
        f.shot("case3");
        f.main.folderWatcher()->refreshNow();
        QCOMPARE(f.note(), QString("Refresh: nothing changed on disk"));
    }

    // Several outside changes at once, with a comment not saved yet: one
    // refresh takes them all in, without a box, and F5 then finds nothing.
    void oneRefreshTakesInEveryChangeOfTheFolder() {
        Fixture f;
        f.trigger("tableAllAction");
        f.state.Folder.FileComments[1] = "typed, not saved";
        f.controller.sync();
        f.replaceFromOutside("Comments.dat", "RS-01.P1=edited outside\r\nRS-02.P1=outside too\r\n");
        std::filesystem::copy_file(f.path("RS-03.P1"), f.path("RS-09.P1"));
        std::filesystem::remove(f.path("RS-08.P1"));
        f.replaceFromOutside("RS-02.AVG", f.bytes("RS-05.AVG"));
        QTRY_VERIFY_WITH_TIMEOUT(!f.note().isEmpty(), 2 * Second);
        QTest::qWait(2 * FolderWatcher::SettleMilliseconds); // any second look
        const auto& list = f.state.Folder.PlotFileList;
        QVERIFY(std::find(list.begin(), list.end(), "RS-09.P1") != list.end());
        QVERIFY(std::find(list.begin(), list.end(), "RS-08.P1") == list.end());
        QCOMPARE(f.averages.table()->rowCount(), int(list.size()));
        QVERIFY(f.state.Folder.AvgSlots[1] && f.state.Folder.AvgSlots[4]);
        QCOMPARE(f.state.Folder.AvgSlots[1]->ByKind[0][0].X,
                 f.state.Folder.AvgSlots[4]->ByKind[0][0].X);
        QCOMPARE(f.state.Folder.FileComments[0], std::string("edited outside"));
        QCOMPARE(f.state.Folder.FileComments[1], std::string("typed, not saved"));
        QVERIFY(f.ui.Messages.empty()); // told on the status line and in the list
        QVERIFY(f.main.changesFromDisk()->list()->count() > 0);
        QVERIFY(f.main.changesFromDisk()->button()->isVisibleTo(&f.main));
        f.shot("case4");
        if (!qgetenv("GBX_SCREENSHOTS").isEmpty()) {
            f.main.changesFromDisk()->show();
            QApplication::processEvents();
            f.main.changesFromDisk()->grab().save(qgetenv("GBX_SCREENSHOTS") +
                                                  "/case4-changes.png");
        }
        f.main.folderWatcher()->refreshNow();
        QCOMPARE(f.note(), QString("Refresh: nothing changed on disk"));
    }

    // The table of averages opened over the file it opens first keeps the zoom.
    void openingTheTableKeepsTheZoom() {
        Fixture f;
        ChartAxis& x = f.state.Chart.Bottom;
        x.Automatic = false;
        x.Minimum = 600;
        x.Maximum = 650;
        f.undo().nameNextStep("zoom");
        f.controller.sync();
        QCOMPARE(f.undo().stack()->count(), 1);
        f.trigger("tableAllAction");
        QCOMPARE(f.state.Chart.Bottom.Minimum, 600.0);
        QCOMPARE(f.state.Chart.Bottom.Maximum, 650.0);
        QCOMPARE(f.undo().stack()->count(), 1);
        QCOMPARE(f.undo().undoAction()->text(), QString("&Undo zoom"));
        f.shot("case5");
    }

    // The Curves view's caption is the row's; what the curves shown now give
    // is said apart. An undo of a hide writes nothing.
    void theTableAndTheCurvesViewTellOneTruth() {
        Fixture f;
        f.trigger("tableAllAction");
        QLabel* caption = f.curves().findChild<QLabel*>("curvesCaption");
        QVERIFY2(caption->text().contains("Xm=" + f.cell(0, ColXm)), qPrintable(caption->text()));
        const int number = f.curves().list()->topLevelItem(0)->text(0).toInt();
        f.curves().toggleCurve(number);
        QVERIFY2(caption->text().contains("Xm=" + f.cell(0, ColXm)), qPrintable(caption->text()));
        const std::string written = f.bytes("Simple.AVG");
        QCOMPARE(f.undo().undoAction()->text(), QString("&Undo hide 1 equilibrium"));
        f.undo().undoAction()->trigger();
        QVERIFY(f.state.EquilibriaView.Checked[std::size_t(number - 1)]);
        QCOMPARE(f.bytes("Simple.AVG"), written); // an undo writes no file
        QVERIFY2(caption->text().contains("Xm=" + f.cell(0, ColXm)), qPrintable(caption->text()));
        QVERIFY2(f.curves().summary()->text().startsWith("The curves shown now give nR="),
                 qPrintable(f.curves().summary()->text()));
        f.shot("case6");
    }
};

QTEST_MAIN(OneStateTest)
#include "one_state_test.moc"
