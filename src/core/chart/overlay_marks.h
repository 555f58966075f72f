// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overlays of averages as data: which averages of intersections and which
// simple averages the main chart shows, where (in axis units), in which colours
// and shapes, with which pen, and the content of the two colour legends.
//
// The marks are computed once here and drawn by their consumers: the chart
// renderer turns them into pixels (chart/overlay_layout.h places them), and the
// overlay file writes them in axis units. Nothing here paints or knows a
// window. Computing the marks of the chart records in Settings::DTRangeShown
// which dT(max) classes received an average, for the class legend.
//
// Entries of SimpleAverages that are all zero are simple averages not known
// (a file with fewer than two usable curves, or never computed): they are not
// drawn and take no part in the range of the scatter colours.
#pragma once

#include "model/plot_model.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gbx {

struct ChartModel;
struct FolderData;
struct OverlayControls;
struct PlotModel;
struct Settings;
struct tAverage;
struct tSimpleAverage;

// The parts of the state the overlays are computed from: the main chart's
// axes, the settings (the marks of the chart record in DTRangeShown which
// classes they drew), the folder's averages, the loaded plots and the live
// controls. A call passes the application state, or anything else holding
// these members, and the parts are taken from it.
struct OverlaySources {
    const ChartModel& Chart;
    Settings& Config;
    const FolderData& Folder;
    const PlotModel& Model;
    const OverlayControls& Overlay;

    template <class State>
    OverlaySources(State& state)
        : Chart(state.Chart), Config(state.Config), Folder(state.Folder), Model(state.Model),
          Overlay(state.Overlay) {}
};

enum class MarkShape {
    Cross,   // horizontal and vertical error bars
    Ellipse, // the error ellipse
    Circle,  // a marker of a fixed size in pixels
    Contour  // a closed line through Points: the jackknife ellipse of a simple average
};

struct OverlayMark {
    MarkShape Shape = MarkShape::Circle;
    bool Simple = false;           // a simple average (else an average of intersections)
    int Slot = -1;                 // the file's position in the plot-file list
    int Kind = -1;                 // 0 "All", 1 "15s", 2 "IR"; -1 for a simple average
    int Class = -1;                // dT(max) class in the ranged view, else -1
    std::string Name;              // the file name (without folder)
    double X = 0, Y = 0;           // the point shown (DispX, DispY or Xm, Ym)
    double DX = 0, DY = 0;         // half extents of the error bars and the ellipse
    double ShiftX = 0, ShiftY = 0; // the error bars' and ellipse's centre is X - ShiftX, Y - ShiftY
    TColor Color = 0;              // pen of a cross; fill of an ellipse or a circle
    TColor Outline = 0;            // pen of an ellipse or a circle
    bool Hatched = false;          // an ellipse filled with a diagonal cross-hatch instead of solid
    int PenWidth = 1;              // 0: the thinnest line
    int Size = 0;                  // radius of a circle in pixels
    double Scatter = 0;            // of a simple average
    bool Graded = false;           // a simple average coloured by its scatter
    std::vector<XYCoord> Points;   // of a contour, in axis units
    bool Temporary = false;        // shown for a comparison only, never written to a file
};

struct LegendEntry {
    TColor Color = 0;
    std::string Label;
    double Value = 0; // the scatter an entry of the scatter legend stands for
};

// A colour legend: a caption above a column of colour boxes with labels. The
// reference label is the one measured to place the column. Low and High are
// the range of scatters of the scatter legend, for writers that label it in a
// form of their own.
struct OverlayLegend {
    std::string Caption;
    std::string Reference;
    std::vector<LegendEntry> Entries;
    double Low = 0, High = 0;
};

struct OverlayMarks {
    std::vector<OverlayMark> Marks;             // in drawing order, the last on top
    std::optional<OverlayLegend> ScatterLegend; // bottom right: simple averages by scatter
    std::optional<OverlayLegend> ClassLegend;   // top right: the dT(max) classes drawn
};

// The gradient row of the simple averages: by "B/W" and "Inversed".
std::span<const TColor> AveragePalette(const OverlaySources& state);

// Colouring by dT(max) classes is in force: "Ranged" on, at least one class,
// and the bottom axis title contains "Temp". (The main chart uses it only
// while the averages of every file are plotted.)
bool RangedView(const OverlaySources& state);

// The colour of an average of kind k: in the ranged view the colour (or grey,
// with "B/W") of its class, nothing when it has no class or its class is not
// ticked; otherwise the kind's colour, from ColorList or, when that holds fewer
// than three colours, black, navy and green.
struct AverageColorChoice {
    TColor Color = 0;
    int Class = -1;
};
std::optional<AverageColorChoice> AverageColor(const OverlaySources& state, const tAverage& a,
                                               int k, bool ranged);

// Appends the marks of the averages of slot (the kinds shown, in order) drawn
// with penWidth, and marks their classes in DTRangeShown. Nothing for an empty
// slot or one out of range.
void AppendFileAverageMarks(const OverlaySources& state, int slot, bool ranged, int penWidth,
                            std::vector<OverlayMark>& out);

// The smallest and largest scatter of the known simple averages; nothing when
// none is known.
std::optional<std::pair<double, double>> ScatterRange(const std::vector<tSimpleAverage>& list);

// The marker of simple average index, coloured by its scatter between low and
// high when they differ and "Ranged" is on. Nothing when index is out of range
// or the average is not known.
std::optional<OverlayMark> SimpleAverageMark(const OverlaySources& state, int index, double low,
                                             double high);

// "RMSD" over six boxes of the gradient at 0, 1/8, 1/4, 1/2, 3/4 and 1, labelled
// with the scatter at those fractions between low and high (two decimals).
OverlayLegend ScatterLegendOf(const OverlaySources& state, double low, double high);

// "dT" over a box for each class marked in DTRangeShown, in class order,
// labelled "<" + limit for the first class and "previous-limit" otherwise;
// nothing when no class is marked.
std::optional<OverlayLegend> ClassLegendOf(const OverlaySources& state);

// The jackknife ellipse (1 sigma) of simple average index, in the outline
// colour of its marker: nothing unless SmpJackknife is on and the average's
// diagnostics, computed for the average now shown, have a jackknife.
std::optional<OverlayMark> JackknifeMark(const OverlaySources& state, const OverlayMark& simple);

// Everything the main chart draws over its curves, in order: with ShowAVG on,
// the averages (and simple averages) of the loaded plots, or, with
// PlotAllAverages, of every file of the working folder, the largest error
// (and scatter) first so that the best lie on top, with the legends. Simple
// averages outside the chart's current axes (bounds included) are left out;
// each comes after its jackknife ellipse when those are shown. Last, the
// average shown for a comparison (Overlay.Comparison), marked Temporary.
OverlayMarks ComputeOverlayMarks(const OverlaySources& state);

} // namespace gbx
