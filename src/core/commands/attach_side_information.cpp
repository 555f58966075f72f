// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/attach_side_information.h"

#include "averages/avg_files.h"
#include "averages/side_information.h"
#include "compositions/composition_reader.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

namespace gbx {

void AddCompositionSummary(AppState& state, Ui& ui, const std::string& fileName) {
    CompositionData data;
    const bool ok = ReadCompositionFile(state.Model, state.ReportedFiles, ui, fileName, data);
    const std::string summary = ok ? CompositionSummary(data) : std::string();
    state.Compositions = std::move(data.Compositions);
    state.FixedActivities = std::move(data.FixedActivities);
    if (!ok) return;
    auto& info = state.Model.PlotInfo;
    if (info.size() >= state.Model.Plots.size() && !info.empty())
        info.back() += CrLf;
    else
        info.emplace_back(CrLf);
    info.back() += summary;
}

void AttachSideInformation(AppState& state, Ui& ui, const std::string& fileName,
                           const std::string& compositionName) {
    PlotModel& m = state.Model;

    // Composition summary. The name found inside the plot file is resolved in
    // the working folder whatever its case and never leads outside it.
    if (state.Config.AddCMP && !compositionName.empty()) {
        // The name is text of the plot file; the folder's names are the system's.
        const std::string name = Cp1252ToUtf8(compositionName);
        // The listing of the folder's load answers (a file made since then
        // under the exact name is still found), so that a load of many files
        // lists the folder once.
        const std::optional<std::string> found =
            ResolveListed(state.Folder.Listing, m.WorkDir, name);
        const std::string path = found.value_or(JoinPath(m.WorkDir, LastComponent(name)));
        AddCompositionSummary(state, ui, path);
    }

    // The file's place in the plot-file list: the compositions chart scrolls to
    // it, and its averages (re-read from its .AVG file) join the information
    // text.
    const int index = FindInPlotFileList(state.Folder.PlotFileList, fileName);
    if (index >= 0) {
        ChartAxis& axis = state.CmpChart.Bottom;
        if (index > axis.Maximum) {
            axis.Minimum += index - axis.Maximum;
            axis.Maximum = index;
        } else if (index < axis.Minimum) {
            axis.Maximum -= axis.Minimum - index;
            axis.Minimum = index;
        }
        if (ReadAvgFile(state.Folder, state.Model, state.Config, ui, int(m.Plots.size()) - 1, index,
                        &state.Folder.Listing)) {
            if (m.PlotInfo.size() < m.Plots.size()) m.PlotInfo.emplace_back();
            m.PlotInfo.back() +=
                std::string(CrLf) + AveragesInfoText(*state.Folder.AvgSlots[std::size_t(index)]);
        }
    }

    // Reference line: afterwards PlotInfo has exactly one entry per plot.
    // Looked up in the index made when the lines were read (a file that loads
    // many plot files finds each one's line at once).
    const std::string ref = ReferenceText(state.Folder.RefIndex, state.Folder.RefLines, fileName);
    if (m.PlotInfo.size() >= m.Plots.size())
        m.PlotInfo.back() += std::string(CrLf) + ref;
    else
        m.PlotInfo.push_back(ref);
}

} // namespace gbx
