// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/read_plot.h"

#include "commands/attach_side_information.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>

namespace gbx {

// Nothing is appended here: the file is read, the parse options are filled from the settings and
// the loaded model, and the result goes back for AppendPlot to store.
std::optional<CheckedPlot> CheckPlotFile(AppState& state, Ui& ui, const std::string& fileName,
                                         bool readRanges, bool replacing) {
    PlotModel& m = state.Model;
    const Settings& s = state.Config;
    const FileBytes read = ReadRegularFile(fileName);
    if (!read.Bytes) {
        ui.message("Error: can not open plot-file " + fileName + ": " + read.Reason);
        return std::nullopt;
    }
    const std::string* bytes = &*read.Bytes;
    // A plot that replaces the loaded ones is read as the first plot: its own
    // ranges only and no question about the axes of plots about to go.
    const bool first = replacing || m.Plots.empty();
    PlotParseOptions o;
    o.ReadRanges = readRanges;
    o.Log2a = s.Log2a;
    o.Bar2kbar = s.Bar2kbar;
    o.CleanClose = s.CleanClose;
    // A MinDistDiv of 0 or below reaches the parser as 1, so it always gets a divisor of at least
    // one.
    o.MinDistDiv = std::max<int>(s.MinDistDiv, 1);
    o.AxisRange = m.AxisRange;
    o.FirstPlot = first;
    o.FileName = fileName;
    // Called by the parser with the file's X and Y axis titles. The first plot accepts any titles.
    // A later plot passes without a question only when both titles equal those of plot 0;
    // otherwise the user decides. It captures by reference, so it must not outlive this call.
    o.AcceptTitles = [&](const std::array<std::string, 2>& t) {
        if (first) return true;
        const auto& stored = m.Plots[0].AxisTitle;
        if (t[0] == stored[0] && t[1] == stored[1]) return true;
        // Only the fixed text and the stored titles pass through the Windows-1252 conversion; the
        // file's own titles go in through FileExcerpt.
        return ui.confirm(Cp1252ToUtf8("Possibly incompatible axes detected!\nExistent plot(s):\n"
                                       "  X-axis - " +
                                       stored[0] + "\n  Y-axis - " + stored[1] +
                                       "\nThis plot-file:\n  X-axis - ") +
                          FileExcerpt(t[0]) + "\n  Y-axis - " + FileExcerpt(t[1]) +
                          "\n\nProceed anyway?");
    };
    PlotParseResult r = ParsePlotFile(*bytes, m, o);
    if (r.Refused) {
        if (!r.Error.empty()) ui.message(r.Error);
        return std::nullopt;
    }
    return CheckedPlot{fileName, readRanges, std::move(r)};
}

void AppendPlot(AppState& state, Ui& ui, CheckedPlot&& plot) {
    PlotModel& m = state.Model;
    PlotParseResult& r = plot.Result;
    // The merged range replaces AxisRange only when ranges were read; otherwise the range of the
    // loaded plots stays.
    if (plot.ReadRanges) m.AxisRange = r.MergedRange;
    // The curves were gathered one by one: give back what the growth left over.
    r.Plot.Curves.shrink_to_fit();
    // Plots and PlotFiles grow together, so entry i of each belongs to the same plot. PlotInfo
    // gets an entry only when the parse produced one.
    m.Plots.push_back(std::move(r.Plot));
    m.PlotFiles.push_back(plot.FileName);
    if (r.Info) m.PlotInfo.push_back(std::move(*r.Info));
    for (const std::string& note : r.Notes)
        ui.message(note);
    // Side information is attached last, once the plot and its file name are in the model.
    AttachSideInformation(state, ui, plot.FileName, r.CompositionName);
}

bool ReadPlotFile(AppState& state, Ui& ui, const std::string& fileName, bool readRanges) {
    // Checked as the next plot, not a replacing one, so the axes question comes up whenever plots
    // are loaded.
    auto plot = CheckPlotFile(state, ui, fileName, readRanges, false);
    if (!plot) return false;
    AppendPlot(state, ui, std::move(*plot));
    return true;
}

} // namespace gbx
