// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_process_runner.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

namespace gbx {

namespace {
// Between waits the runner calls whileRunning and repaints the windows.
constexpr int PollMilliseconds = 200;

// Repaints the shown windows; input events stay queued.
void RepaintWindows() {
    // Without a QApplication there are no widgets to paint, so nothing is done.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
    // User input stays queued until the child has ended.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

RunOutcome QtProcessRunner::run(const ChildCommand& command) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Entries from the command add to the program's own environment or override it.
    for (const auto& [key, value] : command.Environment)
        env.insert(QString::fromStdString(key), QString::fromStdString(value));
    process.setProcessEnvironment(env);
    // The child's own output is of no use here and must never fill a pipe.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    QStringList arguments;
    for (const std::string& a : command.Arguments)
        arguments << QString::fromStdString(a);
    process.start(QString::fromStdString(command.Program), arguments);
    RunOutcome outcome;
    // -1 waits without a limit for the start. A failed start returns the error with Started left
    // false.
    if (!process.waitForStarted(-1)) {
        outcome.Error = process.errorString().toStdString();
        return outcome;
    }
    outcome.Started = true;
    while (!process.waitForFinished(PollMilliseconds)) {
        // waitForFinished also returns false when no process is running, so this stops the loop
        // instead of polling forever.
        if (process.state() == QProcess::NotRunning) break;
        if (whileRunning) whileRunning();
        RepaintWindows();
    }
    // A crash gives -1 instead of an exit code.
    outcome.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

} // namespace gbx
