#include "cli/cli_settings.h"

#include "app_state.h"
#include "config/replace_file.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "plotfiles/folder_files.h"
#include "util/files.h"
#include "util/text.h"

#include <algorithm>

#include <ostream>

namespace gbx {

ScriptedUi CliUi(std::ostream& err) {
    ScriptedUi ui;
    ui.DefaultAnswer = true;
    ui.Echo = [&err](const std::string& text) { err << text << '\n'; };
    return ui;
}

void NameFileInMessages(ScriptedUi& ui, std::ostream& err, const std::string* file) {
    ui.Echo = [&err, file](const std::string& text) { err << *file << ": " << text << '\n'; };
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

void ApplyCliTypes(Settings& s, const std::optional<std::vector<std::string>>& types) {
    if (types) {
        s.Extensions = *types;
        s.ExtensionChecked.assign(types->size(), true);
    } else {
        UseDefaultPlotTypes(s);
    }
}

std::optional<std::vector<std::string>> ParseCommaList(const std::string& text) {
    std::vector<std::string> entries;
    std::string rest = text, field;
    while (!rest.empty()) {
        SplitField(rest, ',', field);
        if (field.empty()) return std::nullopt;
        entries.push_back(field);
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

std::optional<FolderModeArgs> ParseFolderModeArgs(const std::vector<std::string>& args,
                                                  const std::vector<std::string>& flags,
                                                  const char* usage, std::ostream& err) {
    FolderModeArgs r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--config-dir" || a == "--types") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--config-dir") {
                r.ConfigDir = value;
            } else if (!(r.Types = ParseCommaList(value))) {
                err << "Error: --types takes extensions separated by commas\n" << usage;
                return std::nullopt;
            }
        } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
            r.Flags.push_back(a);
        } else if (a.rfind("--", 0) == 0 || !r.Folder.empty()) {
            err << usage;
            return std::nullopt;
        } else {
            r.Folder = a;
        }
    }
    if (r.Folder.empty()) {
        err << usage;
        return std::nullopt;
    }
    return r;
}

int OpenCliFolder(AppState& state, Ui& ui, const FolderModeArgs& args, std::ostream& err) {
    if (!LoadCliSettings(state, args.ConfigDir, ui, err)) return 1;
    return OpenCliWorkFolder(state, ui, args.Folder, args.Types, err);
}

int OpenCliWorkFolder(AppState& state, Ui& ui, const std::string& folder,
                      const std::optional<std::vector<std::string>>& types, std::ostream& err) {
    if (!IsDirectory(folder)) {
        err << "Error: the folder " << folder << " does not exist\n";
        return 2;
    }
    ApplyCliTypes(state.Config, types);
    state.Model.WorkDir = AbsolutePath(folder);
    LoadFolderSideFiles(state, ui);
    return 0;
}

} // namespace gbx
