// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a chart shows, as data: the chart builders fill it, the chart widget
// paints it, and the style commands, the overlay file and the clipboard read it.
// Colours are TColor values (red in the lowest byte).
#pragma once

#include "model/plot_model.h"

#include <string>
#include <utility>
#include <vector>

namespace gbx {

// Node symbol shapes; symbol codes 0..9 of the plot files map onto them.
enum class PointerStyle {
    Circle,
    Cross,
    DiagCross,
    Triangle,
    DownTriangle,
    Rectangle,
    Diamond,
    Star,
    SmallDot
};

struct ChartAxis {
    std::string Title;      // Windows-1252 bytes
    bool Automatic = false; // range from the data of the active series
    // With Automatic on, an end the user has fixed keeps its Minimum or Maximum
    // while the other end still follows the data.
    bool MinimumFixed = false;
    bool MaximumFixed = false;
    double Minimum = 0;
    double Maximum = 1;
    double Increment = 0.0001; // smallest step between labels
    int LabelSeparation = 30;  // percent of a label's size kept free between labels
    std::string LabelFormat = "###0.####";
    bool MajorGrid = false;
    bool MinorGrid = false;
    int MinorTickCount = 4;
    int AxisPenWidth = 1;
    int TitleSize = 12; // point sizes of the fonts
    int LabelSize = 10;
    bool LabelsFromSeries0 = false; // label the axis with the point texts of series 0
    int LabelAngle = 0;             // degrees, 90 turns the labels upright
    bool operator==(const ChartAxis&) const = default;
};

struct ChartSeries {
    std::string Title; // Windows-1252 bytes
    int Tag = -1;      // index into Equilibria (main chart)
    TColor Color = CurveGrey;
    int PenWidth = 1;
    PointerStyle Pointer = PointerStyle::Circle;
    bool PointerVisible = false; // node symbols drawn
    bool OutlineVisible = false; // node symbols drawn with an outline pen
    bool Active = true;          // shown
    bool ShowInLegend = true;
    bool DrawLine = true;
    std::vector<XYCoord> Points;
    std::vector<std::string> PointTexts; // optional, parallel to Points (bottom-axis labels)
};

struct ChartModel {
    // File names, UTF-8 as the system gives them (not file contents).
    std::vector<std::string> TitleLines;
    ChartAxis Bottom;
    ChartAxis Left;
    std::vector<ChartSeries> Series;
    bool ShowLegend = false;
    TColor FillColor = 0xFFFFFF;
    TColor PenColor = 0;
    TColor GridColor = 0xC0C0C0;
    // Full paths of the plots whose curves have series here (main chart), in
    // load order. A build after a refused read finds no new plot and adds
    // nothing twice; plots read after the model was cleared never pass for
    // plots already shown.
    std::vector<std::string> PlotsShown;
};

// The range an axis shows: its Minimum and Maximum when fixed; when automatic,
// the extent of the points of the active series, widened outwards to a round
// step of about a twentieth of the extent (at least the axis increment), with a
// fixed end (MinimumFixed, MaximumFixed) taken as stored. An automatic axis
// without points keeps Minimum and Maximum. The result always has first < second.
std::pair<double, double> EffectiveRange(const ChartModel& chart, bool horizontal);

// Both ends of the axis follow the data (on) or stay where they are set (off).
void SetAutomatic(ChartAxis& axis, bool on);
// Whether an end follows the data: the field of that end is shown in bold.
inline bool MinimumAutomatic(const ChartAxis& axis) {
    return axis.Automatic && !axis.MinimumFixed;
}
inline bool MaximumAutomatic(const ChartAxis& axis) {
    return axis.Automatic && !axis.MaximumFixed;
}

} // namespace gbx
