// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading the working folder: its plot-file list (by the checked plot-file
// types) and the side data read with it. Every change of working folder or of
// the plot-file types goes through LoadFolderSideFiles.
#pragma once

#include <string>

namespace gbx {

struct AppState;
class Ui;

// Rebuilds everything that belongs to state.Model.WorkDir, from one listing of
// the folder: the reference lines, the plot-file list, the compositions chart,
// and per listed file its comment (Comments.dat), its averages (Averages.dat,
// else the package's CMP.AVG and .AVG files, which then fill Averages.dat) and
// its simple average (Simple.AVG), with the drawing orders. Comments edited
// since the last save are dropped: callers that leave the folder save them
// first (WriteComments).
//
// A folder the user may not write is loaded all the same: the first load of
// it says so once (ReadOnlyFolderNotice), and its side files are then kept in
// memory only, without a message per file (FolderData::UnwritableFolder).
void LoadFolderSideFiles(AppState& state, Ui& ui);

// The one message about a read-only working folder.
std::string ReadOnlyFolderNotice(const std::string& workDir);

// The same folder read again (Refresh, a plot-file type ticked, added or
// deleted): the comments edited since the last save are saved first, so the
// list read back holds them.
void ReloadFolderSideFiles(AppState& state, Ui& ui);

// Asks for a new type and adds it checked, then lists the folder again.
// Returns the index of the new type, or -1 when nothing was added.
int AddType(AppState& state, Ui& ui);

// Removes type index and lists the folder again. Returns the type to select
// afterwards (-1 when none is left).
int DeleteType(AppState& state, Ui& ui, int index);

} // namespace gbx
