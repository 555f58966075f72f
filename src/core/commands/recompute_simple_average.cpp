// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/recompute_simple_average.h"

#include "averages/avg_orders.h"
#include "averages/simple_avg_file.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/ui.h"

#include <new>
#include <string>

namespace gbx {

std::optional<SimpleDiagnostics> RecomputeSimpleAverage(AppState& state, Ui& ui, int index) {
    FolderData& f = state.Folder;
    // An index outside the list returns nothing and shows no message.
    if (index < 0 || std::size_t(index) >= f.PlotFileList.size()) return std::nullopt;
    const std::string path = JoinPath(state.Model.WorkDir, f.PlotFileList[std::size_t(index)]);
    const FileBytes read = ReadRegularFile(path);
    if (!read.Bytes) {
        ui.message("Error: can not open plot-file " + path + ": " + read.Reason);
        return std::nullopt;
    }
    const std::string* bytes = &*read.Bytes;
    const Settings& s = state.Config;
    SimpleDiagnostics d;
    try {
        // On bad_alloc, d stays default-constructed, and that empty result is stored as the
        // entry's average and diagnosis.
        d = SimpleDiagnosticsOfFile(*bytes, state.Model, s.WtSmpAvg, s.Bar2kbar, s.Log2a);
    } catch (const std::bad_alloc&) {
        // A file too large to compute gets no average, as in the folder command.
    }
    // Both lists are sized to the plot-file list first, so the index is valid even when they were
    // shorter.
    f.SimpleAverages.resize(f.PlotFileList.size());
    f.SimpleDiagnoses.resize(f.PlotFileList.size());
    f.SimpleAverages[std::size_t(index)] = d.Average;
    f.SimpleDiagnoses[std::size_t(index)] = d;
    // The order is rebuilt and Simple.AVG is rewritten from the updated lists, so both follow the
    // new value.
    BuildSimpleOrder(f);
    WriteSimpleAvg(f, state.Model.WorkDir, ui);
    return d;
}

} // namespace gbx
