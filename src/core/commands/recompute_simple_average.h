// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One file's simple average computed again, with the diagnostics of its
// curves, after the user hid or showed an equilibrium from the Curves view.
#pragma once

#include "averaging/simple_diagnostics.h"

#include <optional>

namespace gbx {

struct AppState;
class Ui;

// The simple average of entry index of the plot-file list computed again as
// the folder command computes it (with the equilibria hidden now), with the
// diagnostics of its curves; SimpleOrder and Simple.AVG follow. A file that
// cannot be read keeps its entry, with the folder command's message. Returns
// the diagnostics, nothing when the file could not be read.
std::optional<SimpleDiagnostics> RecomputeSimpleAverage(AppState& state, Ui& ui, int index);

} // namespace gbx
