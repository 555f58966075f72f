// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file GBX_View.ini: reading it at start-up, writing it at exit,
// and the folder it lives in.
//
// The file is plain 8-bit text of "Key=Value" lines with no sections and no
// comments; keys are compared without regard to case and may come in any
// order. Every problem with a line is reported through Ui, in the program's
// own words, and reading goes on with the next line; a missing file is no
// error. The writer produces CR LF lines in a fixed order and replaces the
// file atomically. Nothing here opens a window or knows about one: the
// settings that live in window controls while the program runs (the plot-file
// type checks and ForceDB, ColoredAvg, WtSmpAvg, AvgSize, AvgOut, SmpAvgSize,
// SmpAvgOut, AvgBW) are written from Settings, so the windows must store
// them back there before the file is written.
//
// Choices made where the format leaves room:
//  - A number is invalid when it is empty or anything (a trailing blank
//    included) follows its digits; the setting then takes the value of the
//    digits before the first bad character (0 when there are none), as the
//    old files expect. A number outside 32 bits is reported and leaves the
//    setting unchanged.
//  - A bool whose value is empty is reported like any other bad value and
//    leaves the setting unchanged.
//  - A 21st Extension line and a 26th Cfc line of one phase are reported and
//    ignored: the tables hold 20 plot-file types and 25 variables a phase.
//  - An empty Extension value is reported as a bad value and ignored.
//  - A type read without a check state keeps the case written ("p1"); the
//    writer adds its state ("p1 Yes"), so the next start reads it in upper
//    case. Every other value reads back as written.
//  - An Extension whose check state is bad is reported and kept checked; a Cfc
//    variable whose check state is bad or missing is reported and kept
//    unchecked.
//  - A line may be of any length; its first "=" separates key and value
//    wherever it stands.
//  - Colours are written as the signed 32-bit number they are read as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gbx {

struct Settings;
class Ui;

inline constexpr std::string_view SettingsFileName = "GBX_View.ini";

// Applies the lines of a settings file to s over the defaults it holds, then
// computes the greys of the dT(max) classes and runs NormalizeSettings.
void ParseSettings(std::string_view bytes, Settings& s, Ui& ui);

// ParseSettings on the file at path; a file that cannot be read counts as
// empty (the defaults stay and NormalizeSettings still runs). A file that is
// there but refused (not a regular file, over SettingsFileLimit) is reported
// and makes it return false; WriteSettings then leaves it alone.
bool ReadSettings(const std::string& path, Settings& s, Ui& ui);

// The whole file as the writer lays it out: CR LF lines, fixed order.
std::string FormatSettings(const Settings& s);

// Writes FormatSettings(s) to path atomically. Nothing on success, else the
// system's error text for the caller to show; the old file is then untouched.
std::optional<std::string> WriteSettings(const std::string& path, const Settings& s);

// The folder of the settings file: overrideDir when it is not empty (created
// when missing); else exeDir when that folder is writable; else
// $XDG_CONFIG_HOME/GBX_View or, without that variable, ~/.config/GBX_View,
// created when missing.
std::string SettingsFolder(const std::string& exeDir, const std::string& overrideDir);

} // namespace gbx
