// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/chart_builder.h"

#include "commands/components.h"
#include "commands/equilibria_commands.h"
#include "state/app_state.h"
#include "util/files.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace gbx {

namespace {

constexpr int MaxTitleNames = 20; // file names in the chart title before ", ..."
constexpr double WholeTolerance = 1e-5;

bool IsWhole(double v) {
    return std::abs(v - std::trunc(v)) < WholeTolerance;
}

// The style of a series whose equilibrium is met for the first time; the new
// entry of Equilibria and the curve take the unselected values.
void StyleNewEquilibrium(AppState& state, tCurve& c, ChartSeries& series, std::size_t& colorIndex,
                         EquilibriumIndex& index) {
    const Settings& cfg = state.Config;
    series.Pointer = PointerOfCode(c.Symbol);
    series.PenWidth = PenWidthOfCode(c.Width, cfg.LinesWidth);
    if (cfg.AutoColor) {
        const bool own = !cfg.ColorList.empty();
        const std::size_t count = own ? cfg.ColorList.size() : DefaultColors.size();
        colorIndex %= count;
        series.Color = own ? cfg.ColorList[colorIndex] : DefaultColors[colorIndex];
        colorIndex = (colorIndex + 1) % count;
    } else {
        series.Color = CurveGrey;
    }
    series.OutlineVisible = SymbolHasOutline(c.Symbol);
    series.Active = true;

    tEquilibrium e = c; // phases, coefficients, order, symbol and line type
    e.Width = std::uint8_t(series.PenWidth);
    e.Color = series.Color;
    e.Visible = true;
    e.NodesShown = series.OutlineVisible;
    e.Selected = c.Selected;
    series.Tag = int(state.Model.Equilibria.size());
    state.Model.Equilibria.push_back(e);
    index.Add(e, series.Tag);

    c.Width = e.Width;
    c.Color = e.Color;
    c.Visible = e.Visible;
    c.NodesShown = e.NodesShown;
    if (c.Selected) {
        series.Color = SelectedColor;
        series.PenWidth = SelectedWidth;
    }
}

void AddTitleName(ChartModel& chart, int j, const std::string& name) {
    if (j == 0)
        chart.TitleLines.push_back(name);
    else if (chart.TitleLines.empty())
        return;
    else if (j < MaxTitleNames)
        chart.TitleLines[0] += ", " + name;
    else if (j == MaxTitleNames)
        chart.TitleLines[0] += ", ...";
}

std::string PlotPath(const PlotModel& model, int j) {
    return std::size_t(j) < model.PlotFiles.size() ? model.PlotFiles[std::size_t(j)]
                                                   : std::string();
}

// How many of the loaded plots, from the first on, already have their series.
int PlotsAlreadyShown(const AppState& state) {
    const auto& shown = state.Chart.PlotsShown;
    const int plotCount = int(state.Model.Plots.size());
    // The model was cleared since the last build: nothing on the chart counts.
    if (shown.size() > std::size_t(plotCount) ||
        state.Model.SeriesCurves.size() != state.Chart.Series.size())
        return 0;
    int n = 0;
    while (n < plotCount && std::size_t(n) < shown.size() &&
           shown[std::size_t(n)] == PlotPath(state.Model, n))
        ++n;
    return n;
}

void ClearChart(AppState& state, bool Fill) {
    state.Chart.Series.clear();
    state.Chart.TitleLines.clear();
    state.Chart.PlotsShown.clear();
    state.Model.SeriesCurves.clear();
    state.Model.Components.clear();
    state.EquilibriaView.Items.clear();
    state.EquilibriaView.Checked.clear();
    state.EquilibriaView.ComponentItems.clear();
    state.EquilibriaView.ComponentChecked.clear();
    state.EquilibriaView.Selected = -1;
    if (Fill) state.PlotFilesView.Memo.clear();
}

// The series of the plots already on the chart are renumbered as plot 1 once a
// second plot joins them.
void NumberFirstPlot(AppState& state, bool Fill) {
    if (Fill) state.PlotFilesView.Memo.insert(state.PlotFilesView.Memo.begin(), "*** 1 ***");
    auto& items = state.EquilibriaView.Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i] = "1." + items[i];
        if (i < state.Chart.Series.size()) state.Chart.Series[i].Title = items[i];
    }
}

