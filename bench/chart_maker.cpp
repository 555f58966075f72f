// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart_maker.h"

#include "commands/chart_builder.h"
#include "commands/load_plot.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <filesystem>

namespace gbx::bench {

// The plot file is written to disk and opened with the program's own reader, so the chart returned
// is exactly what a load of that file would build.
ChartModel ChartOfPlotFile(const std::string& bytes, const std::string& scratchName) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / scratchName;
    // Clearing the folder first drops anything a previous run left under the same name.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = JoinPath(folder.string(), "CHART.P1");
    WriteFileAtomic(file, bytes);
    AppState state;
    ScriptedUi ui;
    OpenPlotFile(state, ui, file);
    BuildChart(state, true);
    fs::remove_all(folder);
    // The chart is moved out because state is destroyed on return; the scratch folder is already
    // gone by then.
    return std::move(state.Chart);
}

} // namespace gbx::bench
