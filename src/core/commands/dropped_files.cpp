#include "commands/dropped_files.h"

#include "config/settings.h"
#include "plotfiles/plot_file_list.h"
#include "util/files.h"
#include "util/text.h"

#include <algorithm>

namespace gbx {

namespace {

bool IsPlotFileName(const std::string& name, const std::vector<std::string>& extensions) {
    if (name.find('.') == std::string::npos) return false;
    const std::string ext = ExtensionOf(name);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& e) { return EqualsNoCase(e, ext); });
}

} // namespace

DropPlan PlanMainWindowDrop(const std::vector<std::string>& paths, const Settings& settings,
                            bool combine) {
    DropPlan plan;
    for (const std::string& path : paths) {
        std::string file;
        if (IsDirectory(path)) {
            const auto names = ListPlotFiles(path, settings.Extensions, settings.ExtensionChecked);
            if (names.empty()) {
                plan.Refused.push_back("folder " + path +
                                       " holds no plot-file of the checked types");
                continue;
            }
            file = JoinPath(path, names.front());
        } else if (IsPlotFileName(FileNameOf(path), settings.Extensions)) {
            file = path;
        } else {
            plan.Refused.push_back(path + " is not a GBX plot-file");
            continue;
        }
        const bool first = plan.Loads.empty();
        plan.Loads.push_back({file, first && !combine});
    }
    return plan;
}

DropPlan PlanCompositionDrop(const std::vector<std::string>& paths) {
    DropPlan plan;
    for (const std::string& path : paths) {
        if (!IsDirectory(path) && UpperCase(FileNameOf(path)).find(".CM") != std::string::npos)
            plan.Accepted.push_back(path);
        else
            plan.Refused.push_back(path + " is not a composition file");
    }
    return plan;
}

std::string RefusedDropMessage(const DropPlan& plan) {
    if (plan.Refused.empty()) return std::string();
    std::string text = "Error: not opened:";
    for (const std::string& line : plan.Refused)
        text += "\n" + line;
    return text;
}

} // namespace gbx