void AddComponents(AppState& state, std::size_t firstComponent) {
    EquilibriaList& view = state.EquilibriaView;
    view.ComponentChecked.resize(view.ComponentItems.size(), false);
    // The new components sorted apart and merged in once (each after the equal
    // ones before it, as one insertion after another would put it), so that
    // thousands of phases do not move the list thousands of times.
    std::vector<std::pair<Abbreviation, bool>> items;
    items.reserve(view.ComponentItems.size());
    for (std::size_t i = 0; i < view.ComponentItems.size(); ++i)
        items.emplace_back(view.ComponentItems[i], view.ComponentChecked[i]);
    const auto old = std::ptrdiff_t(items.size());
    for (std::size_t i = firstComponent; i < state.Model.Components.size(); ++i)
        items.emplace_back(state.Model.Components[i], false);
    auto less = [](const std::pair<Abbreviation, bool>& a, const std::pair<Abbreviation, bool>& b) {
        return LessNoCase(a.first, b.first);
    };
    std::stable_sort(items.begin() + old, items.end(), less);
    std::inplace_merge(items.begin(), items.begin() + old, items.end(), less);
    view.ComponentItems.clear();
    view.ComponentChecked.clear();
    for (const auto& [name, checked] : items) {
        view.ComponentItems.push_back(name);
        view.ComponentChecked.push_back(checked);
    }
}

} // namespace

void StyleKnownEquilibrium(AppState& state, int k, tCurve& c, ChartSeries& series) {
    const tEquilibrium& e = state.Model.Equilibria[std::size_t(k)];
    series.Color = e.Selected ? SelectedColor : e.Color;
    series.PenWidth = e.Selected ? SelectedWidth : e.Width;
    series.Pointer = PointerOfCode(e.Symbol);
    series.Active = e.Visible;
    series.OutlineVisible = e.NodesShown;
    series.Tag = k;
    c.Width = e.Width;
    c.Color = e.Color;
    c.Visible = e.Visible;
    c.NodesShown = e.NodesShown;
    c.Selected = e.Selected;
}

void ApplyAxisRange(AppState& state, bool horizontal) {
    const auto& range = state.Model.AxisRange[horizontal ? 0 : 1];
    ChartAxis& axis = horizontal ? state.Chart.Bottom : state.Chart.Left;
    axis.Minimum = range[0];
    axis.Maximum = range[1];
    // Whole bounds a whole distance apart are widened a hair on the horizontal
    // axis, so that the labels at both ends are drawn although rounding may put
    // them just outside.
    if (horizontal && IsWhole(axis.Minimum) && IsWhole(axis.Maximum) &&
        IsWhole(axis.Maximum - axis.Minimum)) {
        axis.Minimum -= WholeTolerance;
        axis.Maximum += WholeTolerance;
    }
}

int PenWidthOfCode(int code, int linesWidth) {
    static constexpr int Widths[] = {0, 1, 1, 2, 2, 2, 3, 3, 4, 4};
    if (code <= 0 || code > 9) return linesWidth;
    return Widths[code];
}

PointerStyle PointerOfCode(int code) {
    if (code < 0 || code >= int(SymbolStyles.size())) return SymbolStyles[0];
    return SymbolStyles[std::size_t(code)];
}

void ApplyChartSettings(ChartModel& chart, const Settings& s) {
    for (ChartAxis* axis : {&chart.Bottom, &chart.Left}) {
        axis->MajorGrid = s.MajorGrid;
        axis->MinorGrid = s.MinorGrid;
        axis->TitleSize = s.TitlesSize;
        axis->LabelSize = s.LabelsSize;
        axis->AxisPenWidth = s.LinesWidth;
    }
    chart.Bottom.LabelSeparation = s.LabelSepX;
    chart.Left.LabelSeparation = s.LabelSepY;
    chart.ShowLegend = s.ShowLegend;
    chart.FillColor = s.FillColor;
    chart.PenColor = s.PenColor;
    chart.GridColor = s.GridColor;
}

