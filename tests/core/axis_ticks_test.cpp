// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Tick steps and positions of the chart axes.
#include "chart/axis_ticks.h"
#include "chart/chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gbx {
namespace {

// One NiceStep case: the span, the smallest allowed step, the label limit and the expected step.
struct StepCase {
    double Span, MinStep;
    int MaxLabels;
    double Step;
};

TEST(AxisTicks, StepIsTheSmallestNiceOneThatFits) {
    const StepCase cases[] = {
        {300, 0.0001, 7, 50},  // 300/6 = 50
        {300, 0.0001, 6, 100}, // 60 -> 100
        {300, 0.0001, 13, 25}, // 25 exactly
        {300, 0.0001, 31, 10}, {8, 0.0001, 9, 1},
        {8, 0.0001, 5, 2},     {1, 0.0001, 3, 0.5},
        {1, 0.0001, 5, 0.25},  {0.001, 0.0001, 100, 0.0001}, // the desired increment wins
        {10, 3, 100, 5},                                     // at least the increment, snapped up
        {7e6, 0.0001, 8, 1e6}, {0, 0.0001, 5, 0.0001},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Span) + " / " + std::to_string(c.MaxLabels));
        // The expected step is the smallest 1, 2, 2.5 or 5 times a power of ten that keeps
        // span/step within MaxLabels - 1 intervals: 300 with 7 labels allows 6 intervals of 50. A
        // zero span falls back to MinStep.
        const TickStep s = NiceStep(c.Span, c.MinStep, c.MaxLabels);
        // Value() scales Mantissa by a power of ten; TickStep{1, -3} below is 0.001.
        EXPECT_DOUBLE_EQ(s.Value(), c.Step);
        EXPECT_TRUE(s.Mantissa == 1 || s.Mantissa == 2 || s.Mantissa == 2.5 || s.Mantissa == 5);
    }
}

// One NiceTicks case: the range, the smallest step, the label limit and the exact expected
// positions.
struct TickCase {
    double Min, Max, MinStep;
    int MaxLabels;
    std::vector<double> Ticks;
};

TEST(AxisTicks, PositionsAreExactMultiplesWithinTheRange) {
    const TickCase cases[] = {
        {600 - 1e-5, 900 + 1e-5, 0.0001, 7, {600, 650, 700, 750, 800, 850, 900}},
        {612, 887, 0.0001, 4, {700, 800}},
        {0, 1, 0.0001, 11, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {-0.25, 0.25, 0.0001, 3, {-0.25, 0, 0.25}},
        {-1e-9, 0.3, 0.1, 4, {0, 0.1, 0.2, 0.3}},
        {5, 5, 1, 4, {5}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max));
        // 612..887 with 4 labels needs steps of at least 275/3, which snap to 100, and only 700
        // and 800 lie inside. In the -1e-9 case, 0 is kept although the range starts just below
        // it.
        const std::vector<double> ticks = NiceTicks(c.Min, c.Max, c.MinStep, c.MaxLabels);
        // Exact equality: 0.3 must be the double nearest to 0.3, not 0.1+0.1+0.1.
        EXPECT_EQ(ticks, c.Ticks);
        // The count stays within MaxLabels, but a limit under 2 still allows two ticks.
        EXPECT_LE(int(ticks.size()), std::max(c.MaxLabels, 2));
    }
}

TEST(AxisTicks, LongRangesDoNotDrift) {
    const TickStep step{1, -3};
    const std::vector<double> ticks = TickPositions(0, 100, step);
    // A step of 0.001 over 0..100 gives 100000 intervals, hence 100001 positions with both ends
    // included.
    ASSERT_EQ(ticks.size(), 100001u);
    // The comparison is exact: each position must be the double nearest its decimal value, which
    // adding 0.001 repeatedly does not give in general.
    EXPECT_EQ(ticks[77777], 77.777);
    EXPECT_EQ(ticks.back(), 100.0);
}

TEST(AxisTicks, MinorTicksFillEveryIntervalInsideTheRange) {
    // A major step of 50 with 4 minor ticks per interval places them every 10. The majors 100, 150
    // and 200 are left out, and 90 lies below 95.
    const std::vector<double> minor = MinorTicks(95, 210, TickStep{5, 1}, 4);
    const std::vector<double> expected = {110, 120, 130, 140, 160, 170, 180, 190, 210};
    ASSERT_EQ(minor.size(), expected.size());
    for (std::size_t i = 0; i < minor.size(); ++i)
        EXPECT_NEAR(minor[i], expected[i], 1e-9);
}

TEST(AxisTicks, AutomaticRangeCoversTheActiveSeries) {
    ChartModel chart;
    chart.Bottom.Automatic = true;
    chart.Left.Automatic = false;
    chart.Left.Minimum = 2;
    chart.Left.Maximum = 10;
    ChartSeries a, hidden;
    a.Points = {{612, 3}, {887, 7}};
    hidden.Points = {{100, 1}, {2000, 1}};
    hidden.Active = false;
    chart.Series = {a, hidden};
    // Only the active series counts; the hidden one's 100..2000 would otherwise stretch the bottom
    // axis far past these bounds.
    auto [lo, hi] = EffectiveRange(chart, true);
    EXPECT_LE(lo, 612);
    EXPECT_GE(hi, 887);
    EXPECT_GE(lo, 612 - 20); // a small extension only
    EXPECT_LE(hi, 887 + 20);
    // The automatic bounds are snapped to a multiple of 5.
    EXPECT_EQ(std::fmod(lo, 5), 0);
    // The left axis is not automatic, so its stored range comes back unchanged.
    EXPECT_EQ(EffectiveRange(chart, false), (std::pair<double, double>{2, 10}));

    chart.Series.clear(); // no data: the stored range
    chart.Bottom.Minimum = 1;
    chart.Bottom.Maximum = 4;
    EXPECT_EQ(EffectiveRange(chart, true), (std::pair<double, double>{1, 4}));
    chart.Series = {a};
    chart.Series[0].Points = {{5, 5}}; // a single value gets a range around it
    std::tie(lo, hi) = EffectiveRange(chart, true);
    EXPECT_LT(lo, 5);
    EXPECT_GT(hi, 5);
}

} // namespace
} // namespace gbx
