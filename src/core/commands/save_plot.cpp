// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/save_plot.h"

#include "commands/load_plot.h"
#include "model/plot_file_writer.h"
#include "state/app_state.h"
#include "util/ui.h"

namespace gbx {

bool SavePlotFileAs(AppState& state, Ui& ui, const std::string& source, const std::string& dest) {
    const PlotCopyResult r = CopyPlotFileFiltered(state.Model, source, dest);
    if (!r.Ok()) {
        ui.message(r.Error);
        return false;
    }
    if (!r.Note.empty()) ui.message(r.Note);
    // The written file is opened afresh, as File > Open opens a file; on the
    // way the comments of the folder being left are saved (WriteComments).
    OpenPlotFile(state, ui, dest);
    return true;
}

} // namespace gbx
