// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/dt_classes.h"

#include "config/colors.h"
#include "config/overlay_controls.h"
#include "config/settings.h"
#include "util/numbers.h"
#include "util/text.h"

#include <algorithm>
#include <limits>

namespace gbx {

namespace {

// The three parallel arrays brought to one length, so that a settings file with
// a short colour list can never make an index run past an end.
void Align(Settings& s) {
    const std::size_t n = s.DTRangeLimits.size();
    s.DTRangeColors.resize(n);
    s.DTRangeShown.resize(n, false);
}

// Position among the classes for a new limit: before the first greater one.
std::size_t InsertionPoint(const std::vector<int>& limits, int limit) {
    std::size_t i = 0;
    while (i < limits.size() && limits[i] <= limit)
        ++i;
    return i;
}

int Insert(Settings& s, int limit, TColor color) {
    const std::size_t i = InsertionPoint(s.DTRangeLimits, limit);
    s.DTRangeLimits.insert(s.DTRangeLimits.begin() + std::ptrdiff_t(i), limit);
    s.DTRangeColors.insert(s.DTRangeColors.begin() + std::ptrdiff_t(i), tDTRangeColor{color, 0});
    s.DTRangeShown.insert(s.DTRangeShown.begin() + std::ptrdiff_t(i), false);
    return int(i);
}

// The ticks brought to the classes' number: a class without one counts as
// ticked (ClassTicked), so it gets a tick.
void AlignTicks(OverlayControls& overlay, const Settings& s) {
    overlay.ClassChecked.resize(s.DTRangeLimits.size(), true);
}

void Remove(Settings& s, std::size_t i) {
    s.DTRangeLimits.erase(s.DTRangeLimits.begin() + std::ptrdiff_t(i));
    s.DTRangeColors.erase(s.DTRangeColors.begin() + std::ptrdiff_t(i));
    s.DTRangeShown.erase(s.DTRangeShown.begin() + std::ptrdiff_t(i));
}

} // namespace

int DTClassOf(const std::vector<int>& limits, double dispDX) {
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (double(limits[i]) >= dispDX) return int(i);
    return -1;
}

std::optional<int> ParseClassLimit(std::string_view text) {
    const auto v = ParseInt(TrimView(text));
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*v);
}

std::string ClassItemText(int limit, TColor color) {
    return std::to_string(limit) + ": " + ColorCode(color);
}

bool ClassTicked(const OverlayControls& overlay, int i) {
    const auto& ticks = overlay.ClassChecked;
    return i < 0 || std::size_t(i) >= ticks.size() || ticks[std::size_t(i)];
}

void TickAllClasses(OverlayControls& overlay, const Settings& settings) {
    overlay.ClassChecked.assign(settings.DTRangeLimits.size(), true);
}

int AddDTClass(Settings& s, OverlayControls& overlay, int limit, TColor color) {
    Align(s);
    AlignTicks(overlay, s);
    const int i = Insert(s, limit, color);
    overlay.ClassChecked.insert(overlay.ClassChecked.begin() + i, true);
    SetDTRangeGrays(s);
    return i;
}

int EditDTClass(Settings& s, OverlayControls& overlay, int index, int limit, TColor color) {
    Align(s);
    if (index < 0 || std::size_t(index) >= s.DTRangeLimits.size()) return -1;
    AlignTicks(overlay, s);
    // The class keeps its own tick as it moves.
    const bool ticked = overlay.ClassChecked[std::size_t(index)];
    overlay.ClassChecked.erase(overlay.ClassChecked.begin() + index);
    Remove(s, std::size_t(index));
    const int i = Insert(s, limit, color);
    overlay.ClassChecked.insert(overlay.ClassChecked.begin() + i, ticked);
    SetDTRangeGrays(s); // the greys belong to positions: the moved class takes its new one
    return i;
}

int DeleteDTClass(Settings& s, OverlayControls& overlay, int index) {
    Align(s);
    if (index < 0 || std::size_t(index) >= s.DTRangeLimits.size()) return -1;
    AlignTicks(overlay, s);
    overlay.ClassChecked.erase(overlay.ClassChecked.begin() + index);
    Remove(s, std::size_t(index));
    SetDTRangeGrays(s);
    if (s.DTRangeLimits.empty()) return -1;
    return std::min(index, int(s.DTRangeLimits.size()) - 1);
}

} // namespace gbx
