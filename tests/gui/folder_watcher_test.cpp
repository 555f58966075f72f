// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Files dropped on the main window and on the CMP-files window, and a working
// folder that changes from outside while the windows are open: each change is
// seen within a second; the program's own writes bring no refresh.
#include "app_controller.h"
#include "cmp_window.h"
#include "commands/options_commands.h"
#include "folder_watcher.h"
#include "main_window.h"
#include "options_window.h"
#include "plot_files_window.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

using namespace gbx;

namespace {

// Every plot file written here starts with these header bytes, and the curve blocks below are
// appended after them.
const QByteArray Head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
// One curve block. The reread tests count series by writing a plot with more of these blocks, or
// with AndSil as well.
const QByteArray KySil = "    2    2    0    0    0\r\n"
                         "   500.000  3000.000 1   600.000  5000.000 1\r\n"
                         " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n";
const QByteArray AndSil = "    2    2    0    0    0\r\n"
                          "   520.000  3000.000 1   620.000  5000.000 1\r\n"
                          " 1 1 1 1 And\r\n 1 1 1 1 Sil\r\n";
// Placed between Head and a curve block in A.P1, it names RS01.CMP, the composition file that the
// CMP-files window then lists.
const QByteArray NamesCmp = "    1    0\r\n 1 1 1 1 RS01.CMP\r\n";
// Text of an .AVG file, from which the averages test expects an X of 600.
const QByteArray AvgFile = "Intersections\r\n Tot Ints #  Used\r\n"
                           "      40      30 6000.00 300.00 600.00 9.00\r\n-Exclusion\r\n";

// Timeout in milliseconds for the waits below; each change from outside must be seen within it.
constexpr int Second = 1000;

struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    MainWindow main{controller};
    PlotFilesWindow files{controller, &main, &main};

    // Three identical plots A, B and C are written and only the P1 extension is checked; nothing
    // is loaded until open is called.
    Fixture() {
        for (const char* name : {"A.P1", "B.P1", "C.P1"})
            write(name, Head + KySil);
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        main.setPlotFilesWindow(&files);
    }
    // Paths are cleaned so that the expected messages built from them compare equal to the
    // program's.
    QString path(const QString& name) const { return QDir::cleanPath(dir.filePath(name)); }
    // WriteOnly truncates, so writing an existing name replaces its content, which is how the
    // tests change files on disk.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void open(const char* name) {
        // The file dialog is replaced by a hook that answers with the named file, which
        // loadFirstPlot then opens. name must outlive the hook, which string literals do.
        main.chooseFile = [this, name](const QString&, const QString&) -> std::optional<QString> {
            return dir.filePath(name);
        };
        QVERIFY(main.loadFirstPlot(std::nullopt));
    }
    // Bare file names of the loaded plots, in the model's order.
    std::vector<std::string> loaded() const {
        std::vector<std::string> names;
        for (const std::string& p : state.Model.PlotFiles)
            names.push_back(FileNameOf(p));
        return names;
    }
    QString note() const { return main.folderNoteLabel()->text(); }
};

