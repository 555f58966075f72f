// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Find pop-up as data: one row per mineral of the analyses a plot file
// was computed from (taken from the first row of the table of averages), the
// analyses of each mineral met in the whole table, and the analysis chosen per
// mineral. The table row whose analyses are exactly the chosen ones is found
// here; the pop-up window is a view of this. Texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <vector>

namespace gbx {

struct AveragesTable;

struct FindGrid {
    std::vector<std::string> Minerals;                   // row r: the mineral of word r
    std::vector<std::vector<std::string>> AnalysisLists; // row r: its analyses, in order met
    std::vector<std::string> Chosen;                     // row r: the analysis shown or chosen
    // "<mineral> <number of analyses>", the text of the mineral column.
    std::string RowCaption(std::size_t row) const;
};

// One row per word of the "Analyses" cell of the table's first row; every
// row of the table adds the analysis of its k-th word to list k unless it is
// there or empty (words beyond the minerals are ignored). Nothing is chosen.
FindGrid FillFindGrid(const AveragesTable& table);

// A table row was selected: row k shows the analysis of its k-th word (rows
// beyond its words show none).
void ShowRowAnalyses(FindGrid& grid, const std::string& analyses);

// The first table row whose analyses are exactly the chosen ones, mineral by
// mineral in order (compared case-sensitively, word by word); -1 when none.
int FindChosenRow(const FindGrid& grid, const AveragesTable& table);

} // namespace gbx
