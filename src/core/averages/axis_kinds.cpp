// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/axis_kinds.h"

#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

namespace gbx {

namespace {
// The titles are short: a first read of a few kilobytes nearly always holds
// both. Longer titles are read on, in reads of growing size, until both have
// ended, however long they are (a plot file may be megabytes).
constexpr std::size_t FirstRead = 4 * 1024;
} // namespace

char AxisKindOfTitle(std::string_view title) {
    if (Contains(title, "Log")) return 'A';
    if (Contains(title, "(bar")) return 'P';
    return 'T';
}

std::string ReadAxisKinds(const std::string& plotPath, Ui& ui) {
    std::string axes = "TT";
    auto bytes = ReadFilePrefix(plotPath, FirstRead);
    if (!bytes) {
        ui.message("Error: can not open file " + plotPath);
        return axes;
    }
    std::vector<std::string_view> lines = SplitLines(*bytes);
    // A line is known to have ended once another one starts after it.
    for (std::size_t read = FirstRead; lines.size() < 3 && bytes->size() == read;) {
        read *= 4;
        bytes = ReadFilePrefix(plotPath, read);
        if (!bytes) return axes;
        lines = SplitLines(*bytes);
    }
    for (std::size_t a = 0; a < 2 && a < lines.size(); ++a)
        axes[a] = AxisKindOfTitle(TrimView(lines[a]));
    return axes;
}

} // namespace gbx
