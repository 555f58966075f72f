// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The replacement file GBX_View.rpl: three tables of names, read once at
// start-up, that rename phase names of composition files (table 1), phase
// names in the labels of plot-file curves (table 2) and variable names of
// composition files (table 3).
//
// A line is "<table digit><from>=<to>"; every blank anywhere in it is
// ignored. Lines without "=", with "=" in the first two places, or whose
// first character is not 1, 2 or 3 are skipped silently, and so is a line
// with nothing after "=": a name must not be replaced by an empty one.
#pragma once

#include <string>
#include <string_view>

namespace gbx {

struct PlotModel;

inline constexpr std::string_view ReplaceFileName = "GBX_View.rpl";

// Appends the pairs of the file's lines to model.ReplaceTables, each name cut
// to an abbreviation of 6 characters.
void ParseReplaceFile(std::string_view bytes, PlotModel& model);

// ParseReplaceFile on the file at path; false (tables untouched) when it
// cannot be read.
bool ReadReplaceFile(const std::string& path, PlotModel& model);

} // namespace gbx
