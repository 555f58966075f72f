// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands of the Equilibria window and of the equilibrium pop-up, as
// functions of the application state.
//
// Chart series i, SeriesCurves[i] and item i of EquilibriaView belong together;
// a series' Tag is the index of its entry in Equilibria. Every command here keeps
// the series, the curve and the equilibrium in step, and the list checks where
// the command says so. Indices out of range (a negative one above all: nothing
// selected) are ignored. Nothing here paints: the windows refresh themselves
// from the state afterwards.
#pragma once

#include "chart/chart_model.h"

#include <array>
#include <string>

namespace gbx {

struct AppState;
class Ui;

// Node symbol of each symbol code 0..9 (the menus offer 0..8).
inline constexpr std::array<PointerStyle, 10> SymbolStyles = {
    PointerStyle::Circle,   PointerStyle::Cross,        PointerStyle::DiagCross,
    PointerStyle::Triangle, PointerStyle::DownTriangle, PointerStyle::Rectangle,
    PointerStyle::Diamond,  PointerStyle::Star,         PointerStyle::SmallDot,
    PointerStyle::SmallDot};
// Symbols drawn with an outline pen: the crosses and the star.
constexpr bool SymbolHasOutline(int code) {
    return code == 1 || code == 2 || code == 7;
}
// Menu captions of symbol codes 0..8, in menu order.
inline constexpr std::array<const char*, 9> SymbolCaptions = {
    "Circle", "Cross +", "Cross X", "Triangle", "Down triangle",
    "Square", "Diamond", "Star",    "Small dot"};

// --- Visibility and node symbols ---

// Series Active := visible, and Visible of its equilibrium and curve. Leaves the
// list check alone: callers set it.
void SetEquilibriumVisible(AppState& state, int index, bool visible);
// Inverts whether the series draws its node symbols; stores it in NodesShown of
// the equilibrium and the curve.
void ToggleNodes(AppState& state, int index);
// Node symbols of every series on or off, stored in every curve. The equilibria
// keep their NodesShown.
void SetAllNodes(AppState& state, bool shown);
// Every equilibrium is shown exactly when none of its phases is an unchecked
// component; the list checks follow, the component checks stay as they are.
void ApplyComponents(AppState& state);

// --- The window's commands ---

// A check click (or Insert) on equilibrium index: its check and visibility, then
// the component checks follow.
void SetEquilibriumChecked(AppState& state, int index, bool checked);
// Insert on the equilibria list: inverts the check of index.
void ToggleEquilibriumCheck(AppState& state, int index);
// "Show all" (true) and "Hide all" (false): every equilibrium and every component
// checked or unchecked. The component checks are set directly, not recomputed.
void SetAllEquilibria(AppState& state, bool visible);
// "Invert": every equilibrium's check inverted and applied; the component checks
// follow.
void InvertEquilibria(AppState& state);
// A check click on component index, then the equilibria follow the components.
void SetComponentChecked(AppState& state, int index, bool checked);
// Insert on the components list: inverts the check of component index.
void ToggleComponentCheck(AppState& state, int index);
// Double click (or Enter) on component index: shows exactly the equilibria that
// contain it or another unchecked component; the component checks follow.
void IsolateComponent(AppState& state, int index);

// --- Style commands (the window's pop-up menu and the equilibrium pop-up) ---

// Selects or deselects the series' equilibrium. A selected one is drawn in
// SelectedColor with SelectedWidth; deselecting brings back the colour and width
// stored in its equilibrium.
void ToggleSelected(AppState& state, int series);
// Pen width of the series, stored in the equilibrium and the curve.
void SetCurveWidth(AppState& state, int series, int width);
// Node symbol code 0..9 of the series; makes its node symbols visible.
void SetCurveSymbol(AppState& state, int series, int code);
// The colour chosen for the series. A colour equal to the chart's fill colour is
// refused with a message; returns whether the colour was taken.
bool ChangeCurveColor(AppState& state, Ui& ui, int series, TColor color);
// "Hide" of the pop-up: hides the series, unchecks its list item, and the
// component checks follow.
void HideFromPopup(AppState& state, int series);

} // namespace gbx
