// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which curve pulls a simple average: for each curve the average rests on, its
// distance from the average and the average the program would compute with
// that curve's equilibrium hidden; from those leave-one-out averages, the
// jackknife deviations of the average and their correlation.
//
// Every average here is computed exactly as the folder command computes it
// (simple_averages.h), from the light reader's curves; nothing here reads a
// file, reports, or touches the application state.
#pragma once

#include "averages/simple_diagnostics_data.h"
#include "averaging/simple_plot_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

// The jackknife of n leave-one-out points (display units); nothing for fewer
// than three.
std::optional<Jackknife> JackknifeOf(const std::vector<XYCoord>& leftOut);

// The diagnostics of one plot. Hiding an equilibrium leaves out every curve of
// the plot with its phases, so curves of one equilibrium share their
// leave-one-out average and count once in the jackknife.
SimpleDiagnostics DiagnoseSimplePlot(const SimplePlot& plot, bool weighted, bool bar2kbar,
                                     bool log2a);

// The same from plot-file bytes; model gives the equilibria with their
// Visible flags and the replacement table of phase names.
SimpleDiagnostics SimpleDiagnosticsOfFile(std::string_view bytes, const PlotModel& model,
                                          bool weighted, bool bar2kbar, bool log2a);

// The curves of d in the order of the Curves view: the largest shift first,
// curves without a shift last, ties in file order. Indices into d.Curves.
std::vector<std::size_t> ByShift(const SimpleDiagnostics& d);

// The 1-sigma ellipse of a jackknife around (x, y) as a closed polygon of
// sides points (display units): x + SXm cos t, y + SYm (r cos t + sqrt(1 - r²)
// sin t); a missing correlation counts as 0.
std::vector<XYCoord> JackknifeEllipse(double x, double y, const Jackknife& j, int sides = 48);

} // namespace gbx
