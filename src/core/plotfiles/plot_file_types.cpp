// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plotfiles/plot_file_types.h"

#include "util/text.h"

namespace gbx {

// With extensions {"P1","P2"} the loop adds "*.P1" then ";*.P2"; an empty list gives "GBX
// diagrams||All files|*.*".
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
    // Splits on every '|', so parts alternates a caption and its pattern list; a trailing caption
    // with no list is left out by the i + 1 test below.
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
            // Empty patterns, as from a doubled or trailing ';', are dropped; an empty pattern
            // list yields "caption ()".
            if (p.empty()) continue;
            if (!patterns.empty()) patterns += ' ';
            patterns += DialogPattern(p);
        }
        if (!out.empty()) out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

} // namespace gbx
