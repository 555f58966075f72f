// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overlay file (.tvl) of the main chart, for the separate Plexomap
// graphics program: the axis titles and bounds, every visible curve as a
// polyline, and the averages of intersections and simple averages with their
// legends as markers, error crosses, ellipses, colour boxes and texts, all in
// axis units. Windows-1252 text with CR LF line ends.
//
// The marks of averages are those the chart draws (chart/overlay_marks.h):
// the file and the screen show the same averages in the same colours. Writing
// the file marks the dT(max) classes it uses in DTRangeShown, as a paint does.
//
// The two things that belong to the user's desktop come in as parameters: the
// decimal separator of the user's locale (the one number form of the program
// that follows it) and the width of a legend label in an 8-point Arial-like
// font, which places the legend columns. Nothing here asks the user a question.
#pragma once

#include "chart/overlay_marks.h"

#include <functional>
#include <string>

namespace gbx {

struct ChartModel;
class Ui;

struct OverlayFileFormat {
    char DecimalSeparator = '.';
    // Width in pixels of a label (Windows-1252) in an 8-point Arial-like font;
    // without it the labels count as 0 pixels wide.
    std::function<double(const std::string&)> LabelWidth;
};

// The chart's title text, its lines joined by blanks and trimmed: the names of
// the loaded plot files.
std::string ChartTitleText(const ChartModel& chart);

// The file name proposed for the overlay file: "GBXPlot.tvl" when the title
// names several files (or none), else the title up to its first "." with
// ".tvl" (ROCK.P1 gives ROCK.tvl).
std::string ProposedOverlayName(const ChartModel& chart);

// The whole file for what the main chart shows now.
std::string OverlayFileText(const OverlaySources& state, const OverlayFileFormat& format);

// Writes the overlay file to path (a temporary file renamed over it, so an
// older file stays whole on failure) and tells the user "Plot is saved to "
// path, or "Error: can not write file " path "!". Returns whether it was
// written.
bool WriteOverlayFile(const OverlaySources& state, Ui& ui, const std::string& path,
                      const OverlayFileFormat& format);

} // namespace gbx
