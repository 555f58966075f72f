// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The side information of a plot just read, appended to its information text
// in PlotInfo: the summary of the composition file it names (whose phases
// become the Compositions of the state), its averages re-read from its .AVG
// file, and its line of the folder's reference file.
#pragma once

#include <string>

namespace gbx {

struct AppState;
class Ui;

// Runs after a plot file has been appended to the model. compositionName is the
// upper-cased name found in the file's text records (empty when none).
void AttachSideInformation(AppState& state, Ui& ui, const std::string& fileName,
                           const std::string& compositionName);

// Reads the file into state.Compositions and appends its summary to the
// information text of the plot being loaded (the last plot).
void AddCompositionSummary(AppState& state, Ui& ui, const std::string& fileName);

} // namespace gbx
