// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Controls of the windows that the drawing of averages reads, kept with the
// settings for the run of the program but not in the settings file.
#pragma once

#include "model/plot_model.h"

#include <optional>
#include <vector>

namespace gbx {

// Live controls that the drawing of averages reads but the settings file does
// not keep: the Options window's "Inversed" box and the tick marks of the Avg
// colors window's class list (parallel to Settings::DTRangeLimits, all ticked
// again whenever the list is refilled).
struct OverlayControls {
    bool Inversed = false;
    std::vector<bool> ClassChecked;
    // A simple average computed with one equilibrium hidden, shown on the
    // chart for comparison while the user looks at it (display units).
    std::optional<XYCoord> Comparison;
};

} // namespace gbx
