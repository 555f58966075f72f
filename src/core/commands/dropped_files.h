// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What files and folders dropped on a window mean: the plot files to open or
// combine on the main window, the composition files to chart on the
// compositions window, and the one message that names everything refused.
//
// A drop is decided as a whole before anything is opened: every item that
// cannot be opened (missing, not a plot or composition file, of a type not
// checked, a folder without plot files, loaded already) is refused here, so
// that the first item that can be opened opens as if it had been dropped alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct AppState;

// One load of a drop on the main window: the file replaces the loaded plots
// (as File > Open) or joins them (as File > Combine).
struct DropLoad {
    std::string Path;
    bool Replacing = false;
    bool operator==(const DropLoad&) const = default;
};

struct DropPlan {
    std::vector<DropLoad> Loads;       // main window: in the order dropped
    std::vector<std::string> Accepted; // compositions window: the files to chart
    std::vector<std::string> Refused;  // one line per refused item, naming it and why
};

// A drop on the main window. A file of a checked plot-file type is a plot
// file; a folder stands for its first plot file of the checked types. The
// first plot file opens and the others are combined with it; with combine
// (Ctrl held) every one is combined with the loaded plots. Refused, each with
// its reason: a path that does not exist, a file that is not a plot file, a
// plot file of a type not checked in the Plot-files window (also a type not
// declared there, when the file's head is that of a plot file), a folder
// without plot files of the checked types, a file that cannot be read, and a
// file that would be combined with itself.
DropPlan PlanMainWindowDrop(const AppState& state, const std::vector<std::string>& paths,
                            bool combine);

// A drop on the compositions window: readable composition files (a name
// containing ".CM", as plot files name them) are charted; anything else is
// refused with its reason.
DropPlan PlanCompositionDrop(const std::vector<std::string>& paths);

// The message for the refused items; empty when none was refused.
std::string RefusedDropMessage(const DropPlan& plan);

// Whether bytes begin as a plot file does: two title lines, then a line of
// four numbers (the axis ranges).
bool LooksLikePlotFileHead(std::string_view bytes);

} // namespace gbx
