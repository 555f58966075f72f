// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixel placement of the overlays: where curve numbers go, what of an error
// cross, ellipse or marker falls in the plotting area, and the legends' boxes.
#include "chart/overlay_layout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gbx;

namespace {

// Values 0..100 both ways onto a 100 x 100 area at (0, 0); y grows upwards.
PixelFrame Frame() {
    PixelFrame f;
    f.X = {0, 1};
    f.Y = {100, -1};
    f.Area = {0, 0, 100, 100};
    return f;
}

// Labels 10 x 6 pixels: the corner lies at the node minus (5, 3).
constexpr double W = 10, H = 6;

const std::vector<XYCoord> Diagonal = {{10, 10}, {20, 20}, {30, 30}, {40, 40}};

// Pixel positions of values (y grows upwards in values, downwards in pixels).
std::vector<PixelPoint> Pixels(std::vector<XYCoord> values) {
    std::vector<PixelPoint> p;
    for (const XYCoord& v : values)
        p.push_back({v.X, 100 - v.Y});
    return p;
}

TEST(CurveNumberAnchors, EndsFirstThenAlongTheCurveThenTheSkippedEnd) {
    // Steps longer than the segments: nodes only.
    EXPECT_EQ(CurveNumberAnchors(Diagonal, 0, Frame(), 50),
              Pixels({{20, 20}, {30, 30}, {40, 40}, {10, 10}}));
    EXPECT_EQ(CurveNumberAnchors(Diagonal, 1, Frame(), 50),
              Pixels({{30, 30}, {20, 20}, {10, 10}, {40, 40}}));
    // Stops every 4 pixels between the nodes, the skipped first segment last.
    const std::vector<XYCoord> flat = {{10, 50}, {20, 50}, {30, 50}};
    EXPECT_EQ(CurveNumberAnchors(flat, 0, Frame(), 4),
              Pixels({{20, 50}, {24, 50}, {28, 50}, {30, 50}, {10, 50}, {14, 50}, {18, 50}}));
    EXPECT_EQ(CurveNumberAnchors({{50, 50}}, 1, Frame(), 4), Pixels({{50, 50}}));
    EXPECT_TRUE(CurveNumberAnchors({}, 0, Frame(), 4).empty());
}

TEST(CurveNumberAnchors, StopsOnlyWhereTheCurveRunsInsideAndNeverTooMany) {
    // From far outside to the middle: the stops start at the area's edge.
    const auto in = CurveNumberAnchors({{0, 50}, {-1000, 50}, {50, 50}}, 0, Frame(), 10);
    ASSERT_GE(in.size(), 3u);
    EXPECT_EQ(in[0], (PixelPoint{-1000, 50}));
    for (std::size_t i = 1; i + 2 < in.size(); ++i)
        EXPECT_TRUE(in[i].X >= 0 && in[i].X <= 100) << in[i].X;
    // A segment zoomed a billion pixels long.
    const auto huge = CurveNumberAnchors({{-1e9, 50}, {1e9, 51}}, 0, Frame(), 1);
    EXPECT_LE(huge.size(), 4096u + 2);
    EXPECT_GT(huge.size(), 50u); // the part inside is walked
}

TEST(CurveNumbers, TakeTheFirstFreePlaceWhollyInsideOrNone) {
    auto chartOf = [](std::vector<std::vector<XYCoord>> curves) {
        ChartModel chart;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            ChartSeries s;
            s.Title = std::to_string(i + 1) + ". A=B";
            s.Points = curves[i];
            chart.Series.push_back(s);
        }
        return chart;
    };
    const MeasureText measure = [](const std::string&) { return TextSize{W, H}; };
    // Box and frame must lie inside: a node 5 pixels from the edge is too close.
    EXPECT_TRUE(CurveNumbers(chartOf({{{5, 50}, {5, 60}}}), Frame(), measure).empty());
    // Two even curves along the same line: the second slides on along it.
    const std::vector<XYCoord> line = {{10, 50}, {30, 50}, {50, 50}, {70, 50}};
    const auto both = CurveNumbers(chartOf({line, {}, line}), Frame(), measure);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].At, (PixelPoint{25, 47})); // at (30, 50)
    EXPECT_GE(both[1].At.X, 25 + W + 2 * CurveNumberFrame);
    // A legend over the second node: the number keeps off it.
    const PixelRect legend{20, 40, 40, 60};
    const auto kept = CurveNumbers(chartOf({line}), Frame(), measure, {legend});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_GE(kept[0].At.X - CurveNumberFrame, 40);
    // No free place: left out, unless every number is wanted.
    const std::vector<XYCoord> dot = {{50, 50}};
    EXPECT_EQ(CurveNumbers(chartOf({dot, dot}), Frame(), measure).size(), 1u);
    const auto all = CurveNumbers(chartOf({dot, dot}), Frame(), measure, {}, true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].At, all[0].At);
}

