// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/averages_table.h"

#include "averages/folder_data.h"
#include "averages/side_information.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>

namespace gbx {

namespace {

void ResetCaptions(AveragesTable& t) {
    // Restores every plain column name, which removes any "< ... >" sort mark.
    for (int c = 0; c < AvgTableColumns; ++c)
        t.Captions[std::size_t(c)] = std::string(AvgColumnNames[std::size_t(c)]);
}

// A cell's place in a sort by value: numbers by value, then text that is
// not a number, then empty cells.
struct NumericKey {
    // Ranks sort first, so every number comes before other text, and all text comes before empty
    // cells.
    int Rank; // 0 number, 1 other text, 2 empty
    double Value;
};

NumericKey NumericKeyOf(const std::string& text) {
    // Text is trimmed before parsing: " 1.5" gives rank 0 with value 1.5, and "n/a" gives rank 1.
    if (text.empty()) return {2, 0};
    const auto v = ParseDouble(TrimView(text));
    return v ? NumericKey{0, *v} : NumericKey{1, 0};
}

} // namespace

std::string AveragesCaption(int kind) {
    // An out-of-range kind is clamped rather than indexing past the names: 5 gives "IR", -1 gives
    // "All".
    return std::string("Averages: ") + AvgKindNames[std::size_t(std::clamp(kind, 0, 2))];
}

void FillAveragesTable(const FolderData& folderData, const std::string& workDir, AveragesTable& t) {
    const FolderData& f = folderData;
    // CurrentKind is clamped to a valid kind, so every row reads the same kind even when the
    // stored value is out of range.
    const std::size_t kind = std::size_t(std::clamp(f.CurrentKind, 0, AvgKindCount - 1));
    t.Folder = workDir;
    t.Rows.clear();
    // One index of the reference lines for all rows, not a search per row.
    const ReferenceIndex references(f.RefLines);
    // Every list entry gets a row; the bounds checks on the slots, the simple averages and the
    // comments leave cells empty when those lists are shorter than the plot-file list.
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        AvgTableRow row;
        row.File = f.PlotFileList[i];
        // Maps a column number to its cell, because column 0 is the caption and has no cell.
        auto cell = [&](int c) -> std::string& { return row.Cells[std::size_t(c - 1)]; };
        const Intrsx* record = i < f.AvgSlots.size() ? f.AvgSlots[i].get() : nullptr;
        if (record && !record->ByKind[kind].empty()) {
            const tAverage& a = record->ByKind[kind].front();
            cell(1) = std::to_string(a.Used);
            cell(2) = FormatNumber(a.DispX, "0.00##");
            cell(3) = FormatNumber(a.DispDX, "0.00##");
            cell(4) = FormatNumber(a.DispY, "0.00##");
            cell(5) = FormatNumber(a.DispDY, "0.00##");
        }
        // A file never computed shows nothing; one with too few curves only
        // the number it has.
        const tSimpleAverage s =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        // nR is shown whenever any field is non-zero, so {Xm 0, Ym 0, Scatter 0, nR 2} shows "2"
        // under nR and leaves Xm, Ym and Scatter empty.
        if (s != tSimpleAverage()) cell(8) = std::to_string(s.nR);
        if (SimpleAverageKnown(s)) {
            cell(6) = FormatNumber(s.Xm, "0.0#");
            cell(7) = FormatNumber(s.Ym, "0.0#");
            cell(9) = FormatNumber(s.Scatter, "0.0#");
        }
        cell(10) = references.Find(f.RefLines, row.File).value_or("-");
        cell(11) = i < f.FileComments.size() ? f.FileComments[i] : std::string();
        t.Rows.push_back(std::move(row));
    }
    // The rows are back in list order, so no caption carries a mark and no column counts as
    // sorted.
    ResetCaptions(t);
    t.SortedColumn = 0;
}

