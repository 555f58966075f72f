// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/info.h"

#include "cli/chart_cli.h"
#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "cli/load_files.h"
#include "cli/session_cli.h"
#include "commands/view_state.h"
#include "state/app_state.h"
#include "util/scripted_ui.h"

#include <nlohmann/json.hpp>

namespace gbx {

// Plots[i], PlotFiles[i] and PlotInfo[i] are paired by index. A plot beyond the end of PlotInfo
// gets an empty "PlotInfo".
nlohmann::ordered_json PlotsToJson(const PlotModel& model) {
    using json = nlohmann::ordered_json;
    json plots = json::array();
    for (std::size_t i = 0; i < model.Plots.size(); ++i) {
        const tPlot& p = model.Plots[i];
        json curves = json::array();
        for (const tCurve& c : p.Curves) {
            json phases = json::array(), coefs = json::array(), order = json::array(),
                 coords = json::array();
            // Only the first PhaseCount entries of Phases, Coefs and Order are written, so the
            // three JSON arrays of a curve always have the same length.
            for (int k = 0; k < c.PhaseCount; ++k) {
                phases.push_back(Cp1252ToUtf8(c.Phases[std::size_t(k)]));
                coefs.push_back(c.Coefs[std::size_t(k)]);
                order.push_back(c.Order[std::size_t(k)]);
            }
            // Each coordinate becomes a two-number array [X, Y], in the curve's own order.
            for (const XYCoord& xy : c.Coords)
                coords.push_back(json::array({xy.X, xy.Y}));
            curves.push_back({{"LineNo", c.LineNo},
                              {"Phases", phases},
                              {"Coefs", coefs},
                              {"Order", order},
                              {"Symbol", c.Symbol},
                              {"Width", c.Width},
                              {"LineType", c.LineType},
                              {"Color", c.Color},
                              {"Coords", coords}});
        }
        // AxisTitle, Kbar and FromLog are pairs indexed 0 and 1. Range is a pair of pairs:
        // [[Range[0][0], Range[0][1]], [Range[1][0], Range[1][1]]].
        plots.push_back(
            {{"File", model.PlotFiles[i]},
             {"AxisTitle", {Cp1252ToUtf8(p.AxisTitle[0]), Cp1252ToUtf8(p.AxisTitle[1])}},
             {"Range", {{p.Range[0][0], p.Range[0][1]}, {p.Range[1][0], p.Range[1][1]}}},
             {"Kbar", {p.Kbar[0], p.Kbar[1]}},
             {"FromLog", {p.FromLog[0], p.FromLog[1]}},
             {"PlotInfo", i < model.PlotInfo.size() ? Cp1252ToUtf8(model.PlotInfo[i]) : ""},
             {"Curves", curves}});
    }
    return json{{"Plots", plots}};
}

// Because ordered_json keeps insertion order, "View" always follows "Plots".
nlohmann::ordered_json InfoJson(const AppState& state) {
    nlohmann::ordered_json info = PlotsToJson(state.Model);
    info["View"] = ViewStateToJson(CaptureViewState(state));
    return info;
}

// The JSON is printed even when files were refused; it then holds only the loaded plots, and the
// refused count decides only the status.
int RunInfo(AppState& state, const std::vector<std::string>& files, const ModeStreams& streams) {
    const int refused = LoadFilesForCli(state, files, streams);
    streams.json(InfoJson(state));
    return refused ? ExitRefused : ExitDone;
}

int RunInfoMode(const ModeArgs& args, const ModeStreams& streams) {
    // A status from SessionOrFilesMisfit ends the mode before any state is made or loaded.
    if (const auto misfit = SessionOrFilesMisfit(args, 0, streams)) return *misfit;
    AppState state;
    if (args.has("--session")) {
        // The session's chart as --render draws it.
        PrepareChartState(state, args, streams);
        // The JSON is printed whether or not the session was complete; an incomplete one makes the
        // status 2.
        const bool complete = LoadSessionForCli(state, args, streams);
        streams.json(InfoJson(state));
        return complete ? ExitDone : ExitRefused;
    }
    ScriptedUi ui = streams.ui();
    LoadCliSettings(state, args, ui);
    // The folder's side files (averages, comments) are found by the plot-file
    // types, P1 and P2 when the settings check none, as in the other modes.
    UseDefaultPlotTypes(state.Config);
    // Here --session is absent, so Operands[0] is the FILE... list.
    return RunInfo(state, args.Operands[0], streams);
}

} // namespace gbx