TEST(CurveNumbers, NeighboursAtOppositeEndsHiddenAndOutsideCurvesNone) {
    ChartModel chart;
    auto series = [](const char* title, std::vector<XYCoord> pts, TColor color, bool active) {
        ChartSeries s;
        s.Title = title;
        s.Points = std::move(pts);
        s.Color = color;
        s.Active = active;
        return s;
    };
    chart.Series = {series("1. Ky=Sil", Diagonal, 0x11, true),
                    series("2. Ky=And", Diagonal, 0x22, true),
                    series("3. And=Sil", Diagonal, 0x33, false),
                    series("2.4. Grt+Qz=Ky", {{200, 200}, {300, 300}}, 0x44, true),
                    series("2.15. Grt=Opx", Diagonal, 0x55, true)};
    std::vector<std::string> measured;
    const auto numbers = CurveNumbers(chart, Frame(), [&](const std::string& t) {
        measured.push_back(t);
        return TextSize{W, H};
    });
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].Text, "1");
    EXPECT_EQ(numbers[0].At, (PixelPoint{15, 77})); // node (20, 20)
    EXPECT_EQ(numbers[1].Text, "2");
    EXPECT_EQ(numbers[1].At, (PixelPoint{25, 67})); // node (30, 30)
    EXPECT_EQ(numbers[1].Color, 0x22u);
    EXPECT_EQ(numbers[2].Series, 4);
    EXPECT_EQ(numbers[2].Text, "2.15");
    EXPECT_EQ(measured, (std::vector<std::string>{"1", "2", "2.4", "2.15"})); // the hidden one not
}

TEST(CurveNumbers, TextIsTheTitleUpToTheCharacterBeforeTheFirstBlank) {
    EXPECT_EQ(CurveNumberText("3. 2Grt+Qz=3Ky"), "3");
    EXPECT_EQ(CurveNumberText("2.3. 2Grt+Qz=3Ky"), "2.3");
    EXPECT_EQ(CurveNumberText("12"), "12");
    EXPECT_EQ(CurveNumberText(" x"), "");
}

OverlayMark Mark(MarkShape shape, double x, double y, double dx, double dy) {
    OverlayMark m;
    m.Shape = shape;
    m.X = x;
    m.Y = y;
    m.DX = dx;
    m.DY = dy;
    m.Size = 4;
    return m;
}

TEST(MarkGeometry, CrossBarsAreCutAtTheAreaAndNeedTheirRowOrColumnInside) {
    const PixelFrame f = Frame();
    EXPECT_EQ(MarkGeometry(Mark(MarkShape::Cross, 50, 50, 10, 5), f).Lines,
              (std::vector<PixelSegment>{{40, 50, 60, 50}, {50, 45, 50, 55}}));
    EXPECT_EQ(MarkGeometry(Mark(MarkShape::Cross, 95, 2, 10, 5), f).Lines,
              (std::vector<PixelSegment>{{85, 98, 100, 98}, {95, 93, 95, 100}}));
    // The point's row outside: only the vertical bar, which reaches in.
    EXPECT_EQ(MarkGeometry(Mark(MarkShape::Cross, 50, 103, 10, 5), f).Lines,
              (std::vector<PixelSegment>{{50, 0, 50, 2}}));
    // Column outside and the vertical bar wholly above: nothing.
    EXPECT_TRUE(MarkGeometry(Mark(MarkShape::Cross, -1, 150, 10, 5), f).Lines.empty());
    // The shift moves the bars' centre, not the point they cross at.
    OverlayMark shifted = Mark(MarkShape::Cross, 50, 50, 10, 5);
    shifted.ShiftX = 4;
    shifted.ShiftY = -2;
    EXPECT_EQ(MarkGeometry(shifted, f).Lines,
              (std::vector<PixelSegment>{{36, 50, 56, 50}, {50, 43, 50, 53}}));
}

