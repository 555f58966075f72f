// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the plot-file reader through ReadPlotFile, as Open and Combine use it:
// the input alone with the default settings, then after a fixed plot with the
// other unit and node settings (the titles differ, so the compatibility
// question is asked: No must leave the model alone, Yes merges the ranges),
// and once more without ranges.
#include "fuzz_support.h"

#include "commands/read_plot.h"
#include "model/plot_reader.h"

#include <cstring>

using namespace gbx;
using namespace gbx::fuzz;

namespace {

bool SameRange(const std::array<std::array<double, 2>, 2>& a,
               const std::array<std::array<double, 2>, 2>& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    static const std::string fixedPath = [&] {
        folder.Write("ROCK.CMP", FixedComposition);
        return folder.Write("FIXED.P1", FixedPlot);
    }();
    const std::string path = folder.Write("INPUT.P1", AsBytes(data, size));

    {
        AppState state;
        state.Model.WorkDir = folder.Path();
        ScriptedUi ui = YesUi();
        const bool ok = ReadPlotFile(state, ui, path, true);
        Check(ok == (state.Model.Plots.size() == 1), "true exactly when the plot was appended");
        Check(ok || state.Model.PlotInfo.empty(), "a refused file adds no information text");
        CheckModel(state.Model);
    }
    {
        AppState state;
        state.Model.WorkDir = folder.Path();
        state.Config.Log2a = true;
        state.Config.Bar2kbar = false;
        state.Config.CleanClose = true;
        state.Config.MinDistDiv = 10;
        state.Model.ReplaceTables[1] = {{"Qz", "q"}, {"Ky", "And"}};
        ScriptedUi ui = YesUi();
        Check(ReadPlotFile(state, ui, fixedPath, true), "the fixed plot loads");
        const auto range = state.Model.AxisRange;
        const std::vector<std::string> info = state.Model.PlotInfo;

        ui.Answers.push_back(false);
        const std::size_t asked = ui.Questions.size();
        const bool ok = ReadPlotFile(state, ui, path, true);
        if (ui.Questions.size() > asked) Check(!ok, "No to the question refuses the file");
        if (!ok) {
            Check(state.Model.Plots.size() == 1 && state.Model.PlotInfo == info &&
                      SameRange(state.Model.AxisRange, range),
                  "a refused file leaves the model unchanged");
            ui.Answers.clear();
            ReadPlotFile(state, ui, path, true);
        }
        CheckModel(state.Model);

        const auto merged = state.Model.AxisRange;
        ReadPlotFile(state, ui, path, false);
        Check(SameRange(state.Model.AxisRange, merged), "a read without ranges keeps AxisRange");
        CheckModel(state.Model);
    }
    return 0;
}
