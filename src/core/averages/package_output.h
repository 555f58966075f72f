// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The output files of the package's intersection program: a plot file's own
// .AVG file and the CMP.AVG of a batch. Only some lines matter: markers found
// by substrings, and the data line that follows each "Tot Ints #" marker;
// every other line is skipped, so the surrounding text may be anything.
//
// The parsers here touch no file and no state: they turn bytes into averages
// (the display fields are left for ConvertAverage). Each reads its input
// once, line by line.
#pragma once

#include "averages/averages_data.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gbx {

class NameIndex;

// The classes of the lines that matter, tested in this order.
enum class Marker {
    File,           // contains ".P" and a digit 1-9 right after it
    FileWithFolder, // the same, with a "\" in the line
    End,            // "-Exclusion"
    IRSection,      // "Results ba"
    Section15s,     // "Refining"
    AverageFollows, // "Tot Ints #": the next line is a data line
    Eof,
};

// The class of one line; nothing for a line that is skipped (a ".P" not
// followed by a digit 1-9 skips the line without the other tests).
std::optional<Marker> ClassifyLine(std::string_view line);

// The lines of a package output, one marker at a time.
class MarkerReader {
  public:
    explicit MarkerReader(std::string_view bytes);
    // Skips to the next line that has a class and returns it; Eof at the end.
    Marker Next();
    // The line Next classified last.
    std::string_view Line() const { return line_; }
    // The line after it, taken as it is (a data line); nothing at the end.
    std::optional<std::string_view> TakeLine();

  private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    std::string_view line_;
};

// One data line: columns 9-16 hold Used (0 or not an integer: 1000), then
// four numbers separated by blanks in the order Y, DY, X, DX (all four 0 when
// they cannot be read); the rest of the line is ignored.
tAverage ParseAverageLine(std::string_view line);

// A plot file's .AVG file. The averages start as "All"; "Refining" switches to
// "15s" and "Results ba" to "IR"; reading stops after the first "IR" average,
// at "-Exclusion" and at the end. A "Tot Ints #" on the last line adds
// nothing.
AvgKinds ParseAvgFile(std::string_view bytes);

// One plot file's section of a CMP.AVG.
struct CmpAvgSection {
    int Index = -1;         // the file's position in the plot-file list
    AvgKinds ByKind;        // what the section gave
    bool Discarded = false; // never reached "Refining" or "Results ba", or gave nothing
};

struct CmpAvgContent {
    std::vector<CmpAvgSection> Sections; // in file order; a file may come again
    bool ReadAll = false;                // an "All" average was stored
};

// A CMP.AVG: a plot-file line (the whole line trimmed, or the name part of a
// path) found in list starts a section for that file; a line naming no file
// of the list starts a section whose averages are dropped.
CmpAvgContent ParseCmpAvg(std::string_view bytes, const NameIndex& list);

} // namespace gbx