void SortAveragesTable(AveragesTable& t, int c) {
    if (c < 0 || c >= AvgTableColumns) return;
    // The old mark is cleared before the new one is set; sorting the same column again therefore
    // gives "< dX >" rather than "< < dX > >". The clamp keeps a bad SortedColumn from indexing
    // outside the captions.
    const std::size_t sorted = std::size_t(std::clamp(t.SortedColumn, 0, AvgTableColumns - 1));
    t.Captions[sorted] = std::string(AvgColumnNames[sorted]);
    t.Captions[std::size_t(c)] = "< " + t.Captions[std::size_t(c)] + " >";
    auto& rows = t.Rows;
    if (c == ColFile) {
        std::stable_sort(rows.begin(), rows.end(), [](const AvgTableRow& a, const AvgTableRow& b) {
            return LessNoCase(a.File, b.File);
        });
    } else if (c < ColAnalyses) {
        std::stable_sort(rows.begin(), rows.end(), [c](const AvgTableRow& a, const AvgTableRow& b) {
            const NumericKey ka = NumericKeyOf(a.Text(c)), kb = NumericKeyOf(b.Text(c));
            if (ka.Rank != kb.Rank) return ka.Rank < kb.Rank;
            // Numbers compare by value and other text by bytes; two empty cells are equal, so the
            // stable sort keeps their order.
            return ka.Rank == 0 ? ka.Value < kb.Value : ka.Rank == 1 && a.Text(c) < b.Text(c);
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [c](const AvgTableRow& a, const AvgTableRow& b) {
            const std::string& x = a.Text(c);
            const std::string& y = b.Text(c);
            // When either cell is empty, a comes first only if a has text and b is empty; two
            // empty cells count as equal.
            if (x.empty() || y.empty()) return !x.empty() && y.empty();
            return x < y; // std::string compares bytes as unsigned characters
        });
    }
    t.SortedColumn = c;
}

void CheckRowsUpTo(AveragesTable& t, int row, bool checked) {
    // A row outside the table changes nothing; otherwise every row from the first up to and
    // including row is set.
    if (row < 0 || std::size_t(row) >= t.Rows.size()) return;
    for (int r = 0; r <= row; ++r)
        t.Rows[std::size_t(r)].Checked = checked;
}

std::string AveragesTabName(const AveragesTable& t, int kind) {
    std::string suffix;
    for (const std::string& caption : t.Captions)
        if (!caption.empty() && caption[0] == '<')
            suffix = "-" + Trim(std::string_view(caption).substr(1, caption.size() - 2));
    return std::string("AVG_") + AvgKindNames[std::size_t(std::clamp(kind, 0, 2))] + suffix +
           ".TAB";
}

std::string FormatAveragesTab(const AveragesTable& t) {
    std::string bytes;
    for (int c = 0; c < AvgTableColumns; ++c) {
        if (c > 0) bytes += '\t';
        // The header uses the plain column names, so the sort mark in Captions never reaches the
        // file.
        bytes += AvgColumnNames[std::size_t(c)];
    }
    bytes += CrLf;
    for (const AvgTableRow& row : t.Rows) {
        bytes += row.File;
        for (const std::string& cell : row.Cells)
            bytes += '\t' + cell;
        bytes += CrLf;
    }
    return bytes;
}

namespace {
// Whether the table shows the working folder; otherwise the user is told why
// nothing was done.
bool ShowsWorkingFolder(const std::string& workDir, const AveragesTable& t, Ui& ui) {
    // The folder names are compared as exact strings.
    if (t.Folder == workDir) return true;
    ui.message("The table of averages shows the plot files of " + t.Folder +
               ", not of the working folder " + workDir +
               ": nothing was done. Choose Analysis › Table of averages to show the working "
               "folder's table.");
    return false;
}
} // namespace

std::optional<std::string> SaveAveragesTab(const FolderData& folderData, const std::string& workDir,
                                           const AveragesTable& t, Ui& ui) {
    // An empty table is checked first and returns nothing without a message.
    if (t.Rows.empty() || !ShowsWorkingFolder(workDir, t, ui)) return std::nullopt;
    const std::string path = SideFilePath(workDir, AveragesTabName(t, folderData.CurrentKind));
    const WriteResult r = ReplaceFile(path, FormatAveragesTab(t));
    if (!r.Ok()) {
        // The error text and the path are Windows-1252 bytes and are converted before they reach
        // the UI.
        ui.message(Cp1252ToUtf8(r.Error));
        return std::nullopt;
    }
    ui.message(Cp1252ToUtf8(path + " written."));
    return path;
}

bool EditRowComment(FolderData& folderData, const std::string& workDir, AveragesTable& t, int row,
                    Ui& ui) {
    if (row < 0 || std::size_t(row) >= t.Rows.size() || !ShowsWorkingFolder(workDir, t, ui))
        return false;
    AvgTableRow& r = t.Rows[std::size_t(row)];
    // The comments column, 11, is cell 10, because column 0 has no cell.
    std::string& comment = r.Cells[ColComments - 1];
    const auto answer = ui.askText(Cp1252ToUtf8(r.File), "Comment:", Cp1252ToUtf8(comment));
    if (!answer) return false;
    // The answer comes back as UTF-8 and is stored as Windows-1252, like every other text of the
    // table.
    comment = Utf8ToCp1252(*answer);
    // Sorting can move rows away from list order, so the list position is found by file name;
    // FileComments is resized so that index is valid. A name not in the list changes only the row.
    const int i = FindInPlotFileList(folderData.PlotFileList, r.File);
    if (i >= 0) {
        folderData.FileComments.resize(folderData.PlotFileList.size());
        folderData.FileComments[std::size_t(i)] = comment;
    }
    return true;
}

std::vector<AnalysisWord> AnalysisWords(std::string_view text) {
    std::vector<AnalysisWord> words;
    std::string rest(text);
    // The do-while gives one word even for empty text. For example "Qz-A12 Fsp-B3" gives {Qz, A12}
    // and then {Fsp, B3}.
    do {
        AnalysisWord w;
        SplitField(rest, '-', w.Mineral);
        SplitField(rest, ' ', w.Analysis);
        words.push_back(std::move(w));
    } while (!rest.empty());
    return words;
}

} // namespace gbx
