// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dT(max) classes of averages: an average belongs to the first class
// (classes are sorted by limit) whose limit is not below its error in X, and is
// drawn in that class's colour when colouring by classes is on. These are the
// commands of the Avg colors window; they keep Settings::DTRangeLimits,
// DTRangeColors and DTRangeShown parallel and sorted, and the ticks of the
// window's list with them: every class keeps its tick through a change of
// another, an edited class keeps its own, and a new class is ticked. Nothing
// here shows a message.
#pragma once

#include "model/plot_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct OverlayControls;
struct Settings;

// The first class whose limit is at least dispDX, or -1 (also for NaN).
int DTClassOf(const std::vector<int>& limits, double dispDX);

// The limit typed into the window: trimmed, a whole number; nothing otherwise.
std::optional<int> ParseClassLimit(std::string_view text);

// The list item of a class: limit + ": " + colour code.
std::string ClassItemText(int limit, TColor color);

// Whether class i is ticked; a class the list has no tick for counts as ticked.
bool ClassTicked(const OverlayControls& overlay, int i);

// Ticks every class (as the window opens).
void TickAllClasses(OverlayControls& overlay, const Settings& settings);

// Adds a class after every class whose limit is not greater; the greys are
// recomputed. Returns the new class's position.
int AddDTClass(Settings& settings, OverlayControls& overlay, int limit, TColor color);

// Gives class index a new limit and colour and moves it where Add would put
// it among the others. Returns its new position, or -1 when index is not a class.
int EditDTClass(Settings& settings, OverlayControls& overlay, int index, int limit, TColor color);

// Removes class index; the greys are recomputed. Returns the position to select
// afterwards (the same, or the last when the last was removed), -1 when no
// class remains or index is not a class.
int DeleteDTClass(Settings& settings, OverlayControls& overlay, int index);

} // namespace gbx
