// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Curves view beside the table of averages shows, taken from the
// application state alone (and the plot file of the row, read again), and
// what a click on one of its rows does.
//
// The view keeps nothing of its own: every time the state changes it is
// rebuilt from here, so it never shows a plot file as it was before it was
// read again, and a click acts on the equilibrium the row shows now. Its
// caption gives the file's simple average as the table does; when the curves
// shown now give another (an equilibrium hidden or shown since, by an undo
// say, or an average computed by other means), the view says so and what
// they give, and nothing is written until the user asks.
#pragma once

#include "averaging/simple_diagnostics.h"

#include <optional>
#include <string>
#include <vector>

namespace gbx {

struct AppState;
class Ui;

struct CurvesViewRow {
    int Number = 0;          // as the Equilibria window numbers the file's curves, from 1
    std::string Equilibrium; // the reaction as written (Windows-1252)
    std::optional<double> Distance, Shift;
    std::optional<LeftOutAverage> LeftOut;
    bool Hidden = false; // a hidden equilibrium of the file, listed to show it again
};

struct CurvesViewContent {
    int Index = -1;   // entry of the plot-file list, -1 for none
    std::string File; // its name
    bool Readable = false;
    tSimpleAverage Average; // the folder's simple average of the file, as the table shows it
    // The average the file's curves shown now give, when it differs from Average.
    std::optional<tSimpleAverage> Now;
    std::vector<CurvesViewRow> Rows; // the curves used, largest shift first; then the hidden
    std::optional<Jackknife> Jack;
    bool AloneOnChart = false; // the file alone on the chart: its rows can hide and show
};

CurvesViewContent CurvesViewOf(const AppState& state, int index);

// Whether the chart shows entry index of the plot-file list alone (so that
// its curve numbers are the chart's series).
bool FileAloneOnChart(const AppState& state, int index);

// A click on the row of curve number of entry index: hides its equilibrium
// on the chart (or shows a hidden one again) and computes the file's simple
// average again (Simple.AVG follows). Refused with a message when the file
// is not alone on the chart, or when the chart's curve of that number is not
// the row's equilibrium (the file on disk differs from the plot shown).
// hiddenRow: the row clicked is one of the hidden equilibria listed after the
// curves (a file changed on disk may list a curve and a hidden equilibrium of
// the same number). Returns whether anything changed.
bool ToggleCurvesViewCurve(AppState& state, Ui& ui, int index, int number, bool hiddenRow = false);

} // namespace gbx