// Sends a drop of paths onto window, with the keyboard modifiers given.
void Drop(QWidget& window, const QStringList& paths,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPointF at(window.width() / 2.0, window.height() / 2.0);
    // A drop is accepted only after its drag-enter is, so both events are sent to the window's
    // centre and each must be accepted. sendEvent delivers them at once, while the mime data on
    // the stack is still alive.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class FolderWatcherTest : public QObject {
    Q_OBJECT
  private slots:
    void plotFilesDroppedOpenThenCombine() {
        Fixture f;
        f.open("A.P1");
        // A plain drop replaces the loaded A with B and C, and QTRY retries until the event loop
        // has run the drop's handling.
        Drop(f.main, {f.path("B.P1"), f.path("C.P1")});
        QTRY_COMPARE(f.loaded(), (std::vector<std::string>{"B.P1", "C.P1"}));

        f.write("D.P1", Head + AndSil);
        // With Ctrl the dropped files join those already loaded: D is added, and B, which is
        // already there, is refused.
        Drop(f.main, {f.path("D.P1"), f.path("B.P1")}, Qt::ControlModifier);
        QTRY_COMPARE(f.loaded(), (std::vector<std::string>{"B.P1", "C.P1", "D.P1"}));
        // B.P1 was on the chart already: said so, nothing loaded twice.
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.ui.Messages[0]),
                 "Error: not opened:\n" + f.path("B.P1") + " is already loaded");
        // B, C and D give three series, one per curve, with none for the refused duplicate.
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(3));
    }

    void aFolderDroppedOpensItsFirstPlotFileAndTheRestIsNamed() {
        Fixture f;
        f.open("C.P1");
        QTemporaryDir other;
        // M opens although Z was written first.
        for (const char* name : {"Z.P1", "M.P1"}) {
            QFile p(other.filePath(name));
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write(Head + KySil);
        }
        f.write("notes.txt", "not a plot");
        Drop(f.main, {other.path(), f.path("notes.txt")});
        QTRY_COMPARE(f.loaded(), (std::vector<std::string>{"M.P1"}));
        // The dropped folder becomes the working folder, in cleaned absolute form.
        QCOMPARE(QString::fromStdString(f.state.Model.WorkDir),
                 QDir::cleanPath(QFileInfo(other.path()).absoluteFilePath()));
        QTRY_COMPARE(f.ui.Messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.ui.Messages[0]),
                 "Error: not opened:\n" + f.path("notes.txt") + " is not a GBX plot-file");
    }

    void compositionFilesDroppedOnTheCmpWindowAreCharted() {
        Fixture f;
        f.write("A.P1", Head + NamesCmp + KySil);
        f.write("RS01.CMP", "GRT  [ALM ][PY  ]\r\n      0.700 0.200\r\n");
        f.write("Other.cmp", "PL   [AN  ][AB  ]\r\n      0.300 0.700\r\n");
        // The window exists before the plot opens, so it is filled when A.P1 brings in RS01.CMP.
        CmpWindow cmp(f.controller);
        f.open("A.P1");
        QCOMPARE(cmp.phasesList()->count(), 1);
        // The CMP-files window charts composition files only, so the plot file dropped with
        // Other.cmp is refused.
        Drop(cmp, {f.path("Other.cmp"), f.path("B.P1")});
        QTRY_COMPARE(cmp.phasesList()->count(), 2);
        QCOMPARE(cmp.phasesList()->item(1)->text(), QString("PL"));
        const auto& texts = f.state.CmpChart.Series[0].PointTexts;
        QCOMPARE(texts.back(), std::string("Other.cmp"));
        // The files series lists the folder's three plot files and then the dropped file by name.
        QCOMPARE(texts.size(), std::size_t(4)); // A, B, C, and the file dropped
        QCOMPARE(f.ui.Messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(f.ui.Messages[0]),
                 "Error: not opened:\n" + f.path("B.P1") + " is not a composition file");
    }

    // Mixed drops on both windows, with and without Ctrl: one message names
    // every item that cannot be opened, and the first plot file that can be
    // opened opens as if it had been dropped alone (its folder entered, the
    // plots replaced), the others combined with it.
    void aMixedDropGivesOneMessage_data() {
        QTest::addColumn<bool>("compositions");
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QStringList>("shown");   // plot files loaded, or files charted
        QTest::addColumn<QStringList>("refused"); // name, then the reason after it
        // Each reason text is appended to its refused path in the expected message.
        const QString missing = " does not exist", notPlot = " is not a GBX plot-file",
                      notCmp = " is not a composition file",
                      p3 = ": type P3 is not checked in the Plot-files window";
        QTest::newRow("main: missing first")
            << false << QStringList{"missing.P1", "B.P1"} << false << QStringList{"B.P1"}
            << QStringList{"missing.P1", missing};
        // With Ctrl, B joins the loaded A; without it, B replaces A.
        QTest::newRow("main: missing first, Ctrl")
            << false << QStringList{"missing.P1", "B.P1"} << true << QStringList{"A.P1", "B.P1"}
            << QStringList{"missing.P1", missing};
        QTest::newRow("main: refused in the middle")
            << false << QStringList{"B.P1", "notes.txt", "rock.P3", "C.P1"} << false
            << QStringList{"B.P1", "C.P1"} << QStringList{"notes.txt", notPlot, "rock.P3", p3};
        QTest::newRow("main: refused in the middle, Ctrl")
            << false << QStringList{"B.P1", "notes.txt", "C.P1", "missing"} << true
            << QStringList{"A.P1", "B.P1", "C.P1"}
            << QStringList{"notes.txt", notPlot, "missing", missing};
        // bad.P1 sits in a subfolder and has a non-number in its header. It reports on its own, so
        // the joint message names only missing.P1, and C.P1 is the first file that opens.
        QTest::newRow("main: unreadable first, then missing")
            << false << QStringList{"other/bad.P1", "missing.P1", "C.P1"} << false
            << QStringList{"C.P1"} << QStringList{"missing.P1", missing};
        QTest::newRow("CMP: nothing to chart")
            << true << QStringList{"notes.txt", "missing.P1"} << false << QStringList{}
            << QStringList{"notes.txt", notCmp, "missing.P1", missing};
        QTest::newRow("CMP: refused in the middle")
            << true << QStringList{"notes.txt", "MYROCK.CMP", "nope.CMP"} << false
            << QStringList{"MYROCK.CMP"} << QStringList{"notes.txt", notCmp, "nope.CMP", missing};
        QTest::newRow("CMP: refused in the middle, Ctrl")
            << true << QStringList{"notes.txt", "MYROCK.CMP", "nope.CMP"} << true
            << QStringList{"MYROCK.CMP"} << QStringList{"notes.txt", notCmp, "nope.CMP", missing};
    }
    void aMixedDropGivesOneMessage() {
        QFETCH(bool, compositions);
        QFETCH(QStringList, dropped);
        QFETCH(bool, ctrl);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, refused);
        Fixture f;
        // Besides A, B and C, the folder gets a text file, a P3 plot whose type is not checked, an
        // unreadable plot in a subfolder and two composition files.
        f.write("notes.txt", "not a plot\r\n");
        f.write("rock.P3", Head + KySil);
        QVERIFY(QDir(f.dir.path()).mkdir("other"));
        f.write("other/bad.P1", "T(C)\r\nP(bar)\r\n 400 x 1000 9000\r\n");
        f.write("A.P1", Head + NamesCmp + KySil);
        f.write("RS01.CMP", "GRT  [ALM ][PY  ]\r\n      0.700 0.200\r\n");
        f.write("MYROCK.CMP", "PL   [AN  ][AB  ]\r\n      0.300 0.700\r\n");
        CmpWindow cmp(f.controller);
        f.open("A.P1");
        // Files-series entries before the drop, so that only those the drop adds are compared.
        const std::size_t charted = f.state.CmpChart.Series.at(0).PointTexts.size();
        QStringList paths;
        for (const QString& name : dropped)
            paths << f.path(name);
        Drop(compositions ? static_cast<QWidget&>(cmp) : f.main, paths,
             ctrl ? Qt::ControlModifier : Qt::NoModifier);
        // Builds the expected message from the refused pairs: "Error: not opened:", then one line
        // per path followed by its reason.
        QString message = "Error: not opened:";
        for (int i = 0; i < refused.size(); i += 2)
            message += "\n" + f.path(refused[i]) + refused[i + 1];
        // Waits for a first message, then lets pending events run, so that the message compared is
        // the last one.
        QTRY_VERIFY(!f.ui.Messages.empty());
        QApplication::processEvents();
        QCOMPARE(QString::fromStdString(f.ui.Messages.back()), message);
        QStringList now;
        if (compositions) {
            const auto& texts = f.state.CmpChart.Series.at(0).PointTexts;
            for (std::size_t i = charted; i < texts.size(); ++i) // after the folder's files
                now << QString::fromStdString(texts[i]);
        } else {
            for (const std::string& name : f.loaded())
                now << QString::fromStdString(name);
        }
        QCOMPARE(now, shown);
        // An unreadable plot file says why on its own; everything else is in
        // the one message.
        const bool bad = dropped.contains("other/bad.P1");
        QCOMPARE(f.ui.Messages.size(), std::size_t(bad ? 2 : 1));
    }

    void aLoadedPlotChangedOnDiskIsReadAgain() {
        Fixture f;
        f.open("A.P1");
        // After open the watcher is running. Rewriting A.P1 with two curves must reread it and
        // update the series count, the note and the plot-files window's counter.
        QVERIFY(f.main.folderWatcher()->watching());
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(1));
        f.write("A.P1", Head + KySil + AndSil);
        QTRY_COMPARE_WITH_TIMEOUT(f.state.Chart.Series.size(), std::size_t(2), Second);
        QVERIFY2(f.note().startsWith("Refreshed from disk: A.P1"), qPrintable(f.note()));
        QCOMPARE(f.files.findChild<QLabel*>("equilibriaCount")->text(), QString("2"));

        // Written again, this time by a rename over it (as editors save).
        f.write("A.new", Head + AndSil + KySil + KySil);
        // The file is removed and another renamed over its name; the reread still happens and no
        // question is asked.
        QVERIFY(QFile::remove(f.dir.filePath("A.P1")));
        QVERIFY(QFile::rename(f.dir.filePath("A.new"), f.dir.filePath("A.P1")));
        QTRY_COMPARE_WITH_TIMEOUT(f.state.Chart.Series.size(), std::size_t(3), Second);
        QVERIFY(f.ui.Questions.empty());
    }

    void aPlotFileAddedJoinsTheList() {
        Fixture f;
        f.open("B.P1");
        // The folder's three plots are listed; a new P1 file joins at the end, and the loaded B
        // stays selected at row 1.
        QCOMPARE(f.files.fileList()->count(), 3);
        f.write("D.P1", Head + KySil);
        QTRY_COMPARE_WITH_TIMEOUT(f.files.fileList()->count(), 4, Second);
        QCOMPARE(f.files.fileList()->item(3)->text(), QString("D.P1"));
        QCOMPARE(f.files.selectedFile(), 1); // the loaded file stays selected
        // Removing C, which is not loaded, shrinks the list and leaves B loaded.
        QVERIFY(QFile::remove(f.dir.filePath("C.P1")));
        QTRY_COMPARE_WITH_TIMEOUT(f.files.fileList()->count(), 3, Second);
        QCOMPARE(f.loaded(), (std::vector<std::string>{"B.P1"}));
    }

    void newPackageOutputIsReadAndCached() {
        Fixture f;
        // Averages.dat already holds an entry for B.P1, so the test can show that reading A.AVG
        // adds to the file rather than replacing it.
        f.write("Averages.dat", "\r\nFile=B.P1\r\nAxes=TP\r\nAll=10 500.00 5.00 5000.00 50.00\r\n");
        f.open("A.P1");
        QVERIFY(f.state.Folder.AvgSlots[0] == nullptr);
        QSignalSpy averages(&f.controller, &AppController::averagesChanged);
        f.write("A.AVG", AvgFile);
        // Once A.AVG is read, slot 0 holds its averages with X 600, averagesChanged has fired and
        // the note names A.AVG.
        QTRY_VERIFY_WITH_TIMEOUT(f.state.Folder.AvgSlots[0] != nullptr, Second);
        QCOMPARE(f.state.Folder.AvgSlots[0]->ByKind[0][0].X, 600.0);
        QVERIFY(!averages.isEmpty());
        QVERIFY2(f.note().contains("averages (A.AVG)"), qPrintable(f.note()));
        QFile cache(f.dir.filePath("Averages.dat"));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        const QByteArray text = cache.readAll();
        // The cache now holds entries for both files.
        QVERIFY2(text.contains("File=A.P1") && text.contains("File=B.P1"), text.constData());
    }

    void theProgramsOwnSimpleAveragesBringNoRefresh() {
        Fixture f;
        f.write("A.P1", Head + KySil + AndSil);
        f.open("A.P1");
        // The program's own write of Simple.AVG happens before the spies attach. Waiting three
        // settle periods gives the watcher time to react, and no signal or note may appear.
        f.main.computeSimpleAverages();
        QVERIFY(QFile::exists(f.dir.filePath("Simple.AVG")));
        QSignalSpy averages(&f.controller, &AppController::averagesChanged);
        QSignalSpy chart(&f.controller, &AppController::chartChanged);
        QTest::qWait(3 * FolderWatcher::SettleMilliseconds);
        QCOMPARE(averages.count(), 0);
        QCOMPARE(chart.count(), 0);
        QCOMPARE(f.note(), QString());

        // The watcher is awake: the same file written from outside is read.
        f.write("Simple.AVG", "A.P1\t611.5\t4.25\t2\t1.5\r\n");
        // A later write from outside is read, and Xm takes 611.5 from the written line.
        QTRY_COMPARE_WITH_TIMEOUT(f.state.Folder.SimpleAverages[0].Xm, 611.5, Second);
        QVERIFY2(f.note().contains("simple averages"), qPrintable(f.note()));
    }

    void watchingOffLeavesChangesToRefresh() {
        Fixture f;
        OptionsWindow options(f.controller, &f.main);
        f.open("A.P1");
        // refill sets the option boxes from the config, so the watch box starts checked.
        options.refill();
        QCheckBox* box = options.optionBox(OptionBox::WatchFolder);
        QVERIFY(box && box->isChecked());
        // Unchecking the box clears WatchFolder, stops the watcher and sets the note.
        box->setChecked(false);
        QVERIFY(!f.state.Config.WatchFolder);
        QVERIFY(!f.main.folderWatcher()->watching());
        QCOMPARE(f.note(), QString("Folder not watched: watching is off; F5 refreshes"));

        f.write("A.P1", Head + KySil + AndSil);
        // The change on disk is not read while watching is off.
        QTest::qWait(3 * FolderWatcher::SettleMilliseconds);
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(1));
        QAction* refresh = f.main.findChild<QAction*>("refreshAction");
        QVERIFY(refresh);
        QCOMPARE(refresh->shortcut(), QKeySequence(Qt::Key_F5));
        // The refresh action, bound to F5, rereads A.P1 and gives two series; a second refresh
        // finds nothing new and says so.
        refresh->trigger();
        QCOMPARE(f.state.Chart.Series.size(), std::size_t(2));
        refresh->trigger();
        QCOMPARE(f.note(), QString("Refresh: nothing changed on disk"));
    }
};

QTEST_MAIN(FolderWatcherTest)
#include "folder_watcher_test.moc"
