// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/folder_files.h"

#include "averages/averages_dat.h"
#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "averages/comments_file.h"
#include "averages/reference_file.h"
#include "averages/simple_avg_file.h"
#include "compositions/cmp_chart.h"
#include "plotfiles/plot_file_list.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>

namespace gbx {

std::string ReadOnlyFolderNotice(const std::string& workDir) {
    return "The folder " + workDir +
           " is read-only: its files are shown, but the side files (Averages.dat, Comments.dat, "
           "Simple.AVG) can not be written there. To keep them, copy the folder to one of "
           "your own.";
}

namespace {

// The folder's side files (the package's averages, Averages.dat, Comments.dat,
// the reference file, composition files) too large to be what they claim to
// be are not read; the user hears of them once per load, in one message.
void ReportOverSizeSideFiles(const FolderIndex& folder, Ui& ui) {
    std::string text;
    for (const std::string& name : folder.Names()) {
        const std::string upper = UpperCase(name);
        auto endsWith = [&](std::string_view end) {
            return upper.size() >= end.size() &&
                   upper.compare(upper.size() - end.size(), end.size(), end) == 0;
        };
        if (!endsWith(".AVG") && !endsWith(".DAT") && !endsWith("_REF.TXT") && !endsWith(".CMP"))
            continue;
        const std::string path = JoinPath(folder.Folder(), name);
        if (const auto reason = OverSizeLimit(path, SideFileLimit))
            text += "\n" + path + " is " + *reason + ": not read";
    }
    if (!text.empty()) ui.message("NB! Side files left out:" + text);
}

} // namespace

void LoadFolderSideFiles(AppState& state, Ui& ui) {
    FolderData& f = state.Folder;
    f.PlotFileList.clear();
    f.FileComments.clear();
    f.SimpleAverages.clear();
    f.SimpleDiagnoses.clear();
    f.AvgSlots.clear();
    // The orders index the slots: stale ones would point past the new list.
    f.AvgOrder.clear();
    f.SimpleOrder.clear();

    f.Listing = FolderIndex(state.Model.WorkDir);
    const FolderIndex& folder = f.Listing;
    f.RefLines = ReadReferenceFile(folder);
    f.RefIndex = ReferenceIndex(f.RefLines);

    f.PlotFileList =
        ListPlotFiles(folder.Names(), state.Config.Extensions, state.Config.ExtensionChecked);
    if (f.PlotFileList.empty()) {
        ClearCmpChart(state);
        return;
    }
    // A read-only folder (the installed examples, a CD, a colleague's share)
    // is shown all the same; the user hears once, not per side file, that
    // what the program keeps beside the plot files is not saved there.
    if (IsWritableFolder(state.Model.WorkDir)) {
        f.UnwritableFolder.clear();
    } else if (f.UnwritableFolder != state.Model.WorkDir) {
        f.UnwritableFolder = state.Model.WorkDir;
        ui.message(ReadOnlyFolderNotice(state.Model.WorkDir));
    }
    ReportOverSizeSideFiles(folder, ui);
    FillCmpChart(state, ui);
    f.AvgSlots.resize(f.PlotFileList.size());
    f.FileComments.assign(f.PlotFileList.size(), std::string());
    ReadComments(state.Folder, state.Model.WorkDir, &folder);
    if (!ReadAveragesDat(state.Folder, state.Model, state.Config, ui, &folder))
        ReadCmpAvg(state.Folder, state.Model, state.Config, ui, &folder);

    f.SimpleAverages.assign(f.PlotFileList.size(), tSimpleAverage());
    if (ReadSimpleAvg(state.Folder, state.Model.WorkDir, &folder)) BuildSimpleOrder(f);
}

void ReloadFolderSideFiles(AppState& state, Ui& ui) {
    WriteComments(state.Folder, state.Model.WorkDir, ui);
    LoadFolderSideFiles(state, ui);
}

int AddType(AppState& state, Ui& ui) {
    Settings& s = state.Config;
    if (s.Extensions.size() >= MaxExtensions) {
        ui.message("Error: maximum number of extensions is 20!");
        return -1;
    }
    const auto answer = ui.askText("GBX plot-files", "Enter new extension:", "");
    if (!answer) return -1;
    const std::string typed = UpperCase(Trim(Utf8ToCp1252(*answer)));
    if (typed.empty()) return -1;
    // Compared as stored (cut to 3 characters), so no type can exist twice.
    const std::string ext = typed.substr(0, 3);
    for (std::size_t i = s.Extensions.size(); i-- > 0;)
        if (s.Extensions[i] == ext) {
            ui.message("Extension \"" + Cp1252ToUtf8(typed) + "\" already exists!");
            return -1;
        }
    s.Extensions.push_back(ext);
    s.ExtensionChecked.resize(s.Extensions.size() - 1);
    s.ExtensionChecked.push_back(true);
    ReloadFolderSideFiles(state, ui);
    return int(s.Extensions.size()) - 1;
}

int DeleteType(AppState& state, Ui& ui, int index) {
    Settings& s = state.Config;
    if (index < 0 || index >= int(s.Extensions.size())) return -1;
    s.Extensions.erase(s.Extensions.begin() + index);
    if (index < int(s.ExtensionChecked.size()))
        s.ExtensionChecked.erase(s.ExtensionChecked.begin() + index);
    ReloadFolderSideFiles(state, ui);
    if (s.Extensions.empty()) return -1;
    return std::min(index, int(s.Extensions.size()) - 1);
}

} // namespace gbx
