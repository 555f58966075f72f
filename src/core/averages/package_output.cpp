// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/package_output.h"

#include "util/files.h"
#include "util/name_index.h"
#include "util/numbers.h"
#include "util/text.h"

#include <limits>

namespace gbx {

// The ".P" test comes first: "X.P1" is a File, while a line with ".P" and no digit after it, such
// as "X.PA Refining", is skipped even though it holds another marker.
std::optional<Marker> ClassifyLine(std::string_view line) {
    if (const std::size_t p = line.find(".P"); p != std::string_view::npos) {
        // The p + 2 < size test keeps the digit check inside the line.
        if (p + 2 < line.size() && line[p + 2] >= '1' && line[p + 2] <= '9')
            return Contains(line, "\\") ? Marker::FileWithFolder : Marker::File;
        return std::nullopt;
    }
    if (Contains(line, "-Exclusion")) return Marker::End;
    if (Contains(line, "Results ba")) return Marker::IRSection;
    if (Contains(line, "Refining")) return Marker::Section15s;
    if (Contains(line, "Tot Ints #")) return Marker::AverageFollows;
    return std::nullopt;
}

// lines_ holds views into bytes, so the bytes must outlive the reader.
MarkerReader::MarkerReader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

Marker MarkerReader::Next() {
    while (next_ < lines_.size()) {
        line_ = lines_[next_++];
        if (const auto m = ClassifyLine(line_)) return *m;
    }
    // After Eof, Line() is empty.
    line_ = {};
    return Marker::Eof;
}

// The taken line is never classified, and Next resumes after it.
std::optional<std::string_view> MarkerReader::TakeLine() {
    if (next_ >= lines_.size()) return std::nullopt;
    return lines_[next_++];
}

tAverage ParseAverageLine(std::string_view line) {
    tAverage a;
    // The zero-based offset 8, length 8 gives columns 9-16. A value of 0, below 0 or above 65535
    // gives 1000.
    const std::string_view usedField = line.size() > 8 ? line.substr(8, 8) : std::string_view();
    const auto used = ParseInt(TrimView(usedField));
    a.Used = used && *used > 0 && *used <= std::numeric_limits<std::uint16_t>::max()
                 ? std::uint16_t(*used)
                 : 1000;

    // The four numbers are read from column 17 on, each up to the next blank.
    std::string_view rest = line.size() > 16 ? line.substr(16) : std::string_view();
    double v[4];
    for (double& x : v) {
        rest = TrimLeftView(rest);
        std::size_t n = 0;
        while (n < rest.size() && !IsBlank(rest[n]))
            ++n;
        const auto number = ParseDouble(rest.substr(0, n));
        // Numbers already read into v are dropped, but Used keeps the value set above.
        if (!number) return a; // X, Y, DX and DY stay 0
        x = *number;
        rest.remove_prefix(n);
    }
    a.Y = v[0], a.DY = v[1], a.X = v[2], a.DX = v[3];
    return a;
}

AvgKinds ParseAvgFile(std::string_view bytes) {
    AvgKinds kinds;
    MarkerReader reader(bytes);
    // Indexes into kinds: 0 "All", 1 "15s", 2 "IR".
    int kind = 0;
    for (;;) {
        switch (reader.Next()) {
        case Marker::AverageFollows: {
            // A marker on the last line has no data line, so the result is returned as it stands.
            const auto line = reader.TakeLine();
            if (!line) return kinds;
            kinds[std::size_t(kind)].push_back(ParseAverageLine(*line));
            if (kind == 2) return kinds; // the first "IR" average ends the file
            break;
        }
        case Marker::Section15s:
            kind = 1;
            break;
        case Marker::IRSection:
            kind = 2;
            break;
        case Marker::End:
        case Marker::Eof:
            return kinds;
        // File lines carry nothing in an .AVG file.
        case Marker::File:
        case Marker::FileWithFolder:
            break;
        }
    }
}

namespace {
bool NoAverages(const AvgKinds& k) {
    return k[0].empty() && k[1].empty() && k[2].empty();
}
} // namespace

CmpAvgContent ParseCmpAvg(std::string_view bytes, const NameIndex& list) {
    CmpAvgContent c;
    MarkerReader reader(bytes);
    // 0 outside a section, 1 "All", 2 "15s", 3 "IR".
    int state = 0;
    // The section of a file of the list being read; none after a line naming
    // another file, so that its averages never land in the previous file's.
    CmpAvgSection* current = nullptr;
    // current points into c.Sections, so it is reset here before every push_back that could move
    // the vector.
    auto close = [&](bool discard) {
        if (current && (discard || NoAverages(current->ByKind))) current->Discarded = true;
        current = nullptr;
    };
    for (;;) {
        const Marker m = reader.Next();
        switch (m) {
        case Marker::AverageFollows: {
            // Outside a section the data line is not taken, so Next goes on to classify it like
            // any other line.
            if (state < 1) break;
            const auto line = reader.TakeLine();
            if (!line) break;
            // After a file line naming an unlisted file, "Refining" or "Results ba" still set a
            // state, but current is null, so the data line is taken and dropped.
            if (!current) break;
            current->ByKind[std::size_t(state - 1)].push_back(ParseAverageLine(*line));
            // Only an "All" average sets ReadAll.
            if (state == 1) c.ReadAll = true;
            break;
        }
        case Marker::Section15s:
            state = 2;
            break;
        case Marker::IRSection:
            state = 3;
            break;
        case Marker::End:
            // current stays set here: a later "Refining" or "Results ba" before the next file line
            // adds to the same section.
            state = 0;
            break;
        case Marker::File:
        case Marker::FileWithFolder: {
            // A section that never reached its refinement part is dropped.
            close(state == 1);
            std::string_view name = TrimView(reader.Line());
            const std::string part =
                m == Marker::FileWithFolder ? LastComponent(name) : std::string(name);
            const int index = list.Find(part);
            if (index >= 0) {
                c.Sections.push_back({index, {}, false});
                current = &c.Sections.back();
                state = 1;
            } else {
                // State 0 leaves the "All" averages of an unlisted file unstored.
                state = 0;
            }
            break;
        }
        case Marker::Eof:
            // At the end, a section still in its "All" part is kept when it gave averages, unlike
            // at a following file line.
            close(false);
            return c;
        }
    }
}

} // namespace gbx
