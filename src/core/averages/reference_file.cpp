// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/reference_file.h"

#include "util/files.h"
#include "util/text.h"

namespace gbx {

// The size test keeps substr in range for names shorter than the tail. The first match in the
// listing's order is returned.
std::string FindReferenceFile(const FolderIndex& folder) {
    constexpr std::string_view tail = "_REF.TXT";
    for (const std::string& name : folder.Names()) // sorted
        if (name.size() >= tail.size() &&
            EqualsNoCase(std::string_view(name).substr(name.size() - tail.size()), tail))
            return name;
    return std::string();
}

std::vector<std::string> ReadReferenceFile(const FolderIndex& folder) {
    std::vector<std::string> lines;
    const std::string name = FindReferenceFile(folder);
    if (name.empty()) return lines;
    // The lines are copied into owned strings because the bytes are a temporary of this statement.
    if (const auto bytes = ReadFileBytes(JoinPath(folder.Folder(), name), SideFileLimit))
        for (std::string_view line : SplitLines(*bytes))
            lines.emplace_back(line);
    return lines;
}

} // namespace gbx
