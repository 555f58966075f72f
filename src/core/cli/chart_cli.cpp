// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/chart_cli.h"

#include "averages/dt_classes.h"
#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "cli/load_files.h"
#include "cli/session_cli.h"
#include "commands/chart_builder.h"
#include "config/settings.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

namespace gbx {

void PrepareChartState(AppState& state, const ModeArgs& args, const ModeStreams& streams) {
    // The settings file is only read: the output follows the user's colours,
    // overlays and classes without anything being written back.
    ScriptedUi ui = streams.ui();
    LoadCliSettings(state, args, ui);
    if (!args.has("--config-dir")) {
        // The default curve colours. Their notice about a colour equal to the
        // fill colour asks the user to change settings they never made: it
        // is not passed on.
        ScriptedUi quiet;
        NormalizeSettings(state.Config, quiet);
    }
    UseDefaultPlotTypes(state.Config);
    ApplyChartSettings(state.Chart, state.Config);
    TickAllClasses(state.Overlay, state.Config);
    state.Folder.PlotAllAverages = args.has("--all-averages");
}

bool LoadChartFiles(AppState& state, const ModeArgs& args, const ModeStreams& streams) {
    PrepareChartState(state, args, streams);
    if (args.has("--session")) {
        if (LoadSessionForCli(state, args, streams)) return true;
        streams.message(AbsolutePath(args.operand(0)) +
                        " not written: the session was refused or lacks a plot file");
        return false;
    }
    const std::vector<std::string>& files = args.Operands[1];
    // The chart is built once for all the files, as it would be file by file.
    const int refused = LoadFilesForCli(state, files, streams);
    BuildChart(state, true);
    if (refused)
        streams.message(AbsolutePath(args.operand(0)) +
                        " not written: " + RefusedFilesText(refused, files.size()));
    return refused == 0;
}

} // namespace gbx
