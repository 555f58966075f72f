// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The check marks of the Equilibria window's components list follow the
// visible curves: a component is checked exactly when at least one visible
// curve of the chart contains that phase.
#pragma once

namespace gbx {

struct AppState;

// Recomputes EquilibriaView.ComponentChecked from the Visible flags of the
// curves in SeriesCurves. An empty components list is left alone.
void SyncComponents(AppState& state);

} // namespace gbx
