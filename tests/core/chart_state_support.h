// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test states with a built chart: tiny plot files written to a scratch folder,
// read with ReadPlotFile and put on the chart with BuildChart, one after the
// other as the Combine command does.
#pragma once

#include "commands/chart_builder.h"
#include "commands/read_plot.h"
#include "model/plot_reader.h"
#include "state/app_state.h"
#include "test_support.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gbx::test {

// A reaction as its two label lines: left-hand side, right-hand side.
struct Reaction {
    std::string Left;
    std::string Right;
};

inline std::string PlotText(const std::vector<Reaction>& reactions) {
    std::string s = "T(C)\r\nP(bar)\r\n  400 800 2000 10000\r\n";
    double y = 3000;
    for (const Reaction& r : reactions) {
        s += Fields({2, 2, 0, 0, 1}) + "\r\n" + Node(500, y) + Node(700, y + 1000) + "\r\n";
        s += "  500.0 3000.0 0.0 1  " + r.Left + "\r\n";
        s += "  500.0 3000.0 0.0 1  " + r.Right + "\r\n";
        y += 500;
    }
    return s;
}

// A state with the given plots loaded and built, colours from a list of three.
class ChartState {
  public:
    explicit ChartState(const std::vector<std::vector<Reaction>>& plots,
                        std::vector<TColor> colors = {0x0000FF, 0x00FF00, 0xFF0000}) {
        state.Config.ColorList = std::move(colors);
        int n = 0;
        for (const auto& reactions : plots) {
            const std::string path =
                dir.write("P" + std::to_string(++n) + ".P1", PlotText(reactions));
            state.Model.WorkDir = dir.path();
            EXPECT_TRUE(ReadPlotFile(state, ui, path, true)) << path;
            BuildChart(state, true);
        }
    }

    // Item, series, curve and equilibrium agree on visibility; returns the list
    // of visible items.
    std::vector<int> Visible() const {
        std::vector<int> shown;
        const auto& m = state.Model;
        for (std::size_t i = 0; i < state.Chart.Series.size(); ++i) {
            const ChartSeries& s = state.Chart.Series[i];
            EXPECT_EQ(bool(state.EquilibriaView.Checked.at(i)), s.Active) << "item " << i;
            EXPECT_EQ(m.Curve(m.SeriesCurves.at(i)).Visible, s.Active) << "curve " << i;
            EXPECT_EQ(m.Equilibria.at(std::size_t(s.Tag)).Visible, s.Active) << "equilibrium " << i;
            if (s.Active) shown.push_back(int(i));
        }
        return shown;
    }

    // The checked components, in list order.
    std::vector<std::string> CheckedComponents() const {
        std::vector<std::string> names;
        const auto& v = state.EquilibriaView;
        for (std::size_t c = 0; c < v.ComponentItems.size(); ++c)
            if (v.ComponentChecked[c]) names.push_back(v.ComponentItems[c]);
        return names;
    }

    int Component(const std::string& name) const {
        const auto& items = state.EquilibriaView.ComponentItems;
        const auto it = std::find(items.begin(), items.end(), name);
        EXPECT_NE(it, items.end()) << name;
        return int(it - items.begin());
    }

    ScratchDir dir;
    AppState state;
    ScriptedUi ui;
};

} // namespace gbx::test
