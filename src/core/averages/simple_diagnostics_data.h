// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The diagnostics of a simple average as data: the distance of the average to
// each curve, the average with one equilibrium left out, and the jackknife of
// those leave-one-out averages. Computed in averaging/simple_diagnostics.h;
// kept here so that the folder's side data can hold them.
#pragma once

#include "averages/averages_data.h"
#include "model/plot_model.h"

#include <optional>
#include <string>
#include <vector>

namespace gbx {

// A simple average computed with one equilibrium hidden, in display units.
struct LeftOutAverage {
    double Xm = 0, Ym = 0, Scatter = 0;
    XYCoord Scaled; // the point in the scaled units of the minimisation
    bool operator==(const LeftOutAverage&) const = default;
};

// One curve the average rests on.
struct CurveDiagnostics {
    int Number = 0;          // among the file's curves, from 1, as the Equilibria window lists them
    std::string Equilibrium; // the reaction as written (Windows-1252)
    std::optional<double> Distance;        // from the average, scaled; nothing without an average
    std::optional<LeftOutAverage> LeftOut; // nothing when no average results without it
    // How far hiding the equilibrium moves the average, in scaled units;
    // nothing when either average is unknown.
    std::optional<double> Shift;
};

// The jackknife of the leave-one-out averages θ(i), in display units:
// SXm = sqrt((n-1)/n · Σ (Xm(i) - mean)²), SYm likewise, and the jackknife
// covariance over SXm·SYm (nothing when either deviation is 0).
struct Jackknife {
    double SXm = 0, SYm = 0;
    std::optional<double> Correlation;
};

struct SimpleDiagnostics {
    tSimpleAverage Average;               // as the folder command gives it
    std::vector<CurveDiagnostics> Curves; // the curves used, in file order
    // Nothing when fewer than three equilibria are used or a leave-one-out
    // average is unknown.
    std::optional<Jackknife> Jack;
};

} // namespace gbx
