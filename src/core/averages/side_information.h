// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of a plot file's side information: its line of the folder's
// reference file and its averages, as the information text in PlotInfo shows
// them, and the file's place in the plot-file list. Attaching them to a plot
// just read is a command (commands/attach_side_information.h).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gbx {

struct Intrsx;

// The analyses of a plot file in the reference lines: the part of the first
// line containing "<name up to its first point>:" after that ":" and one more
// character; nothing when no line names the file.
std::optional<std::string> ReferenceOf(const std::vector<std::string>& refLines,
                                       const std::string& fileName);

// ReferenceOf for many files of one set of reference lines: every "<word>:" of
// the lines (each tail of the word before each ":") indexed once, the first
// line winning, so that the lines of a whole folder are found in time
// proportional to the lines and the files. Find answers what ReferenceOf
// answers for the lines the index was made of (a name holding a blank or
// longer than 63 characters, or other lines than those, are searched through).
class ReferenceIndex {
  public:
    ReferenceIndex() = default;
    explicit ReferenceIndex(const std::vector<std::string>& refLines);
    std::optional<std::string> Find(const std::vector<std::string>& refLines,
                                    const std::string& fileName) const;

  private:
    static constexpr std::size_t MaxIndexedKey = 64; // longer names are searched for
    bool indexed_ = true;
    const std::string* data_ = nullptr; // the lines indexed
    std::size_t count_ = 0;
    std::unordered_map<std::string, std::size_t> first_; // "tail:" -> first line holding it
};

// The reference text of a plot file from the reference lines: CR LF, the part of
// the first line containing "<name up to its first point>:" after that ":" and
// one more character, CR LF; or CR LF alone when no line names the file.
std::string ReferenceText(const std::vector<std::string>& refLines, const std::string& fileName);
std::string ReferenceText(const ReferenceIndex& index, const std::vector<std::string>& refLines,
                          const std::string& fileName);

// The averages of a record as the information text shows them: for each kind
// and average a line "<kind>: X=<DispX> msd=<DispDX>; Y=<DispY> msd=<DispDY>;",
// each preceded by CR LF.
std::string AveragesInfoText(const Intrsx& record);

// Index of fileName (without folder) in the plot-file list, without regard to
// case; -1 when absent.
int FindInPlotFileList(const std::vector<std::string>& list, const std::string& fileName);

} // namespace gbx
