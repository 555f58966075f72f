// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/equilibria_modes.h"

#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "commands/chart_builder.h"
#include "commands/components.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "equilibria/equilibria_lists.h"
#include "model/plot_file_writer.h"
#include "plotfiles/plot_file_list.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"
#include "util/text.h"

#include <nlohmann/json.hpp>

namespace gbx {

// Operands follow the table's order: 0 is the N[,N...] list, 1 is OUT and 2 is FILE. Only FILE is
// loaded, so the numbers count the equilibria of FILE alone.
int RunSaveWithoutMode(const ModeArgs& args, const ModeStreams& streams) {
    AppState state;
    // A reference to the word held in args, which outlives ui, so every message ui writes starts
    // with FILE as the user typed it.
    const std::string& file = args.operand(2);
    ScriptedUi ui = streams.ui(&file);
    LoadCliSettings(state, args, ui);
    // The absolute form of OUT goes only into the printed JSON; the copy itself is written under
    // the name as given.
    const std::string dest = AbsolutePath(args.operand(1));
    const std::string source = AbsolutePath(file);
    if (!OpenPlotFile(state, ui, source)) return ExitRefused;
    // The numbers below index EquilibriaView.Items, so the chart is built before they are read.
    BuildChart(state, true);

    const auto& items = state.EquilibriaView.Items;
    nlohmann::ordered_json removed = nlohmann::ordered_json::array();
    // The numbers are 1-based and the check before the run keeps them from 1, so n - 1 is never
    // negative. A number given twice is unchecked twice and listed twice under "Hidden".
    for (const int n : EquilibriumNumbers(SplitCommaList(args.operand(0)))) {
        // With 4 equilibria, N = 5 is refused here. Nothing has been written yet, because the copy
        // comes only after the loop.
        if (std::size_t(n) > items.size()) {
            ui.message("Error: plot-file " + source + " has no equilibrium " + std::to_string(n) +
                       " (it has " + std::to_string(items.size()) + ")");
            return ExitRefused;
        }
        // Unchecked as the Equilibria window unchecks it; the components
        // follow once, after all of them.
        state.EquilibriaView.Checked[std::size_t(n - 1)] = false;
        SetEquilibriumVisible(state, n - 1, false);
        removed.push_back(
            {{"Number", n}, {"Equilibrium", Cp1252ToUtf8(items[std::size_t(n - 1)])}});
    }
    // Written by the name the user gave, so that a failure names it so.
    SyncComponents(state);
    // The copy is made from the model, after every number has been hidden and the components
    // synced; r carries its error and the two curve counts.
    const PlotCopyResult r = CopyPlotFileFiltered(state.Model, source, args.operand(1));
    if (!r.Ok()) return streams.refuse(r.Error); // about OUT, not FILE
    streams.json({{"File", source},
                  {"Out", dest},
                  {"Hidden", removed},
                  {"CurvesWritten", r.CurvesWritten},
                  {"CurvesLeftOut", r.CurvesLeftOut}});
    return ExitDone;
}

// Operand 0 is FOLDER. ApplyCliTypes lets --types replace the settings' types before the folder is
// listed. WriteAllEquilibriaList reads state.Folder and returns the path it wrote, or nothing when
// it failed.
int RunListEquilibriaMode(const ModeArgs& args, const ModeStreams& streams) {
    AppState state;
    ScriptedUi ui = streams.ui();
    LoadCliSettings(state, args, ui);
    ApplyCliTypes(state.Config, args);
    state.Model.WorkDir = AbsolutePath(args.operand(0));
    state.Folder.PlotFileList =
        ListPlotFiles(state.Model.WorkDir, state.Config.Extensions, state.Config.ExtensionChecked);
    const auto path = WriteAllEquilibriaList(state.Folder, state.Model, ui);
    if (!path) return ExitRefused;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // The file just written is read back so that the JSON holds its lines, converted from CP1252.
    // If the read fails, "Equilibria" is an empty array and the status is still 0.
    if (const auto bytes = ReadFileBytes(*path))
        for (const std::string_view line : SplitLines(*bytes))
            lines.push_back(Cp1252ToUtf8(std::string(line)));
    streams.json(
        {{"File", *path}, {"PlotFiles", state.Folder.PlotFileList.size()}, {"Equilibria", lines}});
    return ExitDone;
}

} // namespace gbx
