#include "cli/chart_cli.h"

#include "app_state.h"
#include "averages/dt_classes.h"
#include "chart/chart_builder.h"
#include "cli/cli_settings.h"
#include "cli/load_files.h"
#include "commands/load_plot.h"
#include "config/settings.h"
#include "scripted_ui.h"
#include "util/files.h"

namespace gbx {

bool TakeChartArgument(const std::vector<std::string>& args, std::size_t& i,
                       ChartCliOptions& options, std::string& error) {
    if (args[i] == "--all-averages") {
        options.AllAverages = true;
    } else if (args[i] == "--config-dir") {
        if (i + 1 >= args.size()) {
            error = "Error: --config-dir takes a folder";
            return false;
        }
        options.ConfigDir = args[++i];
    } else {
        options.Files.push_back(args[i]);
    }
    return true;
}

int LoadChartFiles(AppState& state, ScriptedUi& ui, const ChartCliOptions& options,
                   std::ostream& err) {
    // The settings file is only read: the output follows the user's colours,
    // overlays and classes without anything being written back.
    if (!LoadCliSettings(state, options.ConfigDir, ui, err)) return 1;
    if (options.ConfigDir.empty()) NormalizeSettings(state.Config, ui); // the default curve colours
    UseDefaultPlotTypes(state.Config);
    ApplyChartSettings(state.Chart, state.Config);
    TickAllClasses(state);
    state.Folder.PlotAllAverages = options.AllAverages;
    return LoadFilesForCli(state, options.Files, err, [&] { BuildChart(state, true); });
}

} // namespace gbx
