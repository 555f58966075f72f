#include "cli/averages.h"

#include "app_state.h"
#include "cli/cli_settings.h"
#include "util/text.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace gbx {

namespace {

constexpr const char* Usage =
    "usage: GBX_View --averages [--config-dir DIR] [--types EXT[,EXT...]] FOLDER\n";

nlohmann::ordered_json AverageToJson(const tAverage& a) {
    return {{"Used", a.Used},     {"X", a.X},           {"DX", a.DX},         {"Y", a.Y},
            {"DY", a.DY},         {"DispX", a.DispX},   {"DispDX", a.DispDX}, {"DispY", a.DispY},
            {"DispDY", a.DispDY}, {"ShiftX", a.ShiftX}, {"ShiftY", a.ShiftY}};
}

} // namespace

nlohmann::ordered_json FolderAveragesToJson(const AppState& state) {
    using json = nlohmann::ordered_json;
    const FolderData& f = state.Folder;
    json files = json::array();
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        const Intrsx* record = i < f.AvgSlots.size() ? f.AvgSlots[i].get() : nullptr;
        json entry = {{"File", f.PlotFileList[i]},
                      {"Axes", record ? record->Axes : std::string()},
                      {"Comment", i < f.FileComments.size() ? Cp1252ToUtf8(f.FileComments[i])
                                                            : std::string()}};
        for (int k = 0; k < AvgKindCount; ++k) {
            json kind = json::array();
            if (record)
                for (const tAverage& a : record->ByKind[std::size_t(k)])
                    kind.push_back(AverageToJson(a));
            entry[AvgKindNames[std::size_t(k)]] = kind;
        }
        const tSimpleAverage s =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        entry["Simple"] = {{"Xm", s.Xm}, {"Ym", s.Ym}, {"nR", s.nR}, {"Scatter", s.Scatter}};
        files.push_back(std::move(entry));
    }
    return json{{"Folder", state.Model.WorkDir}, {"Files", files}};
}

int RunAverages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto parsed = ParseFolderModeArgs(args, {}, Usage, err);
    if (!parsed) return 1;
    AppState state;
    ScriptedUi ui = CliUi(err);
    if (const int status = OpenCliFolder(state, ui, *parsed, err)) return status;
    out << FolderAveragesToJson(state).dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return 0;
}

} // namespace gbx
