// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The version file of the update server and what a check makes of it.
//
// The file is plain 8-bit text. Every CR and every LF ends a line, empty lines
// are skipped and a last line without a line end is ignored (it may be cut
// off). The first line whose major number is not 0 is the version line; the
// lines after it are download links ("URL=" caption ";" address; without ";"
// the caption is empty and the rest is the address) or release notes. Lines
// before the version line are not reported.
#pragma once

#include "about/version.h"

#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct DownloadLink {
    std::string Caption; // UTF-8
    std::string Address; // UTF-8
    bool Web = false;    // an http or https address: the only kind that is opened
};

struct VersionFileReport {
    bool HasVersion = false; // a version line was found
    bool Current = false;    // the installed version is not older than the published one
    VersionNumber Published;
    std::vector<std::string> Memo; // the result and the release notes, UTF-8
    std::vector<DownloadLink> Links;
};

// The complete lines of the file (see above), as bytes.
std::vector<std::string_view> VersionFileLines(std::string_view body);

// Reads a version file (Windows-1252 bytes) against the installed version.
VersionFileReport ReadVersionFile(std::string_view body, const VersionNumber& installed,
                                  std::string_view programFileName);

// The name of the version file: the executable's name with its extension
// replaced by ".vrs", in lower case ("GBX_View" gives "gbx_view.vrs").
std::string VersionFileName(std::string_view programFileName);

// The address of the version file below the update server's base address.
std::string VersionFileAddress(std::string_view baseAddress, std::string_view programFileName);

// True for an absolute http or https address with a host; only those are
// opened, anything else (file:, javascript:, a local path) is shown as text.
bool IsWebAddress(std::string_view address);

} // namespace gbx
