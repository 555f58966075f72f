// The headless "--info" mode: reads plot files as Open and then Combine would
// and prints the model as JSON, text in UTF-8.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gbx {

struct PlotModel;
struct AppState;

nlohmann::json PlotsToJson(const PlotModel& model);

// Loads files into state (questions answered Yes, messages to err). Returns 0
// when every file was loaded, 2 when one was refused.
int RunInfo(AppState& state, const std::vector<std::string>& files, std::ostream& out,
            std::ostream& err);

// The mode's arguments: [--config-dir DIR] FILE... (the settings of DIR are
// read, never written). Returns 1 on a usage error, else as RunInfo.
int RunInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace gbx
