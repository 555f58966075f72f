// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plot files without their hidden curves.
//
// The program never writes a plot file from its model: a copy keeps the
// source's own bytes (line ends, blank lines and a closing Ctrl-Z included) and
// leaves out whole records. The records are found by the plot-file reader
// itself, so a curve is known by exactly the phases it has when it is loaded
// and its nodes and label lines are counted exactly as the reader counts them.
//
// What goes out with a left-out curve: its record, the blank lines before its
// header, and every text record (with its blank lines) up to the next curve
// record. Text records before the first curve always stay, and so do the blank
// lines and bytes after the last record. A record cut short by the end of the
// file is left out, as the reader leaves it out.
#pragma once

#include "model/plot_model.h"

#include <functional>
#include <string>
#include <string_view>

namespace gbx {

// How a copy went. Error (UTF-8, for the user) is empty when it was made.
struct PlotCopyResult {
    std::string Error;
    std::string Note; // about a record the source leaves unfinished
    int CurvesWritten = 0;
    int CurvesLeftOut = 0;
    bool Ok() const { return Error.empty(); }
};

struct FilteredPlotFile : PlotCopyResult {
    std::string Bytes;
};

// Whether a curve of the source goes into the copy.
using CurveFilter = std::function<bool(const tCurve&)>;

// A curve stays unless its equilibrium is in Equilibria and hidden; curves of
// equilibria never met stay.
bool CurveIsShown(const PlotModel& model, const tCurve& curve);

// The copy of the plot-file bytes source: curves for which keep is false are
// left out (keep defaults to CurveIsShown). The source is read with the
// model's replacement tables; a source the reader refuses gives the reader's
// message as Error and no bytes. fileName names the source in messages.
FilteredPlotFile FilterPlotFile(std::string_view source, const PlotModel& model,
                                const std::string& fileName, const CurveFilter& keep = {});

// Reads the file source and writes its filtered copy to dest through a
// temporary file in dest's folder and a rename, so dest may be the source
// itself and a failed write leaves an existing dest whole.
PlotCopyResult CopyPlotFileFiltered(const PlotModel& model, const std::string& source,
                                    const std::string& dest, const CurveFilter& keep = {});

} // namespace gbx
