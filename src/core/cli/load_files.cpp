#include "cli/load_files.h"

#include "cli/command_line.h"
#include "commands/load_plot.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

namespace gbx {

int LoadFilesForCli(AppState& state, const std::vector<std::string>& files,
                    const ModeStreams& streams, const std::function<void()>& afterEach) {
    std::string current;
    ScriptedUi ui = streams.ui(&current);
    int refused = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        current = files[i];
        const std::string path = AbsolutePath(files[i]);
        const bool ok = i == 0 ? OpenPlotFile(state, ui, path) : CombinePlotFile(state, ui, path);
        if (!ok) ++refused;
        if (afterEach) afterEach();
    }
    return refused;
}

std::string RefusedFilesText(int refused, std::size_t files) {
    return std::to_string(refused) + " of " + std::to_string(files) + " plot file" +
           (files == 1 ? "" : "s") + " refused";
}

} // namespace gbx
