// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositions/find_grid.h"

#include "averages/averages_table.h"

#include <algorithm>

namespace gbx {

// Example: mineral GRT with three distinct analyses in its list gives "GRT 3". row must be below
// Minerals.size().
std::string FindGrid::RowCaption(std::size_t row) const {
    return Minerals[row] + " " + std::to_string(AnalysisLists[row].size());
}

// An empty table gives an empty grid. Extra words in a row beyond the first row's minerals are
// skipped. A row with fewer words adds nothing to the later lists. The linear search keeps each
// list free of duplicates, in the order first met.
FindGrid FillFindGrid(const AveragesTable& table) {
    FindGrid g;
    if (table.Rows.empty()) return g;
    for (const AnalysisWord& w : AnalysisWords(table.Rows.front().Text(ColAnalyses)))
        g.Minerals.push_back(w.Mineral);
    g.AnalysisLists.resize(g.Minerals.size());
    g.Chosen.resize(g.Minerals.size());
    for (const AvgTableRow& row : table.Rows) {
        const auto words = AnalysisWords(row.Text(ColAnalyses));
        for (std::size_t k = 0; k < words.size() && k < g.Minerals.size(); ++k) {
            auto& list = g.AnalysisLists[k];
            // A row without references ("-") has no analysis to offer.
            if (words[k].Analysis.empty()) continue;
            if (std::find(list.begin(), list.end(), words[k].Analysis) == list.end())
                list.push_back(words[k].Analysis);
        }
    }
    return g;
}

void ShowRowAnalyses(FindGrid& g, const std::string& analyses) {
    const auto words = AnalysisWords(analyses);
    // Rows beyond the given words are cleared, and words beyond the rows are ignored.
    for (std::size_t k = 0; k < g.Chosen.size(); ++k)
        g.Chosen[k] = k < words.size() ? words[k].Analysis : std::string();
}

int FindChosenRow(const FindGrid& g, const AveragesTable& table) {
    std::vector<AnalysisWord> wanted;
    for (std::size_t k = 0; k < g.Minerals.size(); ++k)
        wanted.push_back({g.Minerals[k], g.Chosen[k]});
    for (std::size_t r = 0; r < table.Rows.size(); ++r)
        if (AnalysisWords(table.Rows[r].Text(ColAnalyses)) == wanted) return int(r);
    return -1;
}

} // namespace gbx
