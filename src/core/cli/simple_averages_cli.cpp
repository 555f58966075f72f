#include "cli/simple_averages_cli.h"

#include "averaging/simple_averages.h"
#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "state/app_state.h"

#include <nlohmann/json.hpp>

namespace gbx {

nlohmann::ordered_json SimpleAveragesToJson(const AppState& state) {
    using json = nlohmann::ordered_json;
    const FolderData& f = state.Folder;
    json files = json::array();
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        const tSimpleAverage a =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        const bool known = SimpleAverageKnown(a);
        files.push_back({{"File", f.PlotFileList[i]},
                         {"Xm", known ? json(a.Xm) : json()},
                         {"Ym", known ? json(a.Ym) : json()},
                         {"nR", a.nR},
                         {"Scatter", known ? json(a.Scatter) : json()}});
    }
    return json{{"Folder", state.Model.WorkDir}, {"Files", files}};
}

int RunSimpleAveragesMode(const ModeArgs& args, const ModeStreams& streams) {
    AppState state;
    ScriptedUi ui = streams.ui();
    OpenCliFolder(state, ui, args);
    if (args.has("--weighted")) state.Config.WtSmpAvg = true;
    const SimpleAveragesRun run =
        ComputeSimpleAverages(state.Folder, state.Model, state.Config, ui);
    // Full precision: nlohmann writes the shortest text that reads back the same.
    streams.json(SimpleAveragesToJson(state));
    return run.Saved ? ExitDone : ExitRefused;
}

} // namespace gbx
