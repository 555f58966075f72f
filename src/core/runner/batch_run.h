// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The batch run of the package: the batch list written to CMP.DAT, the
// plot files backed up and reduced, the passes of the package watched through
// its output, the log, and the restore.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct AppState;
class ProcessRunner;
class RunHooks;
class Ui;

// One entry of a batch: the file's index in the plot-file list and its composition name.
struct BatchEntry {
    int FileIndex = 0;
    std::string Composition;
};

// Where a plot file's section starts in a line of the package's output: the
// position of ".P" followed by a digit 1 to 9 (the plot-file extensions), or
// npos.
std::size_t FindPlotFileMarker(std::string_view line);

// Whether the batch output CMP.AVG may be replaced (it is not read-only);
// false after a message naming it.
bool CheckBatchOutputWritable(const AppState& state, Ui& ui);

// The batch run after the common start of the command.
void BatchRun(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks);

} // namespace gbx
