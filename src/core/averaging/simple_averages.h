// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Simple averages: for every plot file of the working folder, the point that
// lies closest to all its curves, the minimum of the root-mean-square distance
// from them (optionally weighted), found by a limited-memory BFGS minimiser.
// Unlike the averages of intersections they need no run of the package.
//
// Everything here works in the scaled coordinates of the light reader
// (simple_plot_reader.h) and goes back to display units only at the end;
// Scatter stays scaled. A file's result depends on nothing but its bytes and
// the settings, so files are computed on every core at once and applied in
// list order, exactly as one after the other.
#pragma once

#include "averages/averages_data.h"
#include "averaging/simple_diagnostics.h"
#include "averaging/simple_geometry.h"
#include "averaging/simple_plot_reader.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace gbx {

struct FolderData;
struct PlotModel;
struct Settings;
class Ui;

// sqrt(Σ e_k² / S) with e_k the distance from (x, y) to curve k, times the
// weight c_k of the curve when weights are given; S is the number of curves,
// or the sum of the weights. It remembers each curve's nearest segment to
// start the next request there (the minimiser asks at points close to one
// another), so one objective serves one thread at a time.
class SimpleObjective {
  public:
    SimpleObjective(const CurveSet& curves, std::vector<double> weights);
    double operator()(double x, double y) const;
    const std::vector<double>& Weights() const { return weights_; }

  private:
    const CurveSet& curves_;
    std::vector<double> weights_; // empty: unweighted
    double normaliser_;
    mutable std::vector<std::size_t> nearest_; // per curve, its segment nearest to the last point
};

// The weights of the curves for the weighted objective: 1 / (1 + 0.1 d_k),
// d_k the distance from start to curve k.
std::vector<double> CurveWeights(const CurveSet& curves, XYCoord start);

struct MinimiserResult {
    XYCoord Point;          // where the minimiser stopped
    double LastF = 0;       // the last objective value handed to it
    bool Completed = false; // false when it stopped abnormally
};

// Limited-memory BFGS (problem size 2, one correction) from start, stopping
// when the gradient norm falls below 0.1 (or a step is shorter than StepStop,
// or after MaxIterations: curves through one point never give that gradient);
// the gradient by forward differences with step 0.01.
constexpr double GradientStop = 0.1;
constexpr double StepStop = 1e-6;
constexpr int MaxIterations = 1000;
MinimiserResult MinimiseSimpleAverage(const SimpleObjective& objective, XYCoord start);

// The stages of one file's computation, in scaled units, for tests and the
// benchmark's comparison.
struct SimpleComputation {
    int nR = 0;                   // curves used
    std::optional<XYCoord> Start; // nothing: no average (fewer than 2 curves, or
                                  // weighted without a crossing that counts)
    std::optional<MinimiserResult> Minimum;
};
SimpleComputation ComputeScaledSimpleAverage(const SimplePlot& plot, bool weighted);

// The simple average of a plot in display units. A plot with fewer than two
// usable curves, or without a result, has Xm, Ym and Scatter 0 (unknown) and
// its nR. scaled, when given, receives the point in scaled units (set only
// for a known average).
tSimpleAverage SimpleAverageOfPlot(const SimplePlot& plot, bool weighted, bool bar2kbar, bool log2a,
                                   XYCoord* scaled = nullptr);

// One file's simple average in display units, as SimpleAverageOfPlot.
tSimpleAverage SimpleAverageOfFile(std::string_view bytes, const PlotModel& model, bool weighted,
                                   bool bar2kbar, bool log2a);

// The menu command over the plot-file list: each file's entry of
// SimpleAverages (a file that cannot be opened keeps its entry, with a
// message), SimpleOrder, Simple.AVG rewritten, shown() (the windows show the
// new averages), and then the message "<n> plot files processed!". More than
// 10 files show a progress window whose Cancel stops after the current file
// (the files not reached keep their entries, and the message says so).
// threads: 0 for one per core.
struct SimpleAveragesRun {
    int Processed = 0;      // files processed (all, unless cancelled)
    bool Cancelled = false; // stopped by Cancel before the last file
    bool Saved = false;     // Simple.AVG written
};
// With diagnostics, each file's SimpleDiagnoses entry receives the
// diagnostics of its curves (simple_diagnostics.h), computed by the same
// workers; without, the entries of the files processed are emptied.
SimpleAveragesRun ComputeSimpleAverages(FolderData& folderData, const PlotModel& model,
                                        const Settings& settings, Ui& ui, unsigned threads = 0,
                                        const std::function<void()>& shown = {},
                                        bool diagnostics = false);

// What ComputeSimpleAverages computes, with nothing written and no closing
// message: each processed file's SimpleAverages entry (and with diagnostics
// its SimpleDiagnoses entry), and SimpleOrder. A file that cannot be opened
// keeps its entry, with a message. Saved stays false.
SimpleAveragesRun ComputeSimpleAveragesInMemory(FolderData& folderData, const PlotModel& model,
                                                const Settings& settings, Ui& ui,
                                                unsigned threads = 0, bool diagnostics = false);

// Whether every known simple average of the folder has the diagnostics of
// its curves (those of the average it shows now).
bool SimpleDiagnosesComplete(const FolderData& folder);

} // namespace gbx
