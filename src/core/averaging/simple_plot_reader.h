// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The light reader of plot files for simple averages: only the axis titles,
// the ranges and the nodes of the curves whose equilibrium is not hidden, in
// scaled coordinates, so that a distance counts alike on both axes.
//
// Scaling per axis: an axis whose title contains "Log" is multiplied by 1000;
// otherwise one whose title contains "bar" counts 1 kbar as 50 units (v / 1000
// * 50); any other axis stays as it is. Only one axis carries each mark: when
// both titles carry the same one, the Y axis does.
//
// The reader finds records by the plot-file reader's header fields and takes
// a curve's phases by the same label rule (CurveLabels), so a curve is matched
// to the equilibrium the Equilibria window shows for it. It never refuses a
// file and reports nothing: a range that cannot be read counts as 0, a node
// that cannot be read is left out, a line where a record header cannot be
// read is passed over, and a file ending inside a record keeps what was read.
#pragma once

#include "model/plot_model.h"

#include <array>
#include <string_view>
#include <vector>

namespace gbx {

enum class AxisScale { Plain, Log, Pressure };

// One plot file as simple averages see it.
struct SimplePlot {
    std::array<AxisScale, 2> Scale{AxisScale::Plain, AxisScale::Plain}; // X, Y
    std::array<double, 4> Range{}; // X min, X max, Y min, Y max, scaled
    std::vector<aXYCoord> Curves;  // scaled, in file order, hidden ones left out
    int HiddenCurves = 0;          // curves left out as hidden
    // Parallel to Curves: each curve's number among the file's curves (from 1,
    // as the Equilibria window numbers them with the file alone) and its
    // phases as the label gives them.
    std::vector<int> CurveNumbers;
    std::vector<tEquilibrium> CurvePhases;
};

// A value of axis scale in scaled units, and back to the units the chart shows
// (bar2kbar, log2a: the settings Bar2kbar and Log2a).
double ScaleValue(double v, AxisScale scale);
double UnscaleValue(double v, AxisScale scale, bool bar2kbar, bool log2a);

// Reads plot-file bytes. model gives the equilibria with their Visible flags
// and the replacement table 2 that phase names go through.
SimplePlot ReadSimplePlot(std::string_view bytes, const PlotModel& model);

} // namespace gbx
