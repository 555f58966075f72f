// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The child process of an intersection run, started with QProcess (an
// argument list, no shell). While it runs, the program polls it every 200 ms
// and lets only the painting of its windows through: user input waits until
// the child has ended, so no command can start in between. At every poll the
// run's whileRunning moves the status line on.
#pragma once

#include "runner/process_runner.h"

namespace gbx {

class QtProcessRunner : public ProcessRunner {
  public:
    RunOutcome run(const ChildCommand& command) override;
};

} // namespace gbx
