// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of averages as data: one row per plot file of the working folder
// with one kind of average of its intersections, its simple average, its
// analyses and its comment, as the Averages window shows it. The window is a
// view of this; sorting, ticks and the TAB file work here. Texts are
// Windows-1252 bytes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct FolderData;
class Ui;

constexpr int AvgTableColumns = 12;
// Column names in order; column 0 is the row caption (the file name).
inline constexpr std::array<std::string_view, AvgTableColumns> AvgColumnNames = {
    "File", "Used", "X", "dX", "Y", "dY", "Xm", "Ym", "nR", "Scatter", "Analyses", "Comments"};
enum AvgColumn {
    ColFile = 0,
    ColUsed = 1,
    ColScatter = 9,
    ColAnalyses = 10,
    ColComments = 11,
};

struct AvgTableRow {
    std::string File;                                   // the caption
    std::array<std::string, AvgTableColumns - 1> Cells; // columns 1 .. 11
    bool Checked = false;
    // The text of column c (0 the caption).
    const std::string& Text(int c) const { return c == 0 ? File : Cells[std::size_t(c - 1)]; }
};

struct AveragesTable {
    std::string Folder;                                // the working folder it was filled for
    std::vector<AvgTableRow> Rows;                     // in the order shown
    std::array<std::string, AvgTableColumns> Captions; // the "< ... >" mark on the sorted one
    int SortedColumn = 0;
};

// "Averages: " + the kind's name.
std::string AveragesCaption(int kind);

// The rows of every file of the plot-file list with kind CurrentKind, the
// column captions without a mark, SortedColumn 0, Folder the working folder.
void FillAveragesTable(const FolderData& folderData, const std::string& workDir,
                       AveragesTable& table);

// Sorts ascending by column c (0..11; others are ignored) and marks its
// caption "< name >". Numbers compare by value, the analyses and comments by
// their bytes, the file names without regard to case; an empty cell comes
// after every other. Rows of equal keys keep their order.
void SortAveragesTable(AveragesTable& table, int column);

// Ticks or unticks rows 0 .. row (all rows when row is the last); nothing
// when row is not a row.
void CheckRowsUpTo(AveragesTable& table, int row, bool checked);

// "AVG_" + kind name + ("-" + the sorted column's name, when one is marked) + ".TAB".
std::string AveragesTabName(const AveragesTable& table, int kind);

// The TAB file: the column names, then each row as shown (caption, then each
// cell), tab-separated, CR LF line ends; ticks are not written.
std::string FormatAveragesTab(const AveragesTable& table);

// "Save TAB-file": the file into the working folder (atomically, replacing
// one of the same name whatever its case) and the message "<path> written.";
// nothing without rows. Returns the path written; on failure a message and
// nothing. A table filled for another folder is refused with a message: its
// rows are not the working folder's.
std::optional<std::string> SaveAveragesTab(const FolderData& folderData, const std::string& workDir,
                                           const AveragesTable& table, Ui& ui);

// Edits the comment of a row in an input box titled with its file name; a
// cancelled box changes nothing. The new comment goes into the row and into
// FileComments (written to Comments.dat when the folder changes or the
// program ends). Returns whether the comment was set. A table filled for
// another folder is refused with a message: the comment would go astray.
bool EditRowComment(FolderData& folderData, const std::string& workDir, AveragesTable& table,
                    int row, Ui& ui);

// The words of an "Analyses" text, each mineral "-" analysis: the text before
// the next "-" is the mineral, the text before the following blank its
// analysis, until the text is used up.
struct AnalysisWord {
    std::string Mineral, Analysis;
    bool operator==(const AnalysisWord&) const = default;
};
std::vector<AnalysisWord> AnalysisWords(std::string_view text);

} // namespace gbx
