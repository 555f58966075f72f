// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Averages.dat: the working folder's cache of the averages of all its plot
// files, so that the package's output need not be read again. Text of CR LF
// lines; per record an empty line, "File=" name, "Axes=" kinds, then one line
// per average: kind name "=" Used, X, DX, Y, DY separated by blanks, the
// numbers as "0.00##". Records are found again by file name (without regard
// to case); lines without "=" and unknown keys are skipped.
#pragma once

#include <string>
#include <string_view>

namespace gbx {

struct PlotModel;
struct FolderData;
struct Settings;
class FolderIndex;
class Ui;

inline constexpr std::string_view AveragesDatName = "Averages.dat";

// Applies the records of an Averages.dat to the slots: a record of a file not
// in the list is skipped up to the next "File" line; numbers that cannot be
// read count as 0; an axis kind other than "P" or "A" is kept as "T"; each
// record's display fields are computed at its end, and a record left without
// averages is freed.
void ApplyAveragesDat(std::string_view bytes, FolderData& folder, const Settings& s);

// The whole file for the slots, in list order; empty when no slot holds a
// record.
std::string FormatAveragesDat(const FolderData& folder);

// Reads the working folder's Averages.dat (found whatever its case); a listed
// file that no record names gets the averages of its own .AVG file, and the
// cache is then rewritten (unless the folder's CacheAverages is off).
// Rebuilds AvgOrder. False when there is no file.
bool ReadAveragesDat(FolderData& folderData, const PlotModel& model, const Settings& settings,
                     Ui& ui, const FolderIndex* folder = nullptr);

// Rewrites Averages.dat atomically (an existing file keeps its name, a new one
// is made as "Averages.dat"), or deletes it when no slot holds a record. On
// failure the old file stays whole and the user is told; returns false.
bool WriteAveragesDat(const FolderData& folderData, const std::string& workDir, Ui& ui);

} // namespace gbx
