// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's version: four 16-bit numbers (major, minor, release, build),
// their text form "1.4.0.27", and the version this executable was built as.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gbx {

struct VersionNumber {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Release = 0;
    std::uint16_t Build = 0;
    friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
};

// The four numbers in decimal joined by ".".
std::string VersionText(const VersionNumber& v);

// Splits the text at each "."; every part is trimmed and read as a decimal
// number from its leading digits (no digits read as 0, a number beyond 16 bits
// keeps its low 16 bits); parts fill major, minor, release and build in order,
// parts beyond the fourth are ignored and missing ones are 0.
VersionNumber ParseVersion(std::string_view text);

// True when every number of published is less than or equal to the same number
// of installed. The numbers are compared one by one, not as a sequence: 1.4.2.0
// is newer than an installed 1.5.0.0 because its release number is higher.
bool IsCurrent(const VersionNumber& published, const VersionNumber& installed);

// The version of this build (the project version of the build system).
VersionNumber ProgramVersion();

// The caption of the About window's title.
std::string AboutTitle(const VersionNumber& v);

} // namespace gbx
