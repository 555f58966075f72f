// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pushing the colour and width settings onto the charts and the curves: after
// the Options window changes them, and once the windows are up.
#pragma once

namespace gbx {

struct AppState;

// Recolours every series of the main chart from ColorList (or grey when
// AutoColor is off), counting from the first colour again for each plot, and
// stores the colour in the equilibrium and the curve. Selected equilibria stay
// drawn in the highlight.
void RecolorCurves(AppState& state);

// LinesWidth onto every series (stored in its equilibrium and curve) and onto
// the axis lines of the main chart.
void ApplyLinesWidth(AppState& state);

// FillColor, PenColor and GridColor onto the main chart and the CMP-files chart.
void ApplyChartColors(AppState& state);

} // namespace gbx
