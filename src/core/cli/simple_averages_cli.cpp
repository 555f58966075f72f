// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/simple_averages_cli.h"

#include "averaging/simple_averages.h"
#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "state/app_state.h"
#include "util/text.h"

#include <nlohmann/json.hpp>

namespace gbx {

namespace {

using json = nlohmann::ordered_json;

// A present value becomes its JSON number and an empty optional becomes null, so the key stays in
// the output either way.
template <class T> json OrNull(const std::optional<T>& v) {
    return v ? json(*v) : json();
}

// "Curves" and "Jackknife" of one file; a file whose diagnostics are not
// known (it could not be read) has no curves and a null jackknife.
void AddDiagnostics(json& file, const std::optional<SimpleDiagnostics>& d) {
    json curves = json::array();
    if (d) {
        for (const CurveDiagnostics& c : d->Curves) {
            json leftOut;
            // LeftOut stays null for a curve without a left-out result; otherwise it holds that
            // result's Xm, Ym and Scatter.
            if (c.LeftOut)
                leftOut = {
                    {"Xm", c.LeftOut->Xm}, {"Ym", c.LeftOut->Ym}, {"Scatter", c.LeftOut->Scatter}};
            // The equilibrium name is CP1252 text from the plot file, and the JSON must be UTF-8.
            curves.push_back({{"Number", c.Number},
                              {"Equilibrium", Cp1252ToUtf8(c.Equilibrium)},
                              {"Distance", OrNull(c.Distance)},
                              {"LeftOut", leftOut}});
        }
    }
    json jack;
    // Jackknife is null both when the file has no diagnostics and when they hold no jackknife.
    if (d && d->Jack)
        jack = {{"SXm", d->Jack->SXm},
                {"SYm", d->Jack->SYm},
                {"Correlation", OrNull(d->Jack->Correlation)}};
    file["Curves"] = std::move(curves);
    file["Jackknife"] = std::move(jack);
}

} // namespace

nlohmann::ordered_json SimpleAveragesToJson(const AppState& state, bool diagnostics) {
    const FolderData& f = state.Folder;
    json files = json::array();
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        // SimpleAverages may be shorter than the plot-file list; a missing entry is a default
        // tSimpleAverage, which then goes through SimpleAverageKnown like any other.
        const tSimpleAverage a =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        // Only a known average prints its numbers; nR is printed either way.
        const bool known = SimpleAverageKnown(a);
        json file = {{"File", f.PlotFileList[i]},
                     {"Xm", known ? json(a.Xm) : json()},
                     {"Ym", known ? json(a.Ym) : json()},
                     {"nR", a.nR},
                     {"Scatter", known ? json(a.Scatter) : json()}};
        if (diagnostics)
            AddDiagnostics(file, i < f.SimpleDiagnoses.size() ? f.SimpleDiagnoses[i]
                                                              : std::optional<SimpleDiagnostics>());
        files.push_back(std::move(file));
    }
    return json{{"Folder", state.Model.WorkDir}, {"Files", files}};
}

int RunSimpleAveragesMode(const ModeArgs& args, const ModeStreams& streams) {
    AppState state;
    ScriptedUi ui = streams.ui();
    OpenCliFolder(state, ui, args);
    // --weighted can only switch the weights on; it never turns off a WtSmpAvg already set in the
    // settings.
    if (args.has("--weighted")) state.Config.WtSmpAvg = true;
    const bool diagnostics = args.has("--diagnostics");
    const SimpleAveragesRun run =
        ComputeSimpleAverages(state.Folder, state.Model, state.Config, ui, 0, {}, diagnostics);
    // Full precision: nlohmann writes the shortest text that reads back the same.
    streams.json(SimpleAveragesToJson(state, diagnostics));
    // The JSON is printed even when Simple.AVG could not be saved; only the exit status tells the
    // two apart.
    return run.Saved ? ExitDone : ExitRefused;
}

} // namespace gbx
