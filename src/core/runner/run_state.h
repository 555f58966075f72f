// What the program knows about running the package between runs: the boxes of
// the package settings window that are not settings, the DOSBox executable
// found at start-up, and the value read from the package's control file.
#pragma once

#include <string>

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
};

} // namespace gbx
