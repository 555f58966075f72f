// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command-line modes share once their arguments are checked: the
// settings read, never written, from the folder of "--config-dir", the
// plot-file types of "--types", and a working folder loaded as the program
// loads it when it opens a file there.
#pragma once

#include <string>

namespace gbx {

struct AppState;
struct ModeArgs;
struct Settings;
class Ui;

// Reads GBX_View.ini and GBX_View.rpl of the --config-dir of args into state
// (read only; a missing file leaves the defaults); without --config-dir the
// defaults stay as they are.
void LoadCliSettings(AppState& state, const ModeArgs& args, Ui& ui);

// When the settings check no plot-file type, the types of the package's plot
// files, P1 and P2, checked: a headless mode then finds a folder's files and
// their averages without a settings file.
void UseDefaultPlotTypes(Settings& s);

// The plot-file types of a folder mode: those of --types, all checked, else
// the settings' as UseDefaultPlotTypes leaves them.
void ApplyCliTypes(Settings& s, const ModeArgs& args);

// What a mode over a working folder does first: reads the settings of
// --config-dir, takes the types of --types (ApplyCliTypes) and loads its
// FOLDER (its first operand) with its plot-file list and side files, as the
// program does when it opens a file there.
void OpenCliFolder(AppState& state, Ui& ui, const ModeArgs& args);

} // namespace gbx
