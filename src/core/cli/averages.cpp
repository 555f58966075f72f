// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/averages.h"

#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "state/app_state.h"
#include "util/text.h"

#include <nlohmann/json.hpp>

namespace gbx {

namespace {

// An ordered_json object keeps its keys in insertion order, so every average prints its fields in
// the order listed here.
nlohmann::ordered_json AverageToJson(const tAverage& a) {
    return {{"Used", a.Used},     {"X", a.X},           {"DX", a.DX},         {"Y", a.Y},
            {"DY", a.DY},         {"DispX", a.DispX},   {"DispDX", a.DispDX}, {"DispY", a.DispY},
            {"DispDY", a.DispDY}, {"ShiftX", a.ShiftX}, {"ShiftY", a.ShiftY}};
}

} // namespace

nlohmann::ordered_json FolderAveragesToJson(const AppState& state) {
    using json = nlohmann::ordered_json;
    const FolderData& f = state.Folder;
    // Starting from json::array() makes an empty plot-file list print as "Files": [] rather than
    // null.
    json files = json::array();
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        // AvgSlots, FileComments and SimpleAverages may be shorter than PlotFileList: a missing or
        // null slot prints an empty "Axes" and an empty array for every kind.
        const Intrsx* record = i < f.AvgSlots.size() ? f.AvgSlots[i].get() : nullptr;
        json entry = {{"File", f.PlotFileList[i]},
                      {"Axes", record ? record->Axes : std::string()},
                      {"Comment", i < f.FileComments.size() ? Cp1252ToUtf8(f.FileComments[i])
                                                            : std::string()}};
        // Every kind gets its key, even with an empty array, so each entry has the same keys.
        for (int k = 0; k < AvgKindCount; ++k) {
            json kind = json::array();
            if (record)
                for (const tAverage& a : record->ByKind[std::size_t(k)])
                    kind.push_back(AverageToJson(a));
            entry[AvgKindNames[std::size_t(k)]] = kind;
        }
        // Past the end of SimpleAverages the fields of a default-constructed tSimpleAverage are
        // printed.
        const tSimpleAverage s =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        entry["Simple"] = {{"Xm", s.Xm}, {"Ym", s.Ym}, {"nR", s.nR}, {"Scatter", s.Scatter}};
        files.push_back(std::move(entry));
    }
    return json{{"Folder", state.Model.WorkDir}, {"Files", files}};
}

int RunAveragesMode(const ModeArgs& args, const ModeStreams& streams) {
    AppState state;
    ScriptedUi ui = streams.ui();
    // Loading messages reach the error stream through ui; the mode returns ExitDone whatever they
    // said.
    OpenCliFolder(state, ui, args);
    streams.json(FolderAveragesToJson(state));
    return ExitDone;
}

} // namespace gbx
