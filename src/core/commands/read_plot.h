// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a plot file into the model: the file read and checked as the next
// plot (asking about differing axes), then appended with its notes and its side
// information. A refused file leaves the model exactly as it was.
#pragma once

#include "model/plot_reader.h"

#include <optional>
#include <string>

namespace gbx {

struct AppState;
class Ui;

// A plot file read and checked, not yet part of the model.
struct CheckedPlot {
    std::string FileName;
    bool ReadRanges = true;
    PlotParseResult Result;
};

// Reads fileName (a full path) and parses it as the next plot, asking about
// differing axes when plots are loaded. With replacing, it is checked as the
// plot that will replace every loaded one (as the first plot, no question).
// Nothing when the file is refused; the message has been shown through ui and
// the model is untouched.
std::optional<CheckedPlot> CheckPlotFile(AppState& state, Ui& ui, const std::string& fileName,
                                         bool readRanges, bool replacing);

// Appends a checked plot to the model (Plots, PlotFiles, PlotInfo, AxisRange),
// shows its notes and attaches its side information.
void AppendPlot(AppState& state, Ui& ui, CheckedPlot&& plot);

// CheckPlotFile and AppendPlot: reads FileName and appends it as a new plot;
// returns whether it was appended.
bool ReadPlotFile(AppState& state, Ui& ui, const std::string& fileName, bool readRanges);

} // namespace gbx
