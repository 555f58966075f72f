// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tick marks of a chart axis, as pure arithmetic.
//
// A tick step is a mantissa of {1, 2, 2.5, 5} times a power of ten, never below
// the axis's desired increment. Tick values come from integer indices
// (index × step), never from repeated additions, so they do not drift and a
// value such as 0.3 is the double nearest to 0.3. Nothing here measures text:
// the chart painter turns label sizes into the largest label count that fits
// and asks for the step.
#pragma once

#include <vector>

namespace gbx {

struct TickStep {
    double Mantissa = 1; // 1, 2, 2.5 or 5
    int Exponent = 0;    // power of ten
    double Value() const;
    // index × step, computed so that decimal steps give the nearest double.
    double At(long long index) const;
};

// The smallest nice step of at least minStep that puts at most maxLabels ticks
// on a span of the given length (maxLabels below 2 counts as 2).
TickStep NiceStep(double span, double minStep, int maxLabels);

// The multiples of step that lie within [min, max]; bounds a hair outside a
// multiple (1e-9 of a step) still count as on it.
std::vector<double> TickPositions(double min, double max, const TickStep& step);

// NiceStep and TickPositions in one call.
std::vector<double> NiceTicks(double min, double max, double minStep, int maxLabels);

// count minor ticks between neighbouring major ticks (and before the first and
// after the last major tick) that lie within [min, max].
std::vector<double> MinorTicks(double min, double max, const TickStep& step, int count);

} // namespace gbx