TEST(MarkGeometry, EllipsesAndMarkersNeedTheirPointInsideSimpleAveragesDoNot) {
    const PixelFrame f = Frame();
    EXPECT_EQ(MarkGeometry(Mark(MarkShape::Ellipse, 50, 50, 10, 5), f).Box,
              (PixelRect{40, 45, 60, 55}));
    EXPECT_EQ(MarkGeometry(Mark(MarkShape::Ellipse, 95, 50, 10, 5), f).Box,
              (PixelRect{85, 45, 105, 55})); // not cut
    EXPECT_FALSE(MarkGeometry(Mark(MarkShape::Ellipse, 100, 50, 10, 5), f).Box);
    EXPECT_EQ(MarkGeometry(Mark(MarkShape::Circle, 50, 50, 0, 0), f).Box,
              (PixelRect{46, 46, 54, 54}));
    EXPECT_FALSE(MarkGeometry(Mark(MarkShape::Circle, 0, 50, 0, 0), f).Box);
    OverlayMark simple = Mark(MarkShape::Circle, 0, 50, 0, 0);
    simple.Simple = true; // on the axis: still drawn
    EXPECT_EQ(MarkGeometry(simple, f).Box, (PixelRect{-4, 46, 4, 54}));
    EXPECT_FALSE(MarkGeometry(Mark(MarkShape::Circle, NAN, 50, 0, 0), f).Box);
}

TEST(LegendPlacement, ColumnsOfBoxesAtTheRightCorners) {
    OverlayLegend legend;
    legend.Caption = "dT";
    legend.Reference = "10-20";
    legend.Entries = {{0x11, "<10"}, {0x22, "10-20"}};
    const PixelRect area{100, 50, 500, 450};
    const MeasureText measure = [](const std::string& t) { return TextSize{4.0 * t.size(), 10}; };

    const LegendPlacement classes = PlaceClassLegend(legend, area, measure);
    // Reference 20 x 10: boxes 16 pixels square, 16 apart, from top + 15.
    EXPECT_EQ(classes.CaptionAt, (PixelPoint{454 + (20 + 10 - 8 + 11) / 2.0, 55}));
    ASSERT_EQ(classes.Entries.size(), 2u);
    EXPECT_EQ(classes.Entries[0].Box, (PixelRect{454, 65, 470, 80}));
    EXPECT_EQ(classes.Entries[1].Box, (PixelRect{454, 81, 470, 96}));
    EXPECT_EQ(classes.Entries[1].LabelAt, (PixelPoint{475, 84}));
    EXPECT_EQ(classes.Entries[1].Color, 0x22u);

    legend.Caption = "RMSD";
    legend.Reference = "3.00";
    // Its six steps of scatter.
    legend.Entries.resize(6, {0x33, "1.50"});
    const LegendPlacement scatter = PlaceScatterLegend(legend, area, measure);
    // Reference 16 x 10: boxes 16 square and touching, from bottom - 101.
    EXPECT_EQ(scatter.CaptionAt, (PixelPoint{458 + (16 + 16 - 16 + 5) / 2.0, 339}));
    EXPECT_EQ(scatter.Entries[0].Box, (PixelRect{458, 349, 474, 364}));
    EXPECT_EQ(scatter.Entries[1].Box, (PixelRect{458, 365, 474, 380}));
    EXPECT_EQ(scatter.Entries[1].LabelAt, (PixelPoint{479, 368}));
    EXPECT_EQ(scatter.Entries[5].Box, (PixelRect{458, 429, 474, 444}));
    EXPECT_EQ(scatter.Bounds, (PixelRect{458, 339, 499, 444})); // caption, boxes, widest label
}

} // namespace
