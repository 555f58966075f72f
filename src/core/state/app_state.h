// The one application state: created by main, handed to the windows and
// commands by reference. No globals anywhere else.
#pragma once

#include "averages/averages_data.h"
#include "chart/chart_model.h"
#include "compositions/composition_reader.h"
#include "config/settings.h"
#include "model/plot_model.h"
#include "state/run_state.h"
#include "util/files.h"

#include <set>
#include <string>
#include <vector>

namespace gbx {

// What belongs to the working folder: its plot-file list and side data, all
// addressed by a file's position in PlotFileList.
struct FolderData {
    // The folder as listed by the last load of its side files: every name found
    // inside a file during a load is resolved against this one listing.
    FolderIndex Listing;
    std::vector<std::string> PlotFileList; // bare names, sorted
    std::vector<std::string> FileComments;
    std::vector<std::string> RefLines;          // lines of the folder's reference file
    AvgSlotList AvgSlots;                       // parallel to PlotFileList
    std::vector<tSimpleAverage> SimpleAverages; // parallel to PlotFileList
    std::vector<int> AvgOrder;    // slots with an "All" average, by DispDX of the first
    std::vector<int> SimpleOrder; // 0..n-1 by Scatter
    int CurrentKind = 0;          // kind shown in the table of averages
    bool PlotAllAverages = false; // overlays show every file's averages, not only the loaded
};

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

// The CMP-files window's two lists as data. PhaseIndex[i] is the PhaseDefs
// entry of phase item i; VariableIndex[k] the variable number (0-based, into
// CfcNames) of variable item k within the selected phase.
struct CmpLists {
    std::vector<Abbreviation> PhaseItems;
    std::vector<bool> PhaseChecked; // parallel to PhaseItems
    std::vector<int> PhaseIndex;    // parallel to PhaseItems
    int SelectedPhase = -1;
    std::vector<Abbreviation> VariableItems;
    std::vector<bool> VariableChecked; // parallel to VariableItems
    std::vector<int> VariableIndex;    // parallel to VariableItems
    int SelectedVariable = -1;
};

// Live controls that the drawing of averages reads but the settings file does
// not keep: the Options window's "Inversed" box and the tick marks of the Avg
// colors window's class list (parallel to Settings::DTRangeLimits, all ticked
// again whenever the list is refilled).
struct OverlayControls {
    bool Inversed = false;
    std::vector<bool> ClassChecked;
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
