// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of the axes of a plot file, as the averages record keeps them in
// Intrsx::Axes: "A" for a decimal logarithm of an activity, "P" for a pressure
// in bar, "T" for anything shown as it is.
#pragma once

#include <string>
#include <string_view>

namespace gbx {

class Ui;

// "A" when the title contains "Log", else "P" when it contains "(bar", else "T".
char AxisKindOfTitle(std::string_view title);

// The kinds of X and Y from the first two lines (the axis titles) of the plot
// file at plotPath; "TT" and a message when the file cannot be opened. Reads
// only the start of the file, as far as the two titles go, however long.
std::string ReadAxisKinds(const std::string& plotPath, Ui& ui);

} // namespace gbx
