// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the user has made of the loaded plots without writing a file: the
// visibility and style of every equilibrium, curve and chart series, the axes,
// the overlay switches, the chart colours, the dT(max) classes and the comments.
//
// A ViewState is taken from the application state before and after a user
// action; putting the earlier one back undoes the action, the later one redoes
// it. The same state, as JSON, is what a session file keeps of the view and what
// "--info" prints under "View". Nothing here reads or writes a file, and the
// plots themselves (curves, points) are never part of it.
#pragma once

#include "chart/chart_model.h"
#include "config/settings.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gbx {

struct AppState;

// The style fields an equilibrium shares with its curves.
struct CurveStyle {
    std::uint8_t Symbol = 0;
    std::uint8_t Width = 0;
    TColor Color = CurveGrey;
    bool Visible = false;
    bool NodesShown = false;
    bool Selected = false;
    bool operator==(const CurveStyle&) const = default;
};

struct EquilibriumStyle {
    std::vector<std::string> Phases; // Windows-1252 bytes, sorted as the model keeps them
    CurveStyle Style;
    bool operator==(const EquilibriumStyle&) const = default;
};

struct SeriesStyle {
    TColor Color = CurveGrey;
    int PenWidth = 1;
    PointerStyle Pointer = PointerStyle::Circle;
    bool PointerVisible = false;
    bool OutlineVisible = false;
    bool Active = true;
    bool operator==(const SeriesStyle&) const = default;
};

// The switches of what is drawn over and around the curves.
struct OverlaySwitches {
    bool ShowLegend = false, MajorGrid = false, MinorGrid = false, Numerate = true;
    bool ShowAVG = true, xAll = true, x15s = true, xIR = true, xSimple = true;
    bool xCross = true, xEllipse = false, ColoredAvg = false, AvgBW = false;
    bool AvgOut = true, SmpAvgOut = true, Inversed = false, PlotAllAverages = false;
    int AvgSize = 5, SmpAvgSize = 5;
    bool SmpJackknife = false, NumerateAll = false;
    bool operator==(const OverlaySwitches&) const = default;
};

struct ChartColours {
    TColor Fill = 0xFFFFFF, Pen = 0, Grid = 0xC0C0C0;
    bool AutoColor = true;
    bool operator==(const ChartColours&) const = default;
};

// One dT(max) class of the averages' colours, with its tick in the class list.
struct ColourClass {
    int Limit = 0;
    TColor Color = 0, Gray = 0;
    bool Shown = true;
    bool Ticked = true;
    bool operator==(const ColourClass&) const = default;
};

struct ViewState {
    std::vector<EquilibriumStyle> Equilibria;    // every entry of Equilibria
    std::vector<std::vector<CurveStyle>> Curves; // per loaded plot, per curve
    std::vector<SeriesStyle> Series;             // per series of the main chart
    ChartAxis Bottom, Left;
    std::vector<bool> Checked; // the Equilibria window's list, parallel to Series
    std::vector<std::pair<std::string, bool>> Components; // name, checked
    int SelectedItem = -1;
    OverlaySwitches Overlays;
    ChartColours Colours;
    std::vector<ColourClass> Classes;
    std::vector<std::pair<std::string, std::string>> Comments; // plot-file name, comment
    bool operator==(const ViewState&) const = default;
};

ViewState CaptureViewState(const AppState& state);

// Puts a captured state back. Equilibria and components are matched by their
// phases and names, comments by file name; curves, series and list checks by
// position when the loaded plots have as many as the state (otherwise the
// curves and series take the style of their equilibrium). The caller repaints.
void ApplyViewState(AppState& state, const ViewState& view);

// What changed from before to after, as a menu names it after "Undo ":
// "hide 3 equilibria", "recolour 1 equilibrium", "change the axes", an
// overlay switch by what it draws ("show the IR crosses", "hide the jackknife
// ellipses"), a colour class by its limit ("delete class 50", "untick class
// 30"); two changes joined by "and". Empty when nothing changed that the user
// changes: the greys of the classes follow their positions and which classes
// were drawn follows the painting.
std::string DescribeChange(const ViewState& before, const ViewState& after);

// The state a step from `from` to `to` leads to when taken from now: only
// what the step changed is set to its value in `to` (equilibria and
// components by name, comments by file, curves and series by position);
// everything else stays as it is now. So an undo never takes back what came
// in between without being a step: an outside edit of the comments taken in,
// a plot read again, another step's change.
ViewState StepTarget(const ViewState& now, const ViewState& from, const ViewState& to);

// One user action: its name and the states before and after it. An undo
// keeps what it changed (Undone: the view it left and the view it found), so
// that the redo after it gives back exactly the view before the undo, also
// when something else (a refresh from disk) changed the same parts since the
// step was made.
struct UndoStep {
    std::string Name;
    ViewState Before, After;
    std::optional<std::pair<ViewState, ViewState>> Undone;
    void undo(AppState& state) {
        ViewState found = CaptureViewState(state);
        ApplyViewState(state, StepTarget(found, After, Before));
        Undone.emplace(CaptureViewState(state), std::move(found));
    }
    void redo(AppState& state) {
        const ViewState& from = Undone ? Undone->first : Before;
        const ViewState& to = Undone ? Undone->second : After;
        ApplyViewState(state, StepTarget(CaptureViewState(state), from, to));
        Undone.reset();
    }
};

// The step an action made, or nothing when it changed nothing of the view
// (nothing that DescribeChange names, unless hint names the action).
// hint names the action when the caller knows it better ("zoom").
std::optional<UndoStep> StepBetween(const ViewState& before, const ViewState& after,
                                    const std::string& hint = {});

// {"Equilibria", "Curves", "Series", "Axes", "Checked", "Components",
// "SelectedItem", "Overlays", "Colours", "Classes", "Comments"}, keys in this
// order; text in UTF-8.
nlohmann::ordered_json ViewStateToJson(const ViewState& view);
// The state a JSON object of ViewStateToJson describes; nothing, with the
// problem in *error, when it is not one.
std::optional<ViewState> ViewStateFromJson(const nlohmann::ordered_json& json, std::string* error);

} // namespace gbx
