#include "cli/load_files.h"

#include "app_state.h"
#include "cli/cli_settings.h"
#include "commands/load_plot.h"
#include "scripted_ui.h"
#include "util/files.h"

#include <ostream>

namespace gbx {

int LoadFilesForCli(AppState& state, const std::vector<std::string>& files, std::ostream& err,
                    const std::function<void()>& afterEach) {
    ScriptedUi ui = CliUi(err);
    std::string current;
    NameFileInMessages(ui, err, &current);
    int status = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        current = files[i];
        const std::string path = AbsolutePath(files[i]);
        const bool ok = i == 0 ? OpenPlotFile(state, ui, path) : CombinePlotFile(state, ui, path);
        if (!ok) status = 2;
        if (afterEach) afterEach();
    }
    return status;
}

} // namespace gbx
