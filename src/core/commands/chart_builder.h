// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart builder: turns the loaded plots into series of the main chart and
// keeps the Equilibria window's lists and the Plot-files window's counters and
// memo in step with them.
//
// Series s, SeriesCurves[s] and item s of the equilibria list always belong
// together; a series' Tag is the index of its equilibrium in Equilibria, whose
// style (colour, width, symbol, visibility, selection) it takes when the
// equilibrium has been met before. Nothing here paints or asks the user.
#pragma once

#include "chart/chart_model.h"

#include <string>

namespace gbx {

struct AppState;
struct Settings;

// Pen width of a width code of a plot file: 1, 1, 2, 2, 2, 3, 3, 4, 4 for codes
// 1..9; code 0 and codes outside the table mean linesWidth.
int PenWidthOfCode(int code, int linesWidth);
// Node symbol of a symbol code; codes outside 0..9 draw as code 0.
PointerStyle PointerOfCode(int code);

// The chart settings: grids, font sizes, legend, axis pen width, label
// separations and the three chart colours.
void ApplyChartSettings(ChartModel& chart, const Settings& settings);

// The data range of the loaded plots (AxisRange) onto one axis of the main
// chart; whole bounds of the horizontal axis are widened by 1e-5 each way. The
// axis' automatic state is left alone.
void ApplyAxisRange(AppState& state, bool horizontal);

// Builds the main chart from the loaded plots. With exactly one plot loaded the
// chart starts over (series, title, lists and components; Equilibria stays);
// otherwise the plots not yet on the chart are added. With Fill the Plot-files
// window's counters and memo are updated too. With no plot loaded the chart is
// emptied (series, title, lists) and the axes stay as they are.
void BuildChart(AppState& state, bool Fill);

// The style of a series whose equilibrium k is known: the equilibrium's, also
// given to the series' curve. Its node symbols' visibility stays.
void StyleKnownEquilibrium(AppState& state, int k, tCurve& c, ChartSeries& series);

} // namespace gbx
