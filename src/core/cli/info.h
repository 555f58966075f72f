// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless "--info" mode: reads plot files as Open and then Combine would
// and prints the model as JSON, text in UTF-8.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gbx {

struct AppState;
struct ModeArgs;
struct PlotModel;
class ModeStreams;

// {"Plots": [{"File", "AxisTitle", "Range", "Kbar", "FromLog", "PlotInfo",
// "Curves": [{"LineNo", "Phases", "Coefs", "Order", "Symbol", "Width",
// "LineType", "Color", "Coords"}]}]}, keys in this order.
nlohmann::ordered_json PlotsToJson(const PlotModel& model);

// What --info prints: {"Plots": PlotsToJson, "View": the view state (visibility
// and styles, axes, overlays, colour classes, comments)}.
nlohmann::ordered_json InfoJson(const AppState& state);

// Loads files into state (questions answered Yes, messages to the error
// stream) and prints the plots. Returns 0 when every file was loaded, 2 when
// one was refused.
int RunInfo(AppState& state, const std::vector<std::string>& files, const ModeStreams& streams);

// The mode: [--config-dir DIR] FILE...
int RunInfoMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
