// Reader of the package's plot files.
//
// A plot file is 8-bit text: two axis titles, a line of axis ranges, then text
// and curve records until the end. The reader parses the whole file into a new
// plot before it touches the model, so a refused file leaves the model exactly
// as it was; only a complete parse is appended to Plots, PlotFiles, PlotInfo
// and AxisRange.
#pragma once

#include "model/plot_model.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gbx {

struct AppState;
class Ui;

// What ParsePlotFile needs from the settings and the model.
struct PlotParseOptions {
    bool ReadRanges = true;
    bool Log2a = false;
    bool Bar2kbar = true;
    bool CleanClose = false;
    int MinDistDiv = 40;
    // The combined ranges before this file; used for the close-node rule (merged
    // with this file's own ranges first when ReadRanges is set).
    std::array<std::array<double, 2>, 2> AxisRange{};
    bool FirstPlot = true; // no plot is loaded yet
    // Asked after the titles have been read; false refuses the file quietly.
    std::function<bool(const std::array<std::string, 2>& titles)> AcceptTitles;
    std::string FileName; // for messages
};

struct PlotParseResult {
    bool Refused = false; // the file is not loaded
    std::string Error;    // message for the user (UTF-8), empty when refused quietly
    std::string Note;     // a warning about a loaded file (UTF-8), e.g. an unfinished record
    tPlot Plot;
    std::array<std::array<double, 2>, 2> MergedRange{}; // AxisRange after this file
    std::optional<std::string> Info;                    // text records joined by CR LF
    std::string CompositionName; // upper-cased, without folder; empty when none
};

// Parses plot-file bytes. Uses model only for the replacement tables.
PlotParseResult ParsePlotFile(std::string_view bytes, const PlotModel& model,
                              const PlotParseOptions& options);

// Reads FileName (a full path) and appends it as a new plot; returns whether it
// was appended. Shows the reader's messages through ui.
bool ReadPlotFile(AppState& state, Ui& ui, const std::string& fileName, bool readRanges);

} // namespace gbx
