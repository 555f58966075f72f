// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/dropped_files.h"

#include "plotfiles/plot_file_list.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/text_scanner.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace gbx {

namespace {

// Enough of a file to see its head; a title line is far shorter.
constexpr std::size_t HeadBytes = 4096;

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The position of ext among the declared plot-file types, or -1.
int TypeIndex(const std::vector<std::string>& extensions, const std::string& ext) {
    for (std::size_t i = 0; i < extensions.size(); ++i)
        if (EqualsNoCase(extensions[i], ext)) return int(i);
    return -1;
}

bool Checked(const Settings& s, int type) {
    return type >= 0 && std::size_t(type) < s.ExtensionChecked.size() &&
           s.ExtensionChecked[std::size_t(type)];
}

// Why a file dropped on the main window cannot be opened; nothing when it can.
// Only a regular file is read (a FIFO would block), and only its head.
std::optional<std::string> PlotFileRefusal(const std::string& path, const Settings& s) {
    if (!IsRegularFile(path)) return path + " is not a GBX plot-file";
    const std::string name = FileNameOf(path);
    const std::string ext = name.find('.') == std::string::npos ? std::string() : ExtensionOf(name);
    const int type = ext.empty() ? -1 : TypeIndex(s.Extensions, ext);
    const auto head = ReadFilePrefix(path, HeadBytes);
    if (!head) return path + " can not be read";
    if (Checked(s, type)) return std::nullopt;
    // A type declared but not checked is a plot-file type; an undeclared one
    // is when the file begins as a plot file does.
    if (!ext.empty() && (type >= 0 || LooksLikePlotFileHead(*head)))
        return path + ": type " + UpperCase(ext) + " is not checked in the Plot-files window";
    return path + " is not a GBX plot-file";
}

} // namespace

bool LooksLikePlotFileHead(std::string_view bytes) {
    TextScanner scan(bytes);
    std::string_view line;
    for (int title = 0; title < 2; ++title)
        if (!scan.NextLine(line)) return false;
    for (int range = 0; range < 4; ++range) {
        std::string_view token;
        if (!scan.NextToken(token) || !ParseDouble(token)) return false;
    }
    return true;
}

DropPlan PlanMainWindowDrop(const AppState& state, const std::vector<std::string>& paths,
                            bool combine) {
    const Settings& settings = state.Config;
    DropPlan plan;
    // The plot files on the chart once the loads before have been made.
    std::vector<std::string> loaded = combine ? state.Model.PlotFiles : std::vector<std::string>();
    auto isLoaded = [&](const std::string& file) {
        return std::any_of(loaded.begin(), loaded.end(),
                           [&](const std::string& f) { return EqualsNoCase(f, file); });
    };
    for (const std::string& path : paths) {
        std::string file;
        if (!Exists(path)) {
            plan.Refused.push_back(path + " does not exist");
            continue;
        }
        if (IsDirectory(path)) {
            const auto names = ListPlotFiles(path, settings.Extensions, settings.ExtensionChecked);
            if (names.empty()) {
                plan.Refused.push_back("folder " + path +
                                       " holds no plot-file of the checked types");
                continue;
            }
            file = JoinPath(path, names.front());
        } else if (auto refusal = PlotFileRefusal(path, settings)) {
            plan.Refused.push_back(std::move(*refusal));
            continue;
        } else {
            file = path;
        }
        const bool replacing = plan.Loads.empty() && !combine;
        if (!replacing && isLoaded(file)) {
            plan.Refused.push_back(file + " is already loaded");
            continue;
        }
        plan.Loads.push_back({file, replacing});
        loaded.push_back(file);
    }
    return plan;
}

DropPlan PlanCompositionDrop(const std::vector<std::string>& paths) {
    DropPlan plan;
    for (const std::string& path : paths) {
        if (!Exists(path))
            plan.Refused.push_back(path + " does not exist");
        else if (!IsRegularFile(path) ||
                 UpperCase(FileNameOf(path)).find(".CM") == std::string::npos)
            plan.Refused.push_back(path + " is not a composition file");
        else if (!ReadFilePrefix(path, 1))
            plan.Refused.push_back(path + " can not be read");
        else
            plan.Accepted.push_back(path);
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
