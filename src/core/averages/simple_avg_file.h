// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Simple.AVG: the simple averages of the working folder's plot files, one line
// per file: name, Xm, Ym, nR, Scatter separated by tabs (Xm, Ym and Scatter
// as "0.0#", nR an integer). Older files carry an extra fourth field: a line
// with six fields takes nR from the fifth and Scatter from the sixth. The
// writer of the same layout belongs beside the reader here.
#pragma once

#include <string>
#include <string_view>

namespace gbx {

struct FolderData;
class FolderIndex;
class Ui;

inline constexpr std::string_view SimpleAvgFileName = "Simple.AVG";

// Sets the entries of SimpleAverages named by the lines; lines of files not in
// the list and empty lines are skipped; numbers that cannot be read count as 0.
void ApplySimpleAvg(std::string_view bytes, FolderData& folder);

// Reads the working folder's Simple.AVG (found whatever its case) into
// SimpleAverages; false when there is no file.
bool ReadSimpleAvg(FolderData& folderData, const std::string& workDir,
                   const FolderIndex* folder = nullptr);

// The file for the folder's SimpleAverages: one line per entry of the
// plot-file list, CR LF line ends.
std::string FormatSimpleAvg(const FolderData& folder);

// Rewrites the working folder's Simple.AVG (atomically, under the name it has
// whatever its case). On failure the old file stays whole, a message says so
// and the result is false.
bool WriteSimpleAvg(const FolderData& folderData, const std::string& workDir, Ui& ui);

} // namespace gbx
