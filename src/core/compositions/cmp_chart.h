// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The compositions chart of the working folder: one position on the Files axis
// per entry of the plot-file list, one line series per (phase, variable) met in
// the composition files those plot files name, and the Phases and Variables
// lists that show and hide them (state.CmpView).
//
// The registry of phases and variables (Config.PhaseDefs) outlives folders and
// runs; the series and the lists are rebuilt with every folder load. Limits:
// a phase keeps at most MaxVariables (25) variables in the registry, and a
// variable met after a phase already has 25 is not charted; the Phases list has
// no limit of its own, every phase present in the folder is listed.
//
// Variable numbers (CfcNames, VariableIndex) are 0-based here. Nothing in this
// unit paints; the window draws the model and the bands it is given.
#pragma once

#include "model/plot_model.h"

#include <set>
#include <string>
#include <vector>

namespace gbx {

struct ChartModel;
struct FolderData;
struct PlotModel;
struct Settings;
class Ui;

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

// The parts of the state the compositions chart reads and changes: the chart
// and its two lists, the settings (the registry of phases, PhaseDefs, and the
// scale of the Files axis), the folder's plot-file list, the loaded plots, and
// the composition files reported in this run. A call passes the application
// state, or anything else holding these members, and the parts are taken from it.
struct CmpChartParts {
    ChartModel& CmpChart;
    CmpLists& CmpView;
    Settings& Config;
    const FolderData& Folder;
    const PlotModel& Model;
    std::set<std::string>& ReportedFiles;

    template <class State>
    CmpChartParts(State& state)
        : CmpChart(state.CmpChart), CmpView(state.CmpView), Config(state.Config),
          Folder(state.Folder), Model(state.Model), ReportedFiles(state.ReportedFiles) {}
};

// The composition file named by the text records before the first curve of
// the plot file at index of the plot-file list: upper-cased and without any
// folder part (so it names a file of the working folder); the first text
// record naming one wins. Empty when the file cannot be opened or names none.
std::string FindCompositionName(const CmpChartParts& state, int index);

// Empties the chart and both lists, and marks every registered phase and
// variable as absent from the folder (no series).
void ClearCmpChart(const CmpChartParts& state);

// Rebuilds the chart from the composition files of every plot file of the
// list: series 0 labels the Files axis ("???" under a composition file that
// cannot be read), one series per (phase, variable) gives that variable's values
// file by file. New phases and variables join the registry, checked. Then fixes
// the axes and refills both lists (first phase selected). Bad values inside a
// composition file are reported through ui by the reader.
void FillCmpChart(const CmpChartParts& state, Ui& ui);

// A composition file from anywhere (dropped on the window) charted at the
// next position after the folder's files and those added before, labelled
// with its file name; its phases and variables join the registry as in
// FillCmpChart. It stays until the folder is loaded again. False, with a
// message, when the file cannot be read.
bool AddCompositionColumn(const CmpChartParts& state, Ui& ui, const std::string& path);

// Refills the Variables list for the selected phase: the variables present in
// the folder, checked by their stored checks (fromStoredChecks) or by whether
// their series is shown. The first variable is selected.
void FillVariablesList(const CmpChartParts& state, bool fromStoredChecks);

// A click on item of the Phases list: selects it and refills the Variables list
// from the series states.
void ClickCmpPhase(const CmpChartParts& state, int item);

// The check mark of item of the Phases list set to checked (then handled as a
// click): the phase's Shown flag follows; unchecking hides every variable's
// series and unchecks it in the list while the stored checks stay; checking
// shows again exactly the variables whose stored check is set.
void CheckCmpPhase(const CmpChartParts& state, int item, bool checked);

// The check mark of item of the Variables list set to checked: the variable's
// series is shown or hidden and its stored check follows.
void CheckCmpVariable(const CmpChartParts& state, int item, bool checked);

// "Save X-scale": stores the width of the Files axis, rounded, in CMPScale.
// When the axis is automatic the user is asked first; false when declined.
bool SaveCmpXScale(const CmpChartParts& state, Ui& ui);

// "Reset colors": the shown series from 1 on take pointer styles and colours in
// turn from the first; hidden series keep theirs and take no turn.
void ResetCmpColors(const CmpChartParts& state);

// "Auto X-scale": the Files axis is automatic again.
void AutoCmpXScale(const CmpChartParts& state);

// A band to fill over the whole height of the plot area, in Files-axis units.
struct CmpBand {
    double From = 0;
    double To = 0;
    TColor Color = 0;
    bool operator==(const CmpBand&) const = default;
};

// The bands that mark the loaded plots on the Files axis: from a - 0.3 to
// a + 0.3 around the index a of each loaded plot's file in the plot-file list,
// yellow (silver when the fill colour is yellow); only those that reach into
// the shown range of the axis. None while the chart has no series.
std::vector<CmpBand> CmpHighlightBands(const CmpChartParts& state);

} // namespace gbx
