// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a command changed in the application state, as a small set of parts,
// so that exactly the windows showing those parts rebuild from the state.
//
// Every command is run between two snapshots of the state (a few hashes and
// the view state, linear in the plots and the folder); the change set is what
// differs between them. A command therefore cannot forget to say what it
// changed, whoever started it (a user's action, an undo or redo, a session
// opened, a refresh of the watched folder, a package run's results), and a
// window never chooses what to tell the others.
#pragma once

#include "commands/view_state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gbx {

struct AppState;

enum ChangePart : unsigned {
    ChangePlots = 1u << 0,          // loaded plots, their curves, the chart's series, the lists
    ChangeStyles = 1u << 1,         // visibility and styles of equilibria, curves and series
    ChangeAxes = 1u << 2,           // axis ranges and zoom
    ChangeOverlays = 1u << 3,       // overlay switches, chart colours, colour classes, comparison
    ChangeFolder = 1u << 4,         // the working folder and its plot-file list
    ChangeAverages = 1u << 5,       // the package's averages, the reference file, the table's kind
    ChangeSimpleAverages = 1u << 6, // simple averages and their diagnostics
    ChangeComments = 1u << 7,
    ChangeSettings = 1u << 8, // any other setting
    ChangeWatching = 1u << 9, // the setting that switches watching the folder
};

struct ChangeSet {
    unsigned Parts = 0;
    // With ChangeStyles: the one chart series whose style changed; -1 for several.
    int Series = -1;
    bool Has(unsigned parts) const { return (Parts & parts) != 0; }
    bool Empty() const { return Parts == 0; }
    bool operator==(const ChangeSet&) const = default;
};

// "plots, styles, axes" in the order of ChangePart; empty for none.
std::string DescribeChanges(const ChangeSet& changes);

// What the change set is taken from.
struct StateSnapshot {
    std::uint64_t Plots = 0; // plots, chart series' points and titles, the lists' items
    ViewState View;
    std::uint64_t Overlay = 0; // comparison marker, all averages shown
    std::string WorkDir;
    std::vector<std::string> PlotFiles;
    std::uint64_t Folder = 0;   // plot-file list, the compositions chart
    std::uint64_t Averages = 0; // package averages, orders, reference lines, kind
    std::uint64_t Simple = 0;   // simple averages, diagnostics, order
    std::vector<std::string> Comments;
    std::uint64_t Settings = 0;
    bool Watching = false;
};

StateSnapshot TakeSnapshot(const AppState& state);
ChangeSet ChangesBetween(const StateSnapshot& before, const StateSnapshot& after);

} // namespace gbx
