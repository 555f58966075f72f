// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart the program builds from a plot file, for the benchmarks that draw
// it: the file is read and charted by the program's own commands.
#pragma once

#include "chart/chart_model.h"

#include <string>

namespace gbx::bench {

// The chart of the plot file held in bytes (written to a scratch folder named
// scratchName under the system's temporary folder, which is removed again).
ChartModel ChartOfPlotFile(const std::string& bytes, const std::string& scratchName);

} // namespace gbx::bench
