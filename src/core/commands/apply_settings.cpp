// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/apply_settings.h"

#include "state/app_state.h"

namespace gbx {

void RecolorCurves(AppState& state) {
    auto& model = state.Model;
    const auto& config = state.Config;
    auto& series = state.Chart.Series;
    const std::size_t count = std::min(series.size(), model.SeriesCurves.size());
    std::size_t counter = 0;
    int plot = -1;
    for (std::size_t s = 0; s < count; ++s) {
        const CurveRef ref = model.SeriesCurves[s];
        if (ref.Plot != plot) { // the colours start over for every plot
            plot = ref.Plot;
            counter = 0;
        }
        TColor color = CurveGrey;
        // An empty colour list with AutoColor on has nothing to hand out: grey.
        if (config.AutoColor && !config.ColorList.empty()) {
            color = config.ColorList[counter];
            counter = (counter + 1) % config.ColorList.size();
        }
        ChartSeries& cs = series[s];
        cs.Color = color;
        model.Curve(ref).Color = color;
        if (cs.Tag >= 0 && std::size_t(cs.Tag) < model.Equilibria.size()) {
            tEquilibrium& e = model.Equilibria[std::size_t(cs.Tag)];
            e.Color = color;
            if (e.Selected) {
                cs.Color = SelectedColor;
                cs.PenWidth = SelectedWidth;
            }
        }
    }
}

void ApplyLinesWidth(AppState& state) {
    auto& model = state.Model;
    const int width = state.Config.LinesWidth;
    auto& series = state.Chart.Series;
    const std::size_t count = std::min(series.size(), model.SeriesCurves.size());
    for (std::size_t s = 0; s < count; ++s) {
        ChartSeries& cs = series[s];
        model.Curve(model.SeriesCurves[s]).Width = std::uint8_t(width);
        bool selected = false;
        if (cs.Tag >= 0 && std::size_t(cs.Tag) < model.Equilibria.size()) {
            tEquilibrium& e = model.Equilibria[std::size_t(cs.Tag)];
            e.Width = std::uint8_t(width);
            selected = e.Selected;
        }
        // A selected equilibrium keeps its highlight width; the new width is
        // stored and comes back when it is deselected.
        cs.PenWidth = selected ? SelectedWidth : width;
    }
    state.Chart.Bottom.AxisPenWidth = width;
    state.Chart.Left.AxisPenWidth = width;
}

void ApplyChartColors(AppState& state) {
    for (ChartModel* chart : {&state.Chart, &state.CmpChart}) {
        chart->FillColor = state.Config.FillColor;
        chart->PenColor = state.Config.PenColor;
        chart->GridColor = state.Config.GridColor;
    }
}

} // namespace gbx
