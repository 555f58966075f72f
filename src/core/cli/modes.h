// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of GBX_View's command line: the windows and the ten headless
// modes, each with its options, operands, help texts and runner. main hands it
// to RunCommandLine; the tests read it to reach every mode.
#pragma once

#include "cli/command_line.h"

#include <functional>
#include <vector>

namespace gbx {

class ProcessRunner;

// What only the toolkit side of the program can run: the windows, the modes
// that paint (--render, --tvl), and child processes (the intersection runs
// start the package through QProcess, which needs its application object).
// A runner left empty makes its mode say that this build cannot run it.
struct PlatformRunners {
    ModeRunner Windows, Render, Tvl;
    // Calls run with a process runner of the platform and returns its result.
    std::function<int(const std::function<int(ProcessRunner&)>& run)> WithProcessRunner;
};

// The windows first (the mode without a name), then the headless modes in
// the order GBX_View --help lists them.
std::vector<ModeSpec> CommandLineModes(const PlatformRunners& platform = {});

} // namespace gbx
