// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/axis_ticks.h"

#include <algorithm>
#include <cmath>

namespace gbx {

namespace {

// 10^n for |n| small enough to be exact as a double.
double PowerOfTen(int n) {
    // Repeated multiplication; an n of 0 or below gives 1, so At passes only the absolute
    // exponent.
    double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

constexpr double IndexTolerance = 1e-9;
constexpr long long MaxTicks = 100000; // guards against absurd inputs

} // namespace

double TickStep::Value() const {
    return At(1);
}

double TickStep::At(long long index) const {
    // A negative exponent divides by a power of ten: index 3, mantissa 1, exponent -1 gives 3 /
    // 10, the double nearest 0.3, where 3 * 0.1 gives 0.30000000000000004.
    const double scaled = double(index) * Mantissa;
    return Exponent >= 0 ? scaled * PowerOfTen(Exponent) : scaled / PowerOfTen(-Exponent);
}

TickStep NiceStep(double span, double minStep, int maxLabels) {
    maxLabels = std::max(maxLabels, 2);
    // A span a hair wider than a whole number of steps (an axis widened by 1e-5)
    // still takes that step.
    double wanted = std::isfinite(span) && span > 0 ? span / (maxLabels - 1) * (1 - 1e-6) : 0;
    if (std::isfinite(minStep) && minStep > wanted) wanted = minStep;
    if (!(wanted > 0) || !std::isfinite(wanted)) return TickStep{};
    const int exponent = int(std::floor(std::log10(wanted)));
    static constexpr double Mantissas[] = {1, 2, 2.5, 5};
    // Decades from one below the logarithm's upwards are tried, smallest step first, so a log10
    // rounded across a power of ten still finds the smallest fit; wanted 0.37 takes 5 × 10^-1 =
    // 0.5.
    for (int e = exponent - 1; e <= exponent + 1; ++e)
        for (double m : Mantissas) {
            const TickStep step{m, e};
            if (step.Value() >= wanted * (1 - 1e-12)) return step;
        }
    return TickStep{1, exponent + 2};
}

std::vector<double> TickPositions(double min, double max, const TickStep& step) {
    std::vector<double> ticks;
    const double s = step.Value();
    if (!(s > 0) || !std::isfinite(min) || !std::isfinite(max) || max < min) return ticks;
    // With min 0.30000000001 and step 0.1, 3.0000000001 less 1e-9 has ceiling 3, so 0.3 is kept.
    const double first = std::ceil(min / s - IndexTolerance);
    const double last = std::floor(max / s + IndexTolerance);
    // No multiple in range, or more than MaxTicks of them, gives no ticks.
    if (last < first || last - first > double(MaxTicks)) return ticks;
    for (long long i = (long long)first; i <= (long long)last; ++i)
        ticks.push_back(step.At(i));
    return ticks;
}

std::vector<double> NiceTicks(double min, double max, double minStep, int maxLabels) {
    return TickPositions(min, max, NiceStep(max - min, minStep, maxLabels));
}

std::vector<double> MinorTicks(double min, double max, const TickStep& step, int count) {
    std::vector<double> ticks;
    const double s = step.Value();
    if (count <= 0 || !(s > 0) || !std::isfinite(min) || !std::isfinite(max) || max < min)
        return ticks;
    // Floor and ceiling reach multiples outside [min, max], so the intervals before the first and
    // after the last major tick are filled too; the range test below drops what lies outside.
    const double first = std::floor(min / s);
    const double last = std::ceil(max / s);
    if (last - first > double(MaxTicks)) return ticks;
    const double tolerance = s * IndexTolerance;
    for (long long i = (long long)first; i < (long long)last; ++i) {
        const double a = step.At(i), b = step.At(i + 1);
        for (int j = 1; j <= count; ++j) {
            // count 4 splits 0..1 into fifths: 0.2, 0.4, 0.6, 0.8.
            const double v = a + (b - a) * j / (count + 1);
            if (v >= min - tolerance && v <= max + tolerance) ticks.push_back(v);
        }
    }
    return ticks;
}

} // namespace gbx
