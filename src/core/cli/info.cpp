#include "cli/info.h"

#include "app_state.h"
#include "cli/cli_settings.h"
#include "cli/load_files.h"
#include "scripted_ui.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace gbx {

nlohmann::json PlotsToJson(const PlotModel& model) {
    using nlohmann::json;
    json plots = json::array();
    for (std::size_t i = 0; i < model.Plots.size(); ++i) {
        const tPlot& p = model.Plots[i];
        json curves = json::array();
        for (const tCurve& c : p.Curves) {
            json phases = json::array(), coefs = json::array(), order = json::array(),
                 coords = json::array();
            for (int k = 0; k < c.PhaseCount; ++k) {
                phases.push_back(Cp1252ToUtf8(c.Phases[std::size_t(k)]));
                coefs.push_back(c.Coefs[std::size_t(k)]);
                order.push_back(c.Order[std::size_t(k)]);
            }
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

int RunInfo(AppState& state, const std::vector<std::string>& files, std::ostream& out,
            std::ostream& err) {
    const int status = LoadFilesForCli(state, files, err);
    out << PlotsToJson(state.Model).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
        << '\n';
    return status;
}

int RunInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr const char* usage = "usage: GBX_View --info [--config-dir DIR] FILE...\n";
    std::string configDir;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config-dir" && i + 1 < args.size()) {
            configDir = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            err << usage;
            return 1;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        err << usage;
        return 1;
    }
    AppState state;
    ScriptedUi ui = CliUi(err);
    if (!LoadCliSettings(state, configDir, ui, err)) return 1;
    return RunInfo(state, files, out, err);
}

} // namespace gbx
