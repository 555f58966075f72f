// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line run in the test's process, as main runs it.
#pragma once

#include "cli/modes.h"

#include <sstream>
#include <string>
#include <vector>

namespace gbx::test {

struct CliRun {
    int Status = -1;
    std::string Out, Err;
};

// args as after the program's name: {"--averages", folder}.
inline CliRun RunCli(const std::vector<std::string>& args, const PlatformRunners& platform = {}) {
    std::ostringstream out, err;
    CliRun r;
    r.Status = RunCommandLine(CommandLineModes(platform), args, out, err);
    r.Out = out.str(), r.Err = err.str();
    return r;
}

} // namespace gbx::test
