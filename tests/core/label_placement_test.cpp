// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Curve numbers and the colour legends on a crowded chart: no number covers
// another or a legend, nothing leaves the plotting area, the legends never
// overlap each other, whatever the size of the text and of the area.
#include "chart/label_placement.h"
#include "chart/overlay_layout.h"
#include "chart/overlay_legends.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

using namespace gbx;

namespace {

// A chart of n straight curves of 12 nodes in every direction through the
// middle of values 0..100 both ways, mapped onto area.
struct Crowded {
    ChartModel Chart;
    PixelFrame Frame;
};
Crowded CrowdedChart(int n, const PixelRect& area) {
    Crowded c;
    c.Frame.Area = area;
    c.Frame.X = {area.Left, (area.Right - area.Left) / 100};
    c.Frame.Y = {area.Bottom, -(area.Bottom - area.Top) / 100};
    std::mt19937 random(28);
    std::uniform_real_distribution<double> angle(0, M_PI), shift(-15, 15);
    for (int i = 0; i < n; ++i) {
        ChartSeries s;
        s.Title = std::to_string(i + 1) + ". Grt+Ms=Bt+Ky";
        const double a = angle(random), x0 = 50 + shift(random), y0 = 50 + shift(random);
        for (int k = 0; k < 12; ++k) {
            const double t = -60 + 120.0 * k / 11;
            s.Points.push_back({x0 + t * std::cos(a), y0 + t * std::sin(a)});
        }
        c.Chart.Series.push_back(std::move(s));
    }
    return c;
}

// Text of a font of `points` points: 0.6 of the size per character, 1.4 high.
TextSize Measured(const std::string& text, int points) {
    return {0.6 * points * double(text.size()), 1.4 * points};
}

OverlayLegend Legend(const char* caption, std::vector<std::string> labels) {
    OverlayLegend l;
    l.Caption = caption;
    l.Reference = labels.back();
    for (const std::string& t : labels)
        l.Entries.push_back({0x123456, t});
    return l;
}

PixelRect BoxOf(const CurveNumber& n) {
    constexpr double f = CurveNumberFrame;
    return {n.At.X - f, n.At.Y - f, n.At.X + n.Size.W + f, n.At.Y + n.Size.H + f};
}

struct CrowdedCase {
    const char* name;
    int curves;
    PixelRect area;
    int points;
    bool leftOut; // some numbers find no room
    friend void PrintTo(const CrowdedCase& c, std::ostream* os) { *os << c.name; }
};

class CrowdedChartTest : public testing::TestWithParam<CrowdedCase> {};

TEST_P(CrowdedChartTest, NumbersAndLegendsNeverCoverEachOtherNorLeaveTheArea) {
    const CrowdedCase& p = GetParam();
    const Crowded c = CrowdedChart(p.curves, p.area);
    const auto scatter = Legend("RMSD", {"0.12", "0.57", "1.03", "1.94", "2.85", "3.76"});
    const auto classes = Legend("dT", {"<10", "10-20", "20-30", "30-50"});
    const auto legends = FitOverlayLegends(scatter, classes, p.area, p.points, Measured);
    const auto covered = legends.Covered();
    for (const PixelRect& r : covered) {
        EXPECT_TRUE(Within(r, p.area));
    }
    if (covered.size() == 2) {
        EXPECT_FALSE(Overlap(covered[0], covered[1]));
    }

    const MeasureText measure = [&](const std::string& t) { return Measured(t, p.points); };
    const auto numbers = CurveNumbers(c.Chart, c.Frame, measure, covered);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(int(numbers.size()) < p.curves, p.leftOut);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const PixelRect box = BoxOf(numbers[i]);
        EXPECT_TRUE(Within(box, p.area)) << numbers[i].Text;
        for (const PixelRect& r : covered)
            EXPECT_FALSE(Overlap(box, r)) << numbers[i].Text;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(box, BoxOf(numbers[j])))
                << numbers[i].Text << " over " << numbers[j].Text;
    }
    // Asked for all, every curve that runs inside the area gets its number.
    const auto all = CurveNumbers(c.Chart, c.Frame, measure, covered, true);
    EXPECT_EQ(int(all.size()), p.curves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdedChartTest,
    testing::Values(CrowdedCase{"Window120At24Points", 120, {60, 40, 1100, 700}, 24, false},
                    CrowdedCase{"SmallWindow120At24Points", 120, {50, 60, 380, 260}, 24, true},
                    CrowdedCase{"TwoThousandAt10Points", 2000, {60, 40, 1560, 940}, 10, true},
                    CrowdedCase{"TinyAreaAt4Points", 300, {0, 0, 120, 90}, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitOverlayLegends, AsTheyStandWhenThereIsRoomThenSmallerThenInColumnsThenCut) {
    const auto scatter = Legend("RMSD", {"0.12", "0.57", "1.03", "1.94", "2.85", "3.76"});
    const auto classes = Legend("dT", {"<10", "10-20", "20-30", "30-50"});
    const MeasureText at10 = [](const std::string& t) { return Measured(t, 10); };

    // Room enough: the chosen size, one column, where they always stood.
    const PixelRect big{0, 0, 1000, 800};
    const auto roomy = FitOverlayLegends(scatter, classes, big, 10, Measured);
    EXPECT_EQ(roomy.Points, 10);
    EXPECT_EQ(roomy.Class->Entries[3].Box, PlaceClassLegend(classes, big, at10).Entries[3].Box);
    EXPECT_EQ(roomy.Scatter->CaptionAt, PlaceScatterLegend(scatter, big, at10).CaptionAt);

    // Lower: smaller letters first.
    const PixelRect low{0, 0, 1000, 280};
    const auto smaller = FitOverlayLegends(scatter, classes, low, 24, Measured);
    EXPECT_LT(smaller.Points, 24);
    EXPECT_GE(smaller.Points, LegendFloorPoints(24));
    EXPECT_EQ(smaller.Class->Entries.size(), 4u);

    // Lower still: the floor size, in columns side by side.
    const PixelRect lower{0, 0, 1000, 170};
    const auto columns = FitOverlayLegends(scatter, classes, lower, 24, Measured);
    EXPECT_EQ(columns.Points, LegendFloorPoints(24));
    ASSERT_TRUE(columns.Class && columns.Scatter);
    EXPECT_EQ(columns.Class->Entries.size(), 4u);
    EXPECT_EQ(columns.Scatter->Entries.size(), 6u);
    auto columnsOf = [](const LegendPlacement& l) {
        std::set<double> lefts;
        for (const auto& e : l.Entries)
            lefts.insert(e.Box.Left);
        return lefts.size();
    };
    EXPECT_GT(columnsOf(*columns.Class) + columnsOf(*columns.Scatter), 2u);

    // Too narrow for columns and too low for all, even at the smallest size:
    // cut, each with the mark of how many are left out.
    const PixelRect narrow{0, 0, 60, 130};
    const auto cut = FitOverlayLegends(scatter, classes, narrow, 24, Measured);
    EXPECT_LE(cut.Points, LegendFloorPoints(24));
    ASSERT_TRUE(cut.Class && cut.Scatter);
    for (const auto& [placed, all] : {std::pair{*cut.Class, 4}, std::pair{*cut.Scatter, 6}}) {
        const auto& mark = placed.Entries.back();
        EXPECT_FALSE(mark.HasBox);
        EXPECT_EQ(mark.Label, "+" + std::to_string(all - (int(placed.Entries.size()) - 1)));
    }

    // No room even for one entry: no legend rather than one out of the area.
    const auto none = FitOverlayLegends(scatter, classes, PixelRect{0, 0, 20, 20}, 24, Measured);
    EXPECT_TRUE(none.Covered().empty());
}

} // namespace
