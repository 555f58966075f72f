// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/equilibria_commands.h"

#include "commands/components.h"
#include "state/app_state.h"
#include "util/ui.h"

#include <algorithm>
#include <unordered_map>

namespace gbx {

namespace {

// The three records a series index stands for; all null when the index does
// not name a series with a curve and an equilibrium.
struct Target {
    // Find sets all three pointers or none, so testing Series alone is enough. The pointers point
    // into state's vectors and hold only while those vectors are not resized.
    ChartSeries* Series = nullptr;
    tCurve* Curve = nullptr;
    tEquilibrium* Equilibrium = nullptr;
    explicit operator bool() const { return Series != nullptr; }
};

// The negative checks come before each size_t cast; without them a negative index would wrap to a
// huge value.
bool ValidCurve(const PlotModel& model, CurveRef r) {
    return r.Plot >= 0 && std::size_t(r.Plot) < model.Plots.size() && r.Curve >= 0 &&
           std::size_t(r.Curve) < model.Plots[std::size_t(r.Plot)].Curves.size();
}

// An index must be in range of both the chart series and SeriesCurves. The series' Tag must name
// an entry of Equilibria, and its curve reference must be valid; if any of these fails, an empty
// Target is returned.
Target Find(AppState& state, int index) {
    auto& model = state.Model;
    if (index < 0 || std::size_t(index) >= state.Chart.Series.size() ||
        std::size_t(index) >= model.SeriesCurves.size())
        return {};
    ChartSeries& series = state.Chart.Series[std::size_t(index)];
    const CurveRef ref = model.SeriesCurves[std::size_t(index)];
    if (series.Tag < 0 || std::size_t(series.Tag) >= model.Equilibria.size() ||
        !ValidCurve(model, ref))
        return {};
    return {&series, &model.Curve(ref), &model.Equilibria[std::size_t(series.Tag)]};
}

// Indices outside checks are ignored, so a Checked list shorter than the items leaves the extra
// items without a check to set.
void SetCheck(std::vector<bool>& checks, int index, bool value) {
    if (index >= 0 && std::size_t(index) < checks.size()) checks[std::size_t(index)] = value;
}

// Measured against Items, not against Checked; callers that read Checked bound it separately.
bool IsItem(const AppState& state, int index) {
    return index >= 0 && std::size_t(index) < state.EquilibriaView.Items.size();
}

} // namespace

// Does nothing when the index has no series, curve and equilibrium.
void SetEquilibriumVisible(AppState& state, int index, bool visible) {
    const Target t = Find(state, index);
    if (!t) return;
    t.Series->Active = visible;
    t.Equilibrium->Visible = visible;
    t.Curve->Visible = visible;
}

// The new state is the inverse of the series' PointerVisible, not of the stored NodesShown. After
// SetAllNodes, which leaves the equilibria alone, the series decides.
void ToggleNodes(AppState& state, int index) {
    const Target t = Find(state, index);
    if (!t) return;
    const bool shown = !t.Series->PointerVisible;
    t.Series->PointerVisible = shown;
    t.Equilibrium->NodesShown = shown;
    t.Curve->NodesShown = shown;
}

// Every series is set without Find. Only curves with a valid reference are set, and no equilibrium
// is changed.
void SetAllNodes(AppState& state, bool shown) {
    for (auto& series : state.Chart.Series)
        series.PointerVisible = shown;
    for (const CurveRef ref : state.Model.SeriesCurves)
        if (ValidCurve(state.Model, ref)) state.Model.Curve(ref).NodesShown = shown;
}

// Checked is first filled with true, so items beyond SeriesCurves, or without a valid curve, end
// up checked and shown.
void ApplyComponents(AppState& state) {
    auto& view = state.EquilibriaView;
    const auto& model = state.Model;
    std::fill(view.Checked.begin(), view.Checked.end(), true);
    // The first position of each component in the list, looked up per phase.
    std::unordered_map<Abbreviation, std::size_t> position;
    // Walking backwards with insert_or_assign leaves the earliest index for a repeated component.
    // For example, the list [A, B, A] maps A to 0.
    for (std::size_t c = view.ComponentItems.size(); c-- > 0;)
        position.insert_or_assign(view.ComponentItems[c], c);
    for (std::size_t i = 0; i < view.Items.size() && i < model.SeriesCurves.size(); ++i) {
        bool shown = true;
        if (ValidCurve(model, model.SeriesCurves[i])) {
            const tCurve& curve = model.Curve(model.SeriesCurves[i]);
            // Phases from the last to the first; a phase missing from the list
            // does not hide the curve.
            for (int p = curve.PhaseCount - 1; p >= 0 && shown; --p) {
                // Each phase found in the list hides the curve if that component is unchecked. For
                // example, phases {Liq, Ol} with Ol at position 2 and ComponentChecked[2] false
                // give shown = false, which ends the phase loop.
                const auto it = position.find(curve.Phases[std::size_t(p)]);
                if (it == position.end()) continue;
                const std::size_t c = it->second;
                if (c < view.ComponentChecked.size() && !view.ComponentChecked[c]) shown = false;
            }
        }
        // The list check and the visibility are set together, so they never disagree for an item
        // after this pass.
        SetCheck(view.Checked, int(i), shown);
        SetEquilibriumVisible(state, int(i), shown);
    }
}

// The check and the visibility are stored before SyncComponents runs, and only for indices inside
// Items.
void SetEquilibriumChecked(AppState& state, int index, bool checked) {
    if (!IsItem(state, index)) return;
    SetCheck(state.EquilibriaView.Checked, index, checked);
    SetEquilibriumVisible(state, index, checked);
    SyncComponents(state);
}

// Checked is read here, so the index must lie inside Checked as well as Items.
void ToggleEquilibriumCheck(AppState& state, int index) {
    if (!IsItem(state, index) || std::size_t(index) >= state.EquilibriaView.Checked.size()) return;
    SetEquilibriumChecked(state, index, !state.EquilibriaView.Checked[std::size_t(index)]);
}

// The check is set even for items whose target Find rejects; for those, SetEquilibriumVisible
// changes nothing.
void SetAllEquilibria(AppState& state, bool visible) {
    auto& view = state.EquilibriaView;
    for (std::size_t i = 0; i < view.Items.size(); ++i) {
        SetEquilibriumVisible(state, int(i), visible);
        SetCheck(view.Checked, int(i), visible);
    }
    std::fill(view.ComponentChecked.begin(), view.ComponentChecked.end(), visible);
}

// An empty list returns before SyncComponents, so the component checks stay as they are.
void InvertEquilibria(AppState& state) {
    auto& view = state.EquilibriaView;
    if (view.Items.empty()) return;
    for (std::size_t i = 0; i < view.Items.size() && i < view.Checked.size(); ++i) {
        const bool checked = !view.Checked[i];
        view.Checked[i] = checked;
        SetEquilibriumVisible(state, int(i), checked);
    }
    SyncComponents(state);
}

// ApplyComponents recomputes every item from the components, replacing checks set on single
// equilibria.
void SetComponentChecked(AppState& state, int index, bool checked) {
    auto& view = state.EquilibriaView;
    if (index < 0 || std::size_t(index) >= view.ComponentChecked.size()) return;
    view.ComponentChecked[std::size_t(index)] = checked;
    ApplyComponents(state);
}

void ToggleComponentCheck(AppState& state, int index) {
    auto& view = state.EquilibriaView;
    if (index < 0 || std::size_t(index) >= view.ComponentChecked.size()) return;
    SetComponentChecked(state, index, !view.ComponentChecked[std::size_t(index)]);
}

// Example: items X {A, C} and Y {C}, everything checked; isolating A unchecks A, ApplyComponents
// hides X and shows Y, and the inversion shows X and hides Y.
void IsolateComponent(AppState& state, int index) {
    auto& view = state.EquilibriaView;
    if (index < 0 || std::size_t(index) >= view.ComponentChecked.size()) return;
    // Hiding everything that contains the component and then inverting leaves
    // exactly the equilibria that contain it (or another unchecked component).
    view.ComponentChecked[std::size_t(index)] = false;
    // The component check must be applied before inverting; InvertEquilibria then calls
    // SyncComponents.
    ApplyComponents(state);
    InvertEquilibria(state);
}

// The selection flag lives on the equilibrium and the curve. The series only gets the highlight
// colour and width, while the equilibrium's own Color and Width are never overwritten, so
// deselecting restores them.
void ToggleSelected(AppState& state, int series) {
    const Target t = Find(state, series);
    if (!t) return;
    const bool wasSelected = t.Equilibrium->Selected;
    t.Equilibrium->Selected = !wasSelected;
    t.Curve->Selected = !wasSelected;
    if (wasSelected) {
        t.Series->Color = t.Equilibrium->Color;
        t.Series->PenWidth = t.Equilibrium->Width;
    } else {
        t.Series->Color = SelectedColor;
        t.Series->PenWidth = SelectedWidth;
    }
}

void SetCurveWidth(AppState& state, int series, int width) {
    const Target t = Find(state, series);
    // Widths below 1 are ignored, leaving all three records unchanged.
    if (!t || width < 1) return;
    t.Series->PenWidth = width;
    t.Equilibrium->Width = std::uint8_t(width);
    t.Curve->Width = std::uint8_t(width);
}

void SetCurveSymbol(AppState& state, int series, int code) {
    const Target t = Find(state, series);
    // Codes are bounded by SymbolStyles, so 9 is accepted although the menus offer 0..8.
    if (!t || code < 0 || code >= int(SymbolStyles.size())) return;
    t.Series->Pointer = SymbolStyles[std::size_t(code)];
    t.Series->OutlineVisible = SymbolHasOutline(code);
    t.Series->PointerVisible = true;
    // The cast views the curve as a tEquilibrium, so the same two fields are set on the curve and
    // on the equilibrium.
    for (tEquilibrium* e : {static_cast<tEquilibrium*>(t.Curve), t.Equilibrium}) {
        e->Symbol = std::uint8_t(code);
        e->NodesShown = true;
    }
}

bool ChangeCurveColor(AppState& state, Ui& ui, int series, TColor color) {
    const Target t = Find(state, series);
    if (!t) return false;
    // Only the low 24 bits are compared, so colours that differ only in the top byte count as
    // equal to the fill colour; the refusal changes nothing.
    if ((color & 0xFFFFFF) == (state.Config.FillColor & 0xFFFFFF)) {
        ui.message("NB! This color is the same as fill color, choose another one!");
        return false;
    }
    t.Series->Color = color;
    t.Equilibrium->Color = color;
    t.Curve->Color = color;
    return true;
}

void HideFromPopup(AppState& state, int series) {
    // Checked first, so an invalid series leaves the list checks and the component checks
    // untouched.
    if (!Find(state, series)) return;
    SetEquilibriumVisible(state, series, false);
    SetCheck(state.EquilibriaView.Checked, series, false);
    SyncComponents(state);
}

} // namespace gbx
