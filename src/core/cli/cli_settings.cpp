// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_settings.h"

#include "cli/command_line.h"
#include "commands/folder_files.h"
#include "config/replace_file.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "state/app_state.h"
#include "util/files.h"

namespace gbx {

void LoadCliSettings(AppState& state, const ModeArgs& args, Ui& ui) {
    const std::string dir = args.value("--config-dir");
    // An absent --config-dir, or one given without a value, leaves ConfigDir and the defaults
    // untouched.
    if (dir.empty()) return;
    state.ConfigDir = dir;
    ReadSettings(JoinPath(dir, std::string(SettingsFileName)), state.Config, ui);
    ReadReplaceFile(JoinPath(dir, std::string(ReplaceFileName)), state.Model);
}

void UseDefaultPlotTypes(Settings& s) {
    // Returns at the first type that is checked or has no entry in ExtensionChecked; only when
    // every listed type is unchecked, or none is listed, are P1 and P2 put in.
    for (std::size_t t = 0; t < s.Extensions.size(); ++t)
        if (t >= s.ExtensionChecked.size() || s.ExtensionChecked[t]) return;
    s.Extensions = {"P1", "P2"};
    s.ExtensionChecked = {true, true};
}

void ApplyCliTypes(Settings& s, const ModeArgs& args) {
    // Repeated --types values add up, and they replace the settings' types rather than join them.
    if (const auto types = args.list("--types")) {
        s.Extensions = *types;
        s.ExtensionChecked.assign(types->size(), true);
    } else {
        UseDefaultPlotTypes(s);
    }
}

void OpenCliFolder(AppState& state, Ui& ui, const ModeArgs& args) {
    LoadCliSettings(state, args, ui);
    ApplyCliTypes(state.Config, args);
    // The settings and types are set before the folder is loaded, since its plot-file list goes by
    // the checked types; the path is made absolute first.
    state.Model.WorkDir = AbsolutePath(args.operand(0));
    LoadFolderSideFiles(state, ui);
}

} // namespace gbx
