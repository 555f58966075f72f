// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/replace_file.h"

#include "model/plot_model.h"
#include "util/files.h"
#include "util/text.h"

namespace gbx {

namespace {

// Every blank is removed first, so "1 Liq = Melt" becomes "1Liq=Melt": table '1', from-name "Liq"
// (the text between the digit and "="), to-name "Melt". eq < 2 rejects "=x" and "1=x", whose
// from-name would be empty.
void ReplaceLine(std::string_view line, PlotModel& model) {
    std::string text;
    for (char c : line)
        if (!IsBlank(c)) text += c;
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq < 2) return;
    const char table = text[0];
    if (table < '1' || table > '3') return;
    const std::string_view to = std::string_view(text).substr(eq + 1);
    if (to.empty()) return;
    // The digit '1'..'3' becomes table index 0..2.
    model.ReplaceTables[std::size_t(table - '1')].push_back(
        {MakeAbbreviation(std::string_view(text).substr(1, eq - 1)), MakeAbbreviation(to)});
}

} // namespace

// CR and LF each end a line, so a CRLF file also yields an empty line between them, which
// ReplaceLine drops for lack of "=".
void ParseReplaceFile(std::string_view bytes, PlotModel& model) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        ReplaceLine(bytes.substr(start, end - start), model);
        start = end + 1;
    }
}

bool ReadReplaceFile(const std::string& path, PlotModel& model) {
    const std::optional<std::string> bytes = ReadFileBytes(path, SettingsFileLimit);
    if (!bytes) return false;
    ParseReplaceFile(*bytes, model);
    return true;
}

} // namespace gbx
