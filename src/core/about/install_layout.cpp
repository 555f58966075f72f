// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/install_layout.h"

#include "about/build_info.h"
#include "util/files.h"

namespace gbx {

std::string InstalledDataDir(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    // The data folder is found relative to exeDir and returned only if it exists as a directory.
    const std::string dir = AbsolutePath(JoinPath(exeDir, std::string(build_info::DataFromBin)));
    return IsDirectory(dir) ? dir : std::string();
}

std::string ManualPath(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    // The file beside the executable comes first; the installed data folder is tried only when it
    // is missing.
    const std::string beside = JoinPath(exeDir, "manual/index.html");
    if (IsRegularFile(beside)) return beside;
    const std::string data = InstalledDataDir(exeDir);
    if (data.empty()) return {};
    const std::string installed = JoinPath(data, "manual/index.html");
    return IsRegularFile(installed) ? installed : std::string();
}

std::string ExamplesPath(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    // Same order as ManualPath, but a directory is expected: a plain file named examples does not
    // count.
    const std::string beside = JoinPath(exeDir, "examples");
    if (IsDirectory(beside)) return beside;
    const std::string data = InstalledDataDir(exeDir);
    if (data.empty()) return {};
    const std::string installed = JoinPath(data, "examples");
    return IsDirectory(installed) ? installed : std::string();
}

} // namespace gbx
