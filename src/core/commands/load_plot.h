// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The common road of the commands that bring a plot file onto the chart.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gbx {

struct AppState;
struct Settings;
class Ui;

// Puts folder at the top of the recent folders (compared without regard to
// case) and keeps at most LastDirs of them.
void AddRecentFolder(Settings& settings, const std::string& folder);

// Saves the comments of the working folder (WriteComments); WorkDir :=
// workDir; recent folders; side files of the folder.
void EnterFolder(AppState& state, Ui& ui, const std::string& workDir);

// Checks fileName (read with ranges); when it is accepted: the loaded plots
// are cleared (replacing), EnterFolder(folder of fileName), and the plot is
// appended. A refused file changes nothing. Returns whether it was appended.
// Every command that moves to another folder goes through here (Open,
// Combine, a recent folder, and Save GBX file as), so the
// comments are never lost on the way.
bool LoadIntoFolder(AppState& state, Ui& ui, const std::string& fileName, bool replacing = false);
// The same with the working folder given: a file named on the command line is
// read with the current folder as working folder.
bool LoadIntoFolder(AppState& state, Ui& ui, const std::string& workDir,
                    const std::string& fileName, bool replacing = false);

// Open: the loaded plots are replaced by fileName (when it is accepted).
bool OpenPlotFile(AppState& state, Ui& ui, const std::string& fileName);

// Combine: fileName is added to the loaded plots; refused when already loaded.
bool CombinePlotFile(AppState& state, Ui& ui, const std::string& fileName);

// Open and Combine of several files in one action (the files of a command
// line, of a session, of a drop): each file as OpenPlotFile (until one loads,
// with replaceFirst) or CombinePlotFile takes it, but the side files of a folder
// are loaded once for a run of its files, and whether a file is loaded already
// is looked up in an index, so that the time grows with the files and the
// folder's size, not with their product. afterEach(i, loaded) runs after each
// file. Returns how many were refused.
int LoadPlotFiles(AppState& state, Ui& ui, const std::vector<std::string>& files, bool replaceFirst,
                  const std::function<void(std::size_t, bool)>& afterEach = {});

// Repository: adds fileName as a reference plot, read without ranges; the
// working folder, its side files, the recent folders and AxisRange stay.
bool AddRepositoryPlot(AppState& state, Ui& ui, const std::string& fileName);

// Loads entry index of the plot-file list, alone (combine false: it replaces
// the loaded plots once it is accepted) or added to the chart.
bool LoadSelectedPlot(AppState& state, Ui& ui, int index, bool combine);

// Enabled states of the next and previous buttons, from the index of the last
// loaded file in the plot-file list (-1 when absent) and the list's length.
struct StepButtons {
    bool Next = false;
    bool Previous = false;
    bool operator==(const StepButtons&) const = default;
};
StepButtons StepButtonsFor(int loadedIndex, int count);

// Whether fileName (a full path) is loaded, compared without regard to case.
bool IsLoaded(const AppState& state, const std::string& fileName);

} // namespace gbx
