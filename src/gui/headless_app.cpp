// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "headless_app.h"

#include "qt_process_runner.h"
#include "render_cli.h"
#include "tvl_cli.h"

#include <QCoreApplication>

#include <cstdlib>
#include <mutex>

namespace gbx {

namespace {

// The arguments of an application object made by a headless mode: the
// program's name alone (the mode's own arguments are not Qt's to read).
int Argc = 1;
char Name[] = "GBX_View";
char* Argv[] = {Name, nullptr};

// The mode whose messages Qt's warnings join; fonts may warn from another thread.
const ModeStreams* QtMessagesTo = nullptr;
std::mutex QtMessagesLock;

// Qt's warnings about the runtime folder (XDG_RUNTIME_DIR unset or not the
// user's, as under cron, ssh or in a container): a headless mode never uses
// that folder, so the warning says nothing to its user.
bool AboutRuntimeFolder(const QString& text) {
    return text.startsWith(QLatin1String("QStandardPaths:")) &&
           text.contains(QLatin1String("runtime"), Qt::CaseInsensitive);
}

void PassQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (type == QtWarningMsg && AboutRuntimeFolder(text)) return;
    const std::lock_guard lock(QtMessagesLock);
    if (QtMessagesTo) QtMessagesTo->message(text.toStdString());
}

} // namespace

std::unique_ptr<QGuiApplication> HeadlessGuiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(Argc, Argv);
}

QtMessagesOfMode::QtMessagesOfMode(const ModeStreams& streams) {
    const std::lock_guard lock(QtMessagesLock);
    QtMessagesTo = &streams;
    previous_ = qInstallMessageHandler(PassQtMessage);
}

QtMessagesOfMode::~QtMessagesOfMode() {
    const std::lock_guard lock(QtMessagesLock);
    qInstallMessageHandler(previous_);
    QtMessagesTo = nullptr;
}

PlatformRunners HeadlessRunners() {
    PlatformRunners r;
    r.Render = RunRenderMode;
    r.Tvl = RunTvlMode;
    r.WithProcessRunner = [](const std::function<int(ProcessRunner&)>& run) {
        // QProcess needs an application object, but no display.
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(Argc, Argv);
        QtProcessRunner runner;
        return run(runner);
    };
    return r;
}

} // namespace gbx
