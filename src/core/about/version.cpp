// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/version.h"

#include "about/build_info.h"
#include "util/text.h"

#include <cctype>

namespace gbx {

std::string VersionText(const VersionNumber& v) {
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." +
           std::to_string(v.Release) + "." + std::to_string(v.Build);
}

namespace {

// Reading stops at the first non-digit after trimming. " 27b" gives 27 and "x" gives 0.
std::uint16_t LeadingNumber(std::string_view part) {
    part = TrimView(part);
    std::uint32_t value = 0;
    for (char c : part) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Masking at each step keeps the value mod 65536, so "70000" gives 4464.
        value = (value * 10 + std::uint32_t(c - '0')) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(value);
}

} // namespace

VersionNumber ParseVersion(std::string_view text) {
    std::uint16_t numbers[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const std::size_t dot = text.find('.');
        numbers[i] = LeadingNumber(text.substr(0, dot));
        // The final part has no dot, so no prefix is removed after it.
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

bool IsCurrent(const VersionNumber& published, const VersionNumber& installed) {
    return published.Major <= installed.Major && published.Minor <= installed.Minor &&
           published.Release <= installed.Release && published.Build <= installed.Build;
}

VersionNumber ProgramVersion() {
    return ParseVersion(build_info::Version);
}

std::string AboutTitle(const VersionNumber& v) {
    return "GBX Viewer v." + VersionText(v);
}

} // namespace gbx
