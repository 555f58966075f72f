// The Plot-files window with the main window: what a damaged file does to
// the loaded plots, and what a huge one does to the information text.
#include "app_controller.h"
#include "main_window.h"
#include "plot_files_window.h"
#include "scripted_ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace gbx;

namespace {

const QByteArray Head = "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n";
const QByteArray Curve = "    2    2    0    0    0\r\n"
                         "   500.000  3000.000 1   600.000  5000.000 1\r\n"
                         " 1 1 1 1 Ky\r\n 1 1 1 1 Sil\r\n";

struct Fixture {
    QTemporaryDir dir;
    AppState state;
    ScriptedUi ui;
    AppController controller{state, ui};
    MainWindow main{controller};
    PlotFilesWindow files{controller, &main, &main};

    explicit Fixture(const std::vector<std::pair<const char*, QByteArray>>& plots) {
        for (const auto& [name, bytes] : plots) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        main.setPlotFilesWindow(&files);
    }
    void open(const char* name) {
        main.chooseFile = [this, name](const QString&, const QString&) -> std::optional<QString> {
            return dir.filePath(name);
        };
        QVERIFY(main.loadFirstPlot(std::nullopt));
    }
    QString counter(const char* name) const { return files.findChild<QLabel*>(name)->text(); }
};

} // namespace

class PlotFilesWindowTest : public QObject {
    Q_OBJECT
  private slots:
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
};

QTEST_MAIN(PlotFilesWindowTest)
#include "plot_files_window_test.moc"
