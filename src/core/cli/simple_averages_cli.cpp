#include "cli/simple_averages_cli.h"

#include "app_state.h"
#include "averages/simple_averages.h"
#include "cli/cli_settings.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace gbx {

namespace {
constexpr const char* Usage = "usage: GBX_View --simple-averages [--weighted] [--config-dir DIR] "
                              "[--types EXT[,EXT...]] FOLDER\n";
} // namespace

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

int RunSimpleAverages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto parsed = ParseFolderModeArgs(args, {"--weighted"}, Usage, err);
    if (!parsed) return 1;
    AppState state;
    ScriptedUi ui = CliUi(err);
    if (const int status = OpenCliFolder(state, ui, *parsed, err)) return status;
    if (!parsed->Flags.empty()) state.Config.WtSmpAvg = true;
    const SimpleAveragesRun run = ComputeSimpleAverages(state, ui);
    // Full precision: nlohmann writes the shortest text that reads back the same.
    out << SimpleAveragesToJson(state).dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return run.Saved ? 0 : 2;
}

} // namespace gbx
