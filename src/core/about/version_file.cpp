// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/version_file.h"

#include "util/text.h"

#include <cctype>

namespace gbx {

// Both CR and LF end a line, and empty lines are skipped. "1.5\r\n\r\nA" gives only "1.5": "A" has
// no line end after it.
std::vector<std::string_view> VersionFileLines(std::string_view body) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r' && body[i] != '\n') continue;
        if (i > start) lines.push_back(body.substr(start, i - start));
        start = i + 1;
    }
    // What follows the last line end may be a line the server cut off: ignored.
    return lines;
}

namespace {

constexpr std::string_view LinkPrefix = "URL=";

DownloadLink ReadLink(std::string_view rest) {
    DownloadLink link;
    const std::size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
        link.Caption = Cp1252ToUtf8(rest.substr(0, semicolon));
        rest.remove_prefix(semicolon + 1);
    }
    link.Address = Cp1252ToUtf8(TrimView(rest));
    link.Web = IsWebAddress(link.Address);
    return link;
}

} // namespace

VersionFileReport ReadVersionFile(std::string_view body, const VersionNumber& installed,
                                  std::string_view programFileName) {
    VersionFileReport report;
    const std::string program(programFileName);
    for (std::string_view line : VersionFileLines(body)) {
        if (!report.HasVersion) {
            const VersionNumber published = ParseVersion(line);
            // Lines before the version line (major 0) are not versions at all.
            if (published.Major == 0) continue;
            report.HasVersion = true;
            report.Published = published;
            report.Current = IsCurrent(published, installed);
            if (report.Current) {
                report.Memo.push_back("Your version of " + program + " (" + VersionText(installed) +
                                      ") is actual");
            } else {
                report.Memo.push_back("New version of " + program +
                                      " released: " + Cp1252ToUtf8(line));
                report.Memo.push_back("Your version is " + VersionText(installed));
            }
            // An empty Memo line separates the version lines from the text that follows.
            report.Memo.emplace_back();
        } else if (line.substr(0, LinkPrefix.size()) == LinkPrefix) {
            // Only lines after the version line can be links; one starting with lowercase "url="
            // is kept as text.
            report.Links.push_back(ReadLink(line.substr(LinkPrefix.size())));
        } else {
            report.Memo.push_back(Cp1252ToUtf8(line));
        }
    }
    return report;
}

std::string VersionFileName(std::string_view programFileName) {
    // Everything after the last dot is dropped, and the whole name when it has no dot. "A.b.EXE"
    // gives "a.b.vrs".
    std::string name(programFileName.substr(0, programFileName.rfind('.')));
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name + ".vrs";
}

std::string VersionFileAddress(std::string_view baseAddress, std::string_view programFileName) {
    std::string base(TrimView(baseAddress));
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/sites/default/files/versions/" + VersionFileName(programFileName);
}

bool IsWebAddress(std::string_view address) {
    address = TrimView(address);
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size() &&
            EqualsNoCase(address.substr(0, scheme.size()), scheme))
            rest = address.substr(scheme.size());
    }
    // A host must follow the scheme, and no blank or control byte may hide in the address.
    if (rest.empty() || rest.front() == '/') return false;
    // The whole trimmed address is searched, scheme included.
    for (char c : address)
        if (IsBlank(c)) return false;
    return true;
}

} // namespace gbx
