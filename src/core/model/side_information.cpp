#include "model/side_information.h"

#include "averages/avg_files.h"
#include "compositions/composition_reader.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/ui.h"

namespace gbx {

int FindInPlotFileList(const std::vector<std::string>& list, const std::string& fileName) {
    const std::string name = FileNameOf(fileName);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualsNoCase(list[i], name)) return int(i);
    return -1;
}

std::optional<std::string> ReferenceOf(const std::vector<std::string>& refLines,
                                       const std::string& fileName) {
    // The reference file is text in the files' code page; the name is the
    // system's (UTF-8).
    std::string key = Utf8ToCp1252(FileNameOf(fileName));
    key = key.substr(0, key.find('.')) + ":";
    for (const std::string& line : refLines) {
        if (line.find(key) == std::string::npos) continue;
        const std::size_t colon = line.find(':');
        return colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
    }
    return std::nullopt;
}

std::string ReferenceText(const std::vector<std::string>& refLines, const std::string& fileName) {
    const auto ref = ReferenceOf(refLines, fileName);
    return ref ? std::string(CrLf) + *ref + std::string(CrLf) : std::string(CrLf);
}

std::string AveragesInfoText(const Intrsx& record) {
    std::string text;
    auto number = [](double v) { return FormatNumber(v, "0.00##"); };
    for (int k = 0; k < AvgKindCount; ++k)
        for (const tAverage& a : record.ByKind[std::size_t(k)])
            text += std::string(CrLf) + AvgKindNames[std::size_t(k)] + ": X=" + number(a.DispX) +
                    " msd=" + number(a.DispDX) + "; Y=" + number(a.DispY) +
                    " msd=" + number(a.DispDY) + ";";
    return text;
}

void AttachSideInformation(AppState& state, Ui& ui, const std::string& fileName,
                           const std::string& compositionName) {
    PlotModel& m = state.Model;

    // Composition summary. The name found inside the plot file is resolved in
    // the working folder whatever its case and never leads outside it.
    if (state.Config.AddCMP && !compositionName.empty()) {
        // The name is text of the plot file; the folder's names are the system's.
        const std::string name = Cp1252ToUtf8(compositionName);
        // The listing of the folder's load answers first; a file made since
        // then is still found by a fresh look.
        const FolderIndex& listing = state.Folder.Listing;
        std::optional<std::string> found;
        if (listing.Lists(m.WorkDir)) found = listing.Resolve(name);
        if (!found) found = ResolveInFolder(m.WorkDir, name);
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
        if (ReadAvgFile(state, ui, int(m.Plots.size()) - 1, index)) {
            if (m.PlotInfo.size() < m.Plots.size()) m.PlotInfo.emplace_back();
            m.PlotInfo.back() +=
                std::string(CrLf) + AveragesInfoText(*state.Folder.AvgSlots[std::size_t(index)]);
        }
    }

    // Reference line: afterwards PlotInfo has exactly one entry per plot.
    const std::string ref = ReferenceText(state.Folder.RefLines, fileName);
    if (m.PlotInfo.size() >= m.Plots.size())
        m.PlotInfo.back() += std::string(CrLf) + ref;
    else
        m.PlotInfo.push_back(ref);
}

} // namespace gbx
