// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const std::string& f : files)
        paths.push_back(AbsolutePath(f));
    if (!files.empty()) current = files[0];
    // The messages of file i are given while it loads: the name of the next
    // one is set once it is done.
    return LoadPlotFiles(state, ui, paths, true, [&](std::size_t i, bool) {
        if (i + 1 < files.size()) current = files[i + 1];
        if (afterEach) afterEach();
    });
}

std::string RefusedFilesText(int refused, std::size_t files) {
    return std::to_string(refused) + " of " + std::to_string(files) + " plot file" +
           (files == 1 ? "" : "s") + " refused";
}

} // namespace gbx
