// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/dosbox.h"

#include "state/app_state.h"
#include "util/files.h"
#include "util/ui.h"

#include <cstdlib>
#include <unistd.h>

namespace gbx {

namespace {
constexpr const char* DosBoxExecutable = "dosbox";

// A path counts only when it is a regular file that the current user may execute, as access with
// X_OK reports, so a folder or a non-executable file named dosbox is passed over.
bool IsExecutableFile(const std::string& path) {
    return IsRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}
} // namespace

std::optional<std::string> FindDosBox(const std::string& dosBoxSetting,
                                      const std::string& pathVariable) {
    // A non-empty setting is the only place looked at: when dosbox is not in that folder, the
    // result is empty and the PATH is not searched.
    if (!dosBoxSetting.empty()) {
        const std::string path = JoinPath(dosBoxSetting, DosBoxExecutable);
        if (IsExecutableFile(path)) return path;
        return std::nullopt;
    }
    std::size_t start = 0;
    // The <= lets the entry after the last colon be visited too: "/usr/bin:" yields "/usr/bin" and
    // then an empty entry, after which start becomes size + 1 and the loop ends.
    while (start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(':', start);
        if (end == std::string::npos) end = pathVariable.size();
        const std::string folder = pathVariable.substr(start, end - start);
        // An empty entry of the PATH is the current folder; a program found
        // there would change with the folder the program is started from.
        if (!folder.empty() && folder[0] == '/') {
            // Relative entries such as "bin" are skipped as well, since the leading '/' is
            // required.
            const std::string path = JoinPath(folder, DosBoxExecutable);
            if (IsExecutableFile(path)) return path;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string NoDosBoxNotice(const std::string& settingsFile) {
    return "NB! 16-bit program ZORIRIR.EXE of the DOS GBX package can not run on this system "
           "directly! To use it:\n"
           "1. Install the free DOSBox emulator (Debian package \"dosbox\": sudo apt install "
           "dosbox), then start GBX_View again;\n"
           "2. Or, if dosbox is installed in a folder that is not on the PATH, name that folder "
           "in the line DOSBox= of " +
           settingsFile + " (with GBX_View closed).";
}

void DecideDosBox(AppState& state, Ui& ui, const std::string& pathVariable,
                  const std::string& settingsFile) {
    const auto found = FindDosBox(state.Config.DOSBox, pathVariable);
    // Only the search result decides: the box is never editable, is checked exactly when dosbox
    // was found, and ForceDB receives the same value.
    state.Package.DosBoxEditable = false;
    state.Package.UseDosBox = found.has_value();
    state.Package.DosBoxProgram = found.value_or(std::string());
    state.Config.ForceDB = state.Package.UseDosBox;
    if (!found) ui.message(NoDosBoxNotice(settingsFile));
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

} // namespace gbx
