#include "plotfiles/folder_files.h"

#include "app_state.h"
#include "compositions/cmp_chart.h"
#include "util/files.h"
#include "util/text.h"

#include <algorithm>

namespace gbx {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && EqualsNoCase(s.substr(s.size() - tail.size()), tail);
}

} // namespace

std::vector<std::string> ListPlotFiles(const std::string& folder,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked) {
    std::vector<std::string> names;
    const std::vector<std::string> files = ListFiles(folder);
    for (std::size_t t = 0; t < extensions.size(); ++t) {
        if (t < checked.size() && !checked[t]) continue;
        for (const std::string& f : files)
            if (f.find('.') != std::string::npos && EqualsNoCase(ExtensionOf(f), extensions[t]) &&
                std::find(names.begin(), names.end(), f) == names.end())
                names.push_back(f);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (LessNoCase(a, b)) return true;
        if (LessNoCase(b, a)) return false;
        return a < b;
    });
    return names;
}

void LoadFolderSideFiles(AppState& state, Ui& ui) {
    FolderData& f = state.Folder;
    const std::string& dir = state.Model.WorkDir;
    f.PlotFileList.clear();
    f.FileComments.clear();

    f.RefLines.clear();
    std::vector<std::string> files = ListFiles(dir);
    std::sort(files.begin(), files.end());
    for (const std::string& name : files)
        if (EndsWithNoCase(name, "_REF.TXT")) {
            if (const auto bytes = ReadFileBytes(JoinPath(dir, name)))
                for (std::string_view line : SplitLines(*bytes))
                    f.RefLines.emplace_back(line);
            break;
        }

    f.PlotFileList = ListPlotFiles(dir, state.Config.Extensions, state.Config.ExtensionChecked);
    if (f.PlotFileList.empty()) {
        ClearCmpChart(state);
        return;
    }
    FillCmpChart(state, ui);
    f.FileComments.assign(f.PlotFileList.size(), std::string());
}

} // namespace gbx
