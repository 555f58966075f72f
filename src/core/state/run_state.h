// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program knows about running the package between runs: the boxes of
// the package settings window that are not settings, the DOSBox executable
// found at start-up, the value read from the package's control file, and what
// the last run reported.
#pragma once

#include <string>
#include <vector>

namespace gbx {

struct PackageRunState {
    // The "DOSBox" box: the package runs inside DOSBox. On this system the DOS
    // program can run nowhere else, so the box is checked exactly when a DOSBox
    // executable was found, and the user cannot change it.
    bool UseDosBox = false;
    bool DosBoxEditable = false;
    std::string DosBoxProgram; // the executable found, when UseDosBox
    // The "Batch run" box: the next run is a batch run. Cleared by every batch run.
    bool BatchRun = false;
    // Headless runs: no "pause" line (nobody would press the key) ...
    bool NoPause = false;
    // ... and, without a display, DOSBox gets SDL's dummy video driver.
    bool HasDisplay = true;
    // The second field of line 6 of PTAXCON.FIG as the last control-file update found it.
    std::string PtaxconField2;
    // The last run: its log, one line per file and outcome (Windows-1252),
    // kept until the next run starts, and its one-line summary ("Batch run:
    // 3 files, 2 OK, 1 averages fault"); empty before the first run.
    std::vector<std::string> Log;
    std::string Summary;
};

} // namespace gbx
