/*
 * Builds the working folder's plot-file list from the checked extensions and, from one listing of
 * that folder, the side data kept per listed file in state.Folder. LoadFolderSideFiles clears
 * every per-file table and drawing order first, then refills them, each sized to the list so that
 * one list index addresses all of them; ReloadFolderSideFiles saves edited comments before that
 * clearing.
 */
#include "plotfiles/folder_files.h"

#include "averages/averages_dat.h"
#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "averages/comments_file.h"
#include "averages/reference_file.h"
#include "averages/simple_avg_file.h"
#include "compositions/cmp_chart.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>

namespace gbx {

std::vector<std::string> ListPlotFiles(const std::string& folder,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked) {
    return ListPlotFiles(ListFiles(folder), extensions, checked);
}

std::vector<std::string> ListPlotFiles(const std::vector<std::string>& files,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked) {
    std::vector<std::string> names;
    for (std::size_t t = 0; t < extensions.size(); ++t) {
        // A type with no entry in checked, past its end, counts as checked.
        if (t < checked.size() && !checked[t]) continue;
        for (const std::string& f : files)
            if (f.find('.') != std::string::npos && EqualsNoCase(ExtensionOf(f), extensions[t]))
                names.push_back(f);
    }
    // Case-blind order with a byte comparison breaking ties, so "a.P1" and "A.P1" stay distinct
    // entries and only identical names end up adjacent for unique.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (LessNoCase(a, b)) return true;
        if (LessNoCase(b, a)) return false;
        return a < b;
    });
    // Two checked types equal without regard to case list a file once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void LoadFolderSideFiles(AppState& state, Ui& ui) {
    FolderData& f = state.Folder;
    f.PlotFileList.clear();
    f.FileComments.clear();
    f.SimpleAverages.clear();
    f.AvgSlots.clear();
    // The orders index the slots: stale ones would point past the new list.
    f.AvgOrder.clear();
    f.SimpleOrder.clear();

    // folder refers into f.Listing, so f.Listing must not be replaced while the reads below still
    // use it.
    f.Listing = FolderIndex(state.Model.WorkDir);
    const FolderIndex& folder = f.Listing;
    f.RefLines = ReadReferenceFile(folder);

    f.PlotFileList =
        ListPlotFiles(folder.Names(), state.Config.Extensions, state.Config.ExtensionChecked);
    // With no plot files the per-file tables stay as the clearing above left them: empty.
    if (f.PlotFileList.empty()) {
        ClearCmpChart(state);
        return;
    }
    FillCmpChart(state, ui);
    // Slots and comments are sized to the list before the readers fill them by file index.
    f.AvgSlots.resize(f.PlotFileList.size());
    f.FileComments.assign(f.PlotFileList.size(), std::string());
    ReadComments(state, &folder);
    if (!ReadAveragesDat(state, ui, &folder)) ReadCmpAvg(state, ui, &folder);

    f.SimpleAverages.assign(f.PlotFileList.size(), tSimpleAverage());
    if (ReadSimpleAvg(state, &folder)) BuildSimpleOrder(f);
}

void ReloadFolderSideFiles(AppState& state, Ui& ui) {
    // Must come first, because LoadFolderSideFiles clears FileComments and the unsaved edits would
    // be lost.
    WriteComments(state, ui);
    LoadFolderSideFiles(state, ui);
}

std::optional<std::string> SelectedPlotFile(const AppState& state, Ui& ui, int index) {
    const auto& list = state.Folder.PlotFileList;
    if (index < 0 || std::size_t(index) >= list.size()) {
        ui.message("Error: no plot-file is selected in the Plot-files window!");
        return std::nullopt;
    }
    return JoinPath(state.Model.WorkDir, list[std::size_t(index)]);
}

} // namespace gbx
