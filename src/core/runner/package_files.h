// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files the program writes for the package and the command that starts
// it: the control file PTAXCON.FIG, the batch file BATCH.DAT, the run script
// INTRSX.BAT, the answer file ZORIRIR.ASK, the DOSBox argument list, and the
// limits of the DOS programs (path lengths, 8.3 names).
//
// Every file is rewritten through a temporary file and a rename, so an
// interruption never leaves a package file half written. Functions that can
// fail tell the user through ui and return false; nothing has changed then.
#pragma once

#include "runner/process_runner.h"

#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct AppState;
class Ui;

inline constexpr std::string_view ControlFileName = "PTAXCON.FIG";
inline constexpr std::string_view BatchFileName = "BATCH.DAT";
inline constexpr std::string_view RunScriptName = "INTRSX.BAT";
inline constexpr std::string_view AnswerFileName = "ZORIRIR.ASK";
inline constexpr std::string_view BatchListName = "CMP.DAT";
inline constexpr std::size_t MaxBatchJobs = 256;

// The lines, each followed by CR LF, as the package's text files are written.
std::string CrLfLines(const std::vector<std::string>& lines);

// The file name of folder as it exists there whatever its case, or the name as
// given when there is none: DOS names are upper-case, the host's may not be.
std::string PackagePath(const std::string& folder, std::string_view name);

// The package folder and the working folder as the package sees them: the
// drives that DOSBox mounts ("C:", "D:"), or the folders themselves.
std::string PackagePrefix(const AppState& state);
std::string WorkPrefix(const AppState& state);

// Whether the package folder (packageToo) and the working folder (workToo) are
// shorter than the PathLength setting; otherwise the message names which one.
bool CheckPathLengths(const AppState& state, Ui& ui, bool packageToo, bool workToo);

// Rewrites line 6 of PTAXCON.FIG with the database in use and its solution,
// keeping the package's own value between them (kept in PtaxconField2).
bool UpdateControlFile(AppState& state, Ui& ui);

// Whether BATCH.DAT exists and holds 1 to 256 lines.
bool CheckBatchFile(const AppState& state, Ui& ui);

// Rewrites every line of BATCH.DAT: the working folder (before a DOSBox run the
// drive DOSBox mounts, afterRun always the real folder), RESTART.RES, the
// database and the control-file value with their "*" marks kept, CMP.DAT.
bool UpdateBatchFile(AppState& state, Ui& ui, bool afterRun);

// INTRSX.BAT for a single or a batch run; false when it cannot be written.
bool WriteRunScript(const AppState& state, bool batch);

// ZORIRIR.ASK: the answers for loaded plot plotIndex with its composition
// name, or three empty lines for a batch run (plotIndex -1).
bool WriteAnswerFile(const AppState& state, int plotIndex, const std::string& composition);

// Whether a DOS program can open a file of this name: 1 to 8 characters, an
// optional extension of at most 3, and no character that DOS refuses.
bool IsDosFileName(std::string_view name);

// The folder cannot be mounted by DOSBox when its name holds a double quote
// (the mount command quotes it). False after a message naming it.
bool CheckMountableFolder(const std::string& folder, Ui& ui);

// The command that runs INTRSX.BAT inside DOSBox: C: is the package folder,
// D: the working folder; without a display, SDL's dummy video driver.
ChildCommand PackageCommandLine(const AppState& state);

} // namespace gbx
