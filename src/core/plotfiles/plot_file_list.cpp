// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plotfiles/plot_file_list.h"

#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>

namespace gbx {

std::vector<std::string> ListPlotFiles(const std::string& folder,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked) {
    return ListPlotFiles(ListFiles(folder), extensions, checked);
}

// Types are tried in turn over all files, so a file whose extension matches two types that differ
// only in case is pushed twice until the unique below.
std::vector<std::string> ListPlotFiles(const std::vector<std::string>& files,
                                       const std::vector<std::string>& extensions,
                                       const std::vector<bool>& checked) {
    std::vector<std::string> names;
    for (std::size_t t = 0; t < extensions.size(); ++t) {
        // checked may be shorter than extensions; the types past its end count as checked.
        if (t < checked.size() && !checked[t]) continue;
        for (const std::string& f : files)
            if (f.find('.') != std::string::npos && EqualsNoCase(ExtensionOf(f), extensions[t]))
                names.push_back(f);
    }
    // Names equal without regard to case fall back to byte order, e.g. "A.P1" before "a.P1", which
    // keeps exact duplicates adjacent.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (LessNoCase(a, b)) return true;
        if (LessNoCase(b, a)) return false;
        return a < b;
    });
    // Two checked types equal without regard to case list a file once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Takes the list and the folder as arguments instead of reading them from an application state;
// index -1, or any index past the end, gives the message and nullopt.
std::optional<std::string> SelectedPlotFile(const std::vector<std::string>& list,
                                            const std::string& workDir, Ui& ui, int index) {
    if (index < 0 || std::size_t(index) >= list.size()) {
        ui.message("Error: no plot-file is selected in the Plot-files window!");
        return std::nullopt;
    }
    return JoinPath(workDir, list[std::size_t(index)]);
}

} // namespace gbx
