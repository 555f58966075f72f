// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/load_plot.h"

#include "averages/comments_file.h"
#include "commands/folder_files.h"
#include "commands/read_plot.h"
#include "model/plot_reader.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/ui.h"

#include <algorithm>
#include <unordered_set>

namespace gbx {

// The list is searched without regard to case, so a folder already present moves to the top
// instead of being listed twice. For example, with LastDirs 3 and the list A, B, C, adding D gives
// D, A, B, C, and then C is dropped.
void AddRecentFolder(Settings& s, const std::string& folder) {
    auto& paths = s.PlotPaths;
    const auto it = std::find_if(paths.begin(), paths.end(),
                                 [&](const std::string& p) { return EqualsNoCase(p, folder); });
    // The folder is already first, so the list is left exactly as it is.
    if (it == paths.begin() && it != paths.end()) return;
    if (it != paths.end()) paths.erase(it);
    paths.insert(paths.begin(), folder);
    // This loop trims more than one entry when LastDirs has been lowered since the list was last
    // filled.
    while (paths.size() > s.LastDirs && !paths.empty())
        paths.pop_back();
}

// Linear scan over the loaded paths. LoadPlotFiles keeps its own upper-cased index instead, so
// that it avoids one scan per file.
bool IsLoaded(const AppState& state, const std::string& fileName) {
    for (const std::string& f : state.Model.PlotFiles)
        if (EqualsNoCase(f, fileName)) return true;
    return false;
}

void EnterFolder(AppState& state, Ui& ui, const std::string& workDir) {
    // The comments of the folder being left are saved before it is replaced.
    WriteComments(state.Folder, state.Model.WorkDir, ui);
    // WorkDir is replaced only after the old folder's comments are written. AddRecentFolder is
    // then given the new value.
    state.Model.WorkDir = workDir;
    AddRecentFolder(state.Config, state.Model.WorkDir);
    LoadFolderSideFiles(state, ui);
}

bool LoadIntoFolder(AppState& state, Ui& ui, const std::string& fileName, bool replacing) {
    // The working folder is the folder that holds the file.
    return LoadIntoFolder(state, ui, FolderOf(fileName), fileName, replacing);
}

bool LoadIntoFolder(AppState& state, Ui& ui, const std::string& workDir,
                    const std::string& fileName, bool replacing) {
    // The file is checked before anything changes: a refused file leaves the
    // loaded plots, the working folder and the recent folders as they were.
    auto plot = CheckPlotFile(state, ui, fileName, true, replacing);
    if (!plot) return false;
    // Clearing happens only after the check has accepted the file. The same replacing flag was
    // already passed to CheckPlotFile.
    if (replacing) ClearPlots(state.Model);
    EnterFolder(state, ui, workDir);
    AppendPlot(state, ui, std::move(*plot));
    return true;
}

bool OpenPlotFile(AppState& state, Ui& ui, const std::string& fileName) {
    return LoadIntoFolder(state, ui, fileName, true);
}

bool CombinePlotFile(AppState& state, Ui& ui, const std::string& fileName) {
    if (IsLoaded(state, fileName)) {
        ui.message("Error: file " + fileName + " is already loaded!");
        return false;
    }
    return LoadIntoFolder(state, ui, fileName, false);
}

int LoadPlotFiles(AppState& state, Ui& ui, const std::vector<std::string>& files, bool replaceFirst,
                  const std::function<void(std::size_t, bool)>& afterEach) {
    // Upper-cased keys make a lookup match regardless of case. Each accepted file is added, so a
    // file named twice in files is caught on its second turn.
    std::unordered_set<std::string> loaded;
    for (const std::string& f : state.Model.PlotFiles)
        loaded.insert(UpperCase(f));
    bool entered = false; // the working folder's side files were loaded by this action
    int refused = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& fileName = files[i];
        // The first file that loads replaces what was loaded before.
        const bool replacing = replaceFirst && !entered;
        const std::string key = UpperCase(fileName);
        std::optional<CheckedPlot> plot;
        // The duplicate check is skipped while replacing, because the plots loaded so far are
        // about to be cleared.
        if (!replacing && loaded.count(key))
            ui.message("Error: file " + fileName + " is already loaded!");
        else
            plot = CheckPlotFile(state, ui, fileName, true, replacing);
        if (plot) {
            if (replacing) {
                ClearPlots(state.Model);
                // The index is cleared together with the plots so that it keeps matching
                // PlotFiles.
                loaded.clear();
            }
            const std::string folder = FolderOf(fileName);
            // The first accepted file always enters its folder, even the current one, so the
            // comments are written and the side files are reloaded. After that, folders are
            // compared exactly as strings, and a run of files from one folder enters it once.
            if (!entered || folder != state.Model.WorkDir) EnterFolder(state, ui, folder);
            entered = true;
            AppendPlot(state, ui, std::move(*plot));
            loaded.insert(key);
        } else {
            // Duplicates count as refused as well as files that CheckPlotFile rejects.
            ++refused;
        }
        if (afterEach) afterEach(i, plot.has_value());
    }
    return refused;
}

bool AddRepositoryPlot(AppState& state, Ui& ui, const std::string& fileName) {
    if (IsLoaded(state, fileName)) {
        ui.message("Error: file " + fileName + " is already loaded!");
        return false;
    }
    // Repository is updated before the read, so it holds the new folder even when ReadPlotFile
    // fails.
    state.Config.Repository = FolderOf(fileName);
    return ReadPlotFile(state, ui, fileName, false);
}

bool LoadSelectedPlot(AppState& state, Ui& ui, int index, bool combine) {
    const auto& list = state.Folder.PlotFileList;
    // An index outside the list returns false with no message.
    if (index < 0 || index >= int(list.size())) return false;
    // The list entries are names relative to the working folder. EnterFolder is not called because
    // the folder does not change.
    const std::string path = JoinPath(state.Model.WorkDir, list[std::size_t(index)]);
    if (combine && IsLoaded(state, path)) {
        ui.message("Error: file " + path + " is already loaded!");
        return false;
    }
    auto plot = CheckPlotFile(state, ui, path, true, !combine);
    if (!plot) return false;
    if (!combine) ClearPlots(state.Model);
    AppendPlot(state, ui, std::move(*plot));
    return true;
}

// With n of 1, only Next can be on, and only when the single entry is not the loaded one (a is
// -1). With n of 3: a of 0 gives Next only, a of 2 gives Previous only, and a of -1 gives both.
StepButtons StepButtonsFor(int a, int n) {
    if (n <= 0) return {};
    if (n == 1) return {a == -1, false};
    return {a != n - 1, a != 0};
}

} // namespace gbx
