// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu command "&ZORIRIR.EXE": runs the package's intersection program
// once per loaded plot (single run) or over a batch of the working folder's
// plot files (batch run, with the "Batch run" box), with hidden curves
// withheld from it, and reads the averages it wrote back.
//
// The program is started through a ProcessRunner and the windows are reached
// through RunHooks, so the whole command runs the same in the windows, in the
// headless modes and in the tests.
#pragma once

#include "runner/run_hooks.h"

namespace gbx {

struct AppState;
class ProcessRunner;
class Ui;

// Runs the package as the "Batch run" box says. Nothing is started when the
// package is not set up (no package folder, no database or solution in use),
// when DOSBox is missing, or when an interrupted earlier run left files
// behind; the user is told what to do and the result is false then. A run
// starts its log afresh (state.Package.Log) and ends with its summary
// (state.Package.Summary).
bool RunIntersections(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks);

} // namespace gbx
