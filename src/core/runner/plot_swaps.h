// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plot files swapped for copies without hidden curves while the package runs,
// and put back afterwards.
//
// At every moment each plot file is whole on disk under its own name (the
// original or its reduced copy) and, while a reduced copy is in place, the
// original is kept under a second name: temp.p1 in a single run, the plot
// file's .BAK in a batch run. The original is linked (or copied) to that name
// first, the reduced copy then replaces the plot file by a rename, and the
// restore renames the original back over it. So a run ended at any point, even
// by a power cut, loses nothing, and the next run finds the second names and
// says so before it changes anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct AppState;
struct tPlot;
class Ui;

inline constexpr std::string_view SingleRunOriginal = "temp.p1";
// The second name of the CMP.AVG of the previous batch while a batch runs.
inline constexpr std::string_view PreviousBatchOutputName = "CMP.AVG.previous";

// The composition name of entry fileIndex of the plot-file list as the Files
// axis of the compositions chart shows it: empty when the plot file names
// none, "???" when that file could not be read.
std::string CompositionNameOf(const AppState& state, int fileIndex);
// Neither empty nor "???": the file can take part in a run.
bool IsUsableComposition(const std::string& name);

// The backup name of a plot file: its extension replaced by ".BAK".
std::string BackupName(const std::string& plotFileName);

// What an interrupted earlier run left in the working folder: temp.p1, the
// .BAK files of the plot files that can take part in a run, and the previous
// batch output under its second name. Shown in one message; false when
// something was found.
bool CheckNoLeftovers(const AppState& state, Ui& ui);

// The lines of a plot file that a single run hands to the package: the lines
// before the first curve's header, then the lines of every visible curve (a
// line belongs to the last curve whose header is not below it). Bytes and line
// ends are kept as they are.
std::string ReduceByLineNo(std::string_view bytes, const tPlot& plot);

// Makes a link (or, where the folder cannot hold links, a copy) of source
// under the new name target; never replaces an existing target.
bool KeepOriginalAs(const std::string& source, const std::string& target, std::string& error);

// Writes bytes as the new content of path through a temporary file and a
// rename. The entry itself is replaced, whatever it is (a link, a read-only
// file): the original stays under its second name and is renamed back.
bool ReplaceWith(const std::string& path, std::string_view bytes, std::string& error);

// Renames the kept original back over the plot file.
bool PutBack(const std::string& original, const std::string& plotPath, std::string& error);

} // namespace gbx
