// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the package's output into the averages slots of the working folder:
// a plot file's own .AVG file and the CMP.AVG of a batch. Names are found in
// the folder whatever their case (files made under DOS have upper-case names).
#pragma once

#include <string_view>

namespace gbx {

struct PlotModel;
struct Settings;
struct FolderData;
struct Intrsx;
class FolderIndex;
class Ui;

inline constexpr std::string_view CmpAvgFileName = "CMP.AVG";

// The record of slot index, made when the slot is empty (FileName = the list
// entry, Axes "TT") or with its averages emptied when it holds one.
Intrsx& OpenAvgSlot(FolderData& folder, int index);

// Reads the .AVG file of entry fileIndex of the plot-file list: beside the
// working folder's file when plotIndex is -1, else beside loaded plot
// plotIndex. A file that cannot be opened changes nothing; otherwise the slot
// gets the file's averages, or is emptied when the file holds none. Returns
// whether the slot holds a record afterwards. folder, when given, is a
// listing of the working folder to resolve the name in.
bool ReadAvgFile(FolderData& folderData, const PlotModel& model, const Settings& settings, Ui& ui,
                 int plotIndex, int fileIndex, const FolderIndex* folder = nullptr);

// Reads the working folder's CMP.AVG into the slots, then every listed file's
// own .AVG over it; writes Averages.dat when any slot holds averages or the
// batch gave an "All" average (unless the folder's CacheAverages is off);
// rebuilds AvgOrder.
void ReadCmpAvg(FolderData& folderData, const PlotModel& model, const Settings& settings, Ui& ui,
                const FolderIndex* folder = nullptr);

} // namespace gbx
