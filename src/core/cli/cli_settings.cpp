#include "cli/cli_settings.h"

#include "app_state.h"
#include "config/replace_file.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "util/files.h"

#include <ostream>

namespace gbx {

ScriptedUi CliUi(std::ostream& err) {
    ScriptedUi ui;
    ui.DefaultAnswer = true;
    ui.Echo = [&err](const std::string& text) { err << text << '\n'; };
    return ui;
}

bool LoadCliSettings(AppState& state, const std::string& configDir, Ui& ui, std::ostream& err) {
    if (configDir.empty()) return true;
    if (!IsDirectory(configDir)) {
        err << "Error: the settings folder " << configDir << " does not exist\n";
        return false;
    }
    state.ConfigDir = configDir;
    ReadSettings(JoinPath(configDir, std::string(SettingsFileName)), state.Config, ui);
    ReadReplaceFile(JoinPath(configDir, std::string(ReplaceFileName)), state.Model);
    return true;
}

void UseDefaultPlotTypes(Settings& s) {
    for (std::size_t t = 0; t < s.Extensions.size(); ++t)
        if (t >= s.ExtensionChecked.size() || s.ExtensionChecked[t]) return;
    s.Extensions = {"P1", "P2"};
    s.ExtensionChecked = {true, true};
}

} // namespace gbx
