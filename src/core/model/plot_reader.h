// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <vector>

namespace gbx {

// A record header is made of 5-character fields: the label count in characters
// 1-5, the node count in 6-10, and so on. HeaderField gives the field that
// starts at character first (1, 6, 11, ...), shorter or empty where the line ends.
std::string_view HeaderField(std::string_view header, std::size_t first);

// Node lines hold nodes of NodeWidth characters (X in 10, Y in 10, then a
// 2-character field); nodes are taken from a line while more than NodeMinRest
// characters of it remain. Every reader of the format counts nodes this way.
constexpr std::size_t NodeWidth = 22;
constexpr std::size_t NodeMinRest = 5;
// The rest of a node line after its first node.
std::string_view NextNode(std::string_view rest);
// How many nodes the reader takes from one non-blank node line when it still
// wants that many.
int NodesOnLine(std::string_view line, int wanted);

// How the label lines of one curve add its phases, for every reader of the
// format: a label whose fourth number differs from the first label's is not
// used; with 2 or 4 labels the second one is the right-hand side, otherwise
// every label after the first one holding "=" is (that "=" is deleted).
class CurveLabels {
  public:
    explicit CurveLabels(int labelCount) : count_(labelCount) {}
    // One label line, in order: its fourth number and its text after the four
    // numbers with every blank removed (the "=" may be deleted from it).
    LabelResult Add(const PlotModel& model, double fourth, std::string& text, tEquilibrium& curve);

  private:
    int count_;
    int index_ = 0;
    double reference_ = 500;
    bool equalsSeen_ = false;
};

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

// Where one complete record lies in the parsed bytes: from the first byte of
// its header line up to and including the line end of its last line.
struct PlotRecordSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
    int Curve = -1; // index into the plot's Curves; -1 for a text record
};

struct PlotParseResult {
    bool Refused = false; // the file is not loaded
    std::string Error;    // message for the user (UTF-8), empty when refused quietly
    // Warnings about a loaded file (UTF-8): an unfinished record (always the
    // first note when Unfinished), text after a Ctrl-Z, codes out of range.
    std::vector<std::string> Notes;
    tPlot Plot;
    std::array<std::array<double, 2>, 2> MergedRange{}; // AxisRange after this file
    std::optional<std::string> Info;                    // text records joined by CR LF
    std::string CompositionName; // upper-cased, without folder; empty when none

    // The layout of the bytes, for copies that keep the source's own bytes:
    // the head (titles and ranges line) ends at RecordsBegin; Records in file
    // order; the text the reader saw ends at DataEnd (a Ctrl-Z or the end).
    std::size_t RecordsBegin = 0;
    std::vector<PlotRecordSpan> Records;
    std::size_t DataEnd = 0;
    bool Unfinished = false; // the bytes end inside a record, which is left out
};

// Parses plot-file bytes. Uses model only for the replacement tables.
PlotParseResult ParsePlotFile(std::string_view bytes, const PlotModel& model,
                              const PlotParseOptions& options);

} // namespace gbx
