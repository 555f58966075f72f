// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The child process of an intersection run, behind an interface: the windows
// start it with QProcess and keep repainting while it runs, the tests answer
// with a script. No shell is ever involved: the program and its arguments are
// passed as they are.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gbx {

struct ChildCommand {
    std::string Program;                // an executable path, or a name looked up on the PATH
    std::vector<std::string> Arguments; // passed one by one, never through a shell
    // Added to the environment the program runs in.
    std::vector<std::pair<std::string, std::string>> Environment;
    bool operator==(const ChildCommand&) const = default;
};

struct RunOutcome {
    bool Started = false;
    int ExitCode = 0;  // meaningful only when Started
    std::string Error; // why it could not be started
};

class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Starts the command and returns when it has ended.
    virtual RunOutcome run(const ChildCommand& command) = 0;
    // Called now and then while a command runs (the windows' runner: at every
    // poll), so what the program shows meanwhile can move on; set by the run.
    std::function<void()> whileRunning;
};

// The exit code of the command, or 0 when it could not be started.
inline int RunAndWait(ProcessRunner& runner, const ChildCommand& command) {
    const RunOutcome r = runner.run(command);
    return r.Started ? r.ExitCode : 0;
}

} // namespace gbx