void BuildChart(AppState& state, bool Fill) {
    PlotModel& model = state.Model;
    ChartModel& chart = state.Chart;
    EquilibriaList& view = state.EquilibriaView;
    const Settings& cfg = state.Config;
    const int plotCount = int(model.Plots.size());

    ApplyChartSettings(chart, cfg);
    if (Fill) {
        state.PlotFilesView.EquilibriaCount =
            plotCount > 0 ? int(model.Plots.back().Curves.size()) : 0;
        state.PlotFilesView.PlotsCount = plotCount;
    }
    if (plotCount == 0) {
        ClearChart(state, Fill);
        return;
    }

    // The plots to add: all of them on a fresh chart, else those not yet shown
    // (none when a read was refused, so nothing is added twice).
    const int firstPlot = plotCount == 1 ? 0 : PlotsAlreadyShown(state);
    if (firstPlot == 0)
        ClearChart(state, Fill);
    else if (firstPlot == 1 && chart.PlotsShown.size() == 1)
        NumberFirstPlot(state, Fill);
    const std::size_t firstItem = view.Items.size();
    const std::size_t firstComponent = model.Components.size();

    chart.Bottom.Title = model.Plots[0].AxisTitle[0];
    chart.Left.Title = model.Plots[0].AxisTitle[1];
    SetAutomatic(chart.Bottom, cfg.AutoAxes);
    SetAutomatic(chart.Left, cfg.AutoAxes);

    // Lookups by hash, so that the build grows with the number of curves and
    // not with curves times equilibria or components.
    EquilibriumIndex equilibria(model.Equilibria);
    std::unordered_set<Abbreviation> components(model.Components.begin(), model.Components.end());
    for (int j = firstPlot; j < plotCount; ++j) {
        if (Fill) {
            if (plotCount > 1)
                state.PlotFilesView.Memo.push_back("*** " + std::to_string(j + 1) + " ***");
            if (std::size_t(j) < model.PlotInfo.size())
                state.PlotFilesView.Memo.push_back(Trim(model.PlotInfo[std::size_t(j)]));
        }
        std::size_t colorIndex = 0; // every plot starts with the first colour
        if (!cfg.AutoAxes) {
            ApplyAxisRange(state, true);
            ApplyAxisRange(state, false);
        }
        AddTitleName(chart, j, FileNameOf(PlotPath(model, j)));

        tPlot& plot = model.Plots[std::size_t(j)];
        for (std::size_t s = 0; s < plot.Curves.size(); ++s) {
            tCurve& c = plot.Curves[s];
            const int k = equilibria.Find(c);
            ChartSeries series;
            series.PointerVisible = false;
            if (k < 0)
                StyleNewEquilibrium(state, c, series, colorIndex, equilibria);
            else
                StyleKnownEquilibrium(state, k, c, series);
            series.Points = c.Coords;
            std::string title = plotCount > 1 ? std::to_string(j + 1) + "." : std::string();
            title += std::to_string(s + 1) + ". " + WrittenReaction(c);
            series.Title = title;
            for (int p = 0; p < c.PhaseCount; ++p) {
                const int at = c.Order[std::size_t(p)] - 1;
                if (at < 0 || at >= c.PhaseCount) continue;
                const Abbreviation& name = c.Phases[std::size_t(at)];
                if (components.insert(name).second) model.Components.push_back(name);
            }
            model.SeriesCurves.push_back({j, int(s)});
            view.Items.push_back(title);
            view.Checked.push_back(series.Active);
            chart.Series.push_back(std::move(series));
        }
    }
    chart.PlotsShown.resize(std::size_t(firstPlot));
    for (int j = firstPlot; j < plotCount; ++j)
        chart.PlotsShown.push_back(PlotPath(model, j));

    AddComponents(state, firstComponent);
    SyncComponents(state);
    if (firstItem < view.Items.size())
        view.Selected = int(firstItem);
    else if (firstPlot == 0)
        view.Selected = -1;
}

} // namespace gbx
