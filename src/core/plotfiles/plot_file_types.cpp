#include "plotfiles/plot_file_types.h"

#include "plotfiles/folder_files.h"
#include "state/app_state.h"
#include "util/text.h"
#include "util/ui.h"

namespace gbx {

std::string BuildOpenFilter(const std::vector<std::string>& extensions) {
    std::string f = "GBX diagrams|";
    for (std::size_t i = 0; i < extensions.size(); ++i)
        f += (i ? ";*." : "*.") + extensions[i];
    return f + "|All files|*.*";
}

namespace {
// "*.*" (every file, also one without an extension) becomes "*".
std::string DialogPattern(const std::string& pattern) {
    return pattern == "*.*" ? "*" : pattern;
}
} // namespace

std::string DialogFilter(const std::string& openFilter) {
    std::vector<std::string> parts;
    std::string rest = openFilter;
    for (;;) {
        const std::size_t bar = rest.find('|');
        parts.push_back(rest.substr(0, bar));
        if (bar == std::string::npos) break;
        rest = rest.substr(bar + 1);
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        std::string list = parts[i + 1];
        while (!list.empty()) {
            std::string p;
            SplitField(list, ';', p);
            if (p.empty()) continue;
            if (!patterns.empty()) patterns += ' ';
            patterns += DialogPattern(p);
        }
        if (!out.empty()) out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

int AddType(AppState& state, Ui& ui) {
    Settings& s = state.Config;
    if (s.Extensions.size() >= MaxExtensions) {
        ui.message("Error: maximum number of extensions is 20!");
        return -1;
    }
    const auto answer = ui.askText("GBX plot-files", "Enter new extension:", "");
    if (!answer) return -1;
    const std::string typed = UpperCase(Trim(Utf8ToCp1252(*answer)));
    if (typed.empty()) return -1;
    // Compared as stored (cut to 3 characters), so no type can exist twice.
    const std::string ext = typed.substr(0, 3);
    for (std::size_t i = s.Extensions.size(); i-- > 0;)
        if (s.Extensions[i] == ext) {
            ui.message("Extension \"" + Cp1252ToUtf8(typed) + "\" already exists!");
            return -1;
        }
    s.Extensions.push_back(ext);
    s.ExtensionChecked.resize(s.Extensions.size() - 1);
    s.ExtensionChecked.push_back(true);
    ReloadFolderSideFiles(state, ui);
    return int(s.Extensions.size()) - 1;
}

int DeleteType(AppState& state, Ui& ui, int index) {
    Settings& s = state.Config;
    if (index < 0 || index >= int(s.Extensions.size())) return -1;
    s.Extensions.erase(s.Extensions.begin() + index);
    if (index < int(s.ExtensionChecked.size()))
        s.ExtensionChecked.erase(s.ExtensionChecked.begin() + index);
    ReloadFolderSideFiles(state, ui);
    if (s.Extensions.empty()) return -1;
    return std::min(index, int(s.Extensions.size()) - 1);
}

} // namespace gbx
