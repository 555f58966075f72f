// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The child process of a run: exit codes, a program that cannot start, its
// environment, and the windows repainting while it runs.
#include "qt_process_runner.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace gbx;

namespace {
class CountingWidget : public QWidget {
  public:
    int Paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};
} // namespace

class QtProcessRunnerTest : public QObject {
    Q_OBJECT
  private slots:
    void exitCodesAndStartFailures() {
        QtProcessRunner runner;
        RunOutcome r = runner.run({"/bin/sh", {"-c", "exit 3"}, {}});
        QVERIFY(r.Started);
        QCOMPARE(r.ExitCode, 3);
        r = runner.run({"/nonexistent/dosbox", {}, {}});
        QVERIFY(!r.Started);
        QVERIFY(!r.Error.empty());
        QCOMPARE(RunAndWait(runner, {"/nonexistent/dosbox", {}, {}}), 0);
        // Arguments reach the program as they are, blanks and quotes included,
        // and the added environment is there.
        QTemporaryDir dir;
        const QString out = dir.filePath("out.txt");
        r = runner.run({"/bin/sh",
                        {"-c", "printf '%s|%s' \"$1\" \"$SDL_VIDEODRIVER\" > \"$2\"", "sh",
                         "mount c \"/a b\"", out.toStdString()},
                        {{"SDL_VIDEODRIVER", "dummy"}}});
        QVERIFY(r.Started);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("mount c \"/a b\"|dummy"));
    }

    void windowsRepaintWhileTheChildRuns() {
        CountingWidget w;
        w.resize(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Paints = 0;
        QtProcessRunner runner;
        QVERIFY(runner.run({"/bin/sleep", {"0.7"}, {}}).Started);
        QVERIFY2(w.Paints >= 2, qPrintable(QString::number(w.Paints)));
    }
};

QTEST_MAIN(QtProcessRunnerTest)
#include "qt_process_runner_test.moc"
