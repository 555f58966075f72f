// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the headless modes need from Qt: the application object for fonts and
// painting, also on a machine without a display (the "offscreen" platform is
// then used), and the runners of the modes that paint or start a child
// process, for the table of modes (cli/modes.h).
#pragma once

#include "cli/modes.h"

#include <QGuiApplication>

#include <memory>

namespace gbx {

// A new application when none exists yet, else nothing (the running one serves).
std::unique_ptr<QGuiApplication> HeadlessGuiApplication();

// While it lives, Qt's own warnings (a missing runtime folder, a font) are
// written as messages of the mode, in its one format; Qt's debug and
// information output is left out.
class QtMessagesOfMode {
  public:
    explicit QtMessagesOfMode(const ModeStreams& streams);
    ~QtMessagesOfMode();
    QtMessagesOfMode(const QtMessagesOfMode&) = delete;
    QtMessagesOfMode& operator=(const QtMessagesOfMode&) = delete;

  private:
    QtMessageHandler previous_;
};

// --render, --tvl, and the child processes of --intersect and
// --intersect-batch (QProcess, with an application object made for them).
PlatformRunners HeadlessRunners();

} // namespace gbx
