// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one application state: created by main, handed to the windows and
// commands by reference. No globals anywhere else.
#pragma once

#include "averages/folder_data.h"
#include "chart/chart_model.h"
#include "compositions/cmp_chart.h"
#include "compositions/composition_reader.h"
#include "config/overlay_controls.h"
#include "config/settings.h"
#include "model/plot_model.h"
#include "state/run_state.h"
#include "util/files.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gbx {

// The Equilibria window's two lists as data. Item i stands for chart series i
// and SeriesCurves[i]; its check mark is kept apart from the series' Active
// state because some commands set one before the other.
struct EquilibriaList {
    std::vector<std::string> Items;           // series titles, Windows-1252
    std::vector<bool> Checked;                // parallel to Items
    std::vector<Abbreviation> ComponentItems; // sorted without regard to case
    std::vector<bool> ComponentChecked;       // parallel to ComponentItems
    int Selected = -1;                        // selected item, -1 for none
};

// What the chart builder shows in the Plot-files window.
struct PlotFilesInfo {
    int EquilibriaCount = 0; // curves of the last plot
    int PlotsCount = 0;
    std::vector<std::string> Memo; // lines (Windows-1252); an entry may hold CR LF
};

struct AppState {
    PlotModel Model;
    Settings Config;
    FolderData Folder;
    EquilibriaList EquilibriaView;
    PlotFilesInfo PlotFilesView;
    ChartModel Chart;    // the main chart
    ChartModel CmpChart; // the compositions chart
    CmpLists CmpView;    // its Phases and Variables lists
    OverlayControls Overlay;
    PackageRunState Package; // the package settings window's run boxes
    // The composition file read last.
    std::vector<tPhaseComposition> Compositions;
    std::vector<std::string> FixedActivities;
    // Files whose problems were reported in this run (path and content), so a
    // damaged file is reported once, not on every load and refresh.
    std::set<std::string> ReportedFiles;
    std::string ExeDir;    // folder of the executable
    std::string ConfigDir; // folder of the settings file
};

} // namespace gbx
