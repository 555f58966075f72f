// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Simple averages: the light reader's scaling and choice of curves, the
// geometry, the minimum, and the command over a folder with Simple.AVG.
#include "averages/simple_avg_file.h"
#include "averaging/simple_averages.h"
#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "util/files.h"
#include "util/numbers.h"

#include "../reference/plain_start_point.h"
#include "simple_plot_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <random>

using namespace gbx;
using test::CurveText;
using test::Fields;
using test::Node;
using test::PlotText;

namespace {

const std::vector<CurveText>& Triangle = test::TriangleCurves;

double RmsOfTriangle(XYCoord p) {
    const double d1 = std::fabs(p.Y - 10), d2 = std::fabs(p.X - 10);
    const double d3 = std::fabs(p.X + p.Y - 40) / std::sqrt(2.0);
    return std::sqrt((d1 * d1 + d2 * d2 + d3 * d3) / 3);
}

SimplePlot Read(const std::string& text, const PlotModel& model = {}) {
    return ReadSimplePlot(text, model);
}

// A working folder of P1 files for the command.
using Folder = test::WorkingFolder;

} // namespace

TEST(SimpleAverages, TriangleUnweightedLiesInsideWithTheRmsOfItsDistances) {
    const tSimpleAverage a = SimpleAverageOfFile(PlotText("T(C)", "X", {0, 100, 0, 100}, Triangle),
                                                 {}, false, true, false);
    EXPECT_EQ(a.nR, 3);
    EXPECT_GT(a.Xm, 10);
    EXPECT_GT(a.Ym, 10);
    EXPECT_LT(a.Xm + a.Ym, 40);
    EXPECT_NEAR(a.Scatter, RmsOfTriangle({a.Xm, a.Ym}), 1e-9);
    // The gradient stop at 0.1 leaves the point within about 1.7 of the minimum.
    EXPECT_NEAR(a.Xm, 15, 1.7);
    EXPECT_NEAR(a.Ym, 15, 1.7);
}

TEST(SimpleAverages, WeightedStartsAtTheWeightedCrossingsAndWeighsTheCurves) {
    const SimplePlot plot = Read(PlotText("T(C)", "X", {0, 100, 0, 100}, Triangle));
    const SimpleComputation c = ComputeScaledSimpleAverage(plot, true);
    ASSERT_TRUE(c.Start && c.Minimum);
    // Crossings (10,10) at 90 degrees, (30,10) and (10,30) at 45 degrees.
    const double w90 = CrossingWeight(90), w45 = CrossingWeight(45);
    EXPECT_DOUBLE_EQ(w90, 1.0);
    EXPECT_NEAR(c.Start->X, (w90 * 10 + w45 * 30 + w45 * 10) / (w90 + 2 * w45), 1e-12);
    EXPECT_NEAR(c.Start->Y, c.Start->X, 1e-12);
    const CurveSet curves(plot.Curves);
    const auto weights = CurveWeights(curves, *c.Start);
    EXPECT_DOUBLE_EQ(weights[0], 1 / (1 + 0.1 * (c.Start->Y - 10)));
    EXPECT_NEAR(c.Minimum->LastF,
                SimpleObjective(curves, weights)(c.Minimum->Point.X, c.Minimum->Point.Y), 1e-12);
}

struct UnitsCase {
    const char* name;
    const char* xTitle;
    const char* yTitle;
    bool bar2kbar, log2a;
    double scaledY, shownY;
};
void PrintTo(const UnitsCase& c, std::ostream* os) {
    *os << c.name;
}

class SimpleAverageUnits : public testing::TestWithParam<UnitsCase> {};

TEST_P(SimpleAverageUnits, ScaledResultsAreShownInTheUnitsOfTheSettings) {
    const UnitsCase& c = GetParam();
    const SimplePlot plot = Read(PlotText(c.xTitle, c.yTitle, {0, 1, 0, 1}, {}));
    EXPECT_EQ(plot.Scale[0], AxisScale::Plain);
    EXPECT_DOUBLE_EQ(UnscaleValue(c.scaledY, plot.Scale[1], c.bar2kbar, c.log2a), c.shownY);
    EXPECT_DOUBLE_EQ(
        ScaleValue(UnscaleValue(c.scaledY, plot.Scale[1], false, false), plot.Scale[1]), c.scaledY);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, SimpleAverageUnits,
    testing::Values(UnitsCase{"KbarShown", "T(C)", "P(bar)", true, false, 250, 5},
                    UnitsCase{"BarShown", "T(C)", "P(bar)", false, false, 250, 5000},
                    UnitsCase{"ActivityShown", "T(C)", "Log a(H2O)", false, true, -300,
                              std::pow(10.0, -0.3)},
                    UnitsCase{"LogShown", "T(C)", "Log a(H2O)", true, false, -300, -0.3},
                    UnitsCase{"BothPressureOnlyY", "P(bar)", "P(bar)", true, false, 250, 5},
                    UnitsCase{"LogBeforeBar", "T(C)", "Log f(bar)", true, false, -300, -0.3},
                    UnitsCase{"PlainAxis", "T(C)", "X(H2O)", true, true, 0.25, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleAverages, PressureAxisCountsOneKbarAsFiftyUnitsBothWays) {
    // The triangle drawn in bar on Y: the same point comes back in kbar.
    std::vector<CurveText> curves = Triangle;
    for (CurveText& c : curves)
        for (XYCoord& p : c.Nodes)
            p.Y = p.Y / 50 * 1000;
    const std::string text = PlotText("T(C)", "P(bar)", {0, 100, 0, 2000}, curves);
    const SimplePlot plot = Read(text);
    EXPECT_DOUBLE_EQ(plot.Range[3], 100);
    EXPECT_DOUBLE_EQ(plot.Curves[0][0].Y, 10);
    const tSimpleAverage kbar = SimpleAverageOfFile(text, {}, false, true, false);
    const tSimpleAverage bar = SimpleAverageOfFile(text, {}, false, false, false);
    EXPECT_NEAR(kbar.Ym * 1000, bar.Ym, 1e-9);
    EXPECT_NEAR(bar.Ym / 1000 * 50, 15, 1.7);
    EXPECT_NEAR(kbar.Scatter, RmsOfTriangle({kbar.Xm, kbar.Ym * 50}), 1e-9);
}

TEST(SegmentIntersection, AnglesAreFoldedIntoZeroToNinety) {
    XYCoord p;
    double a85 = 0, a95 = 0;
    const double r = std::numbers::pi / 180;
    // Q crosses the x axis at 85 and at 95 degrees.
    ASSERT_EQ(SegmentIntersection({-1, 0}, {1, 0}, {-std::cos(85 * r), -std::sin(85 * r)},
                                  {std::cos(85 * r), std::sin(85 * r)}, p, a85),
              1);
    ASSERT_EQ(SegmentIntersection({-1, 0}, {1, 0}, {-std::cos(95 * r), -std::sin(95 * r)},
                                  {std::cos(95 * r), std::sin(95 * r)}, p, a95),
              1);
    EXPECT_NEAR(a85, 85, 1e-9);
    EXPECT_NEAR(a95, 85, 1e-9);
    EXPECT_DOUBLE_EQ(CrossingWeight(a85), CrossingWeight(a95));
    EXPECT_NEAR(p.X, 0, 1e-12);

    EXPECT_EQ(SegmentIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}, p, a85), 0);   // parallel
    EXPECT_EQ(SegmentIntersection({0, 0}, {1, 1}, {2, 2}, {3, 3}, p, a85), 2);   // collinear
    EXPECT_EQ(SegmentIntersection({0, 0}, {1, 0}, {2, -1}, {2, 1}, p, a85), -1); // beyond P
    EXPECT_EQ(SegmentIntersection({0, 0}, {4, 0}, {2, 1}, {2, 3}, p, a85), -1);  // beyond Q
}

TEST(SimpleAverages, WeightedCrossingAtFiveDegreesCountsNotSoTheFileHasNoAverage) {
    const double r = std::numbers::pi / 180;
    for (const double degrees : {5.0, 5.4}) {
        const std::vector<CurveText> two = {
            {{{0, 50}, {100, 50}}, "Grt", "Bt"},
            {{{0, 50 - 50 * std::tan(degrees * r)}, {100, 50 + 50 * std::tan(degrees * r)}},
             "Ky",
             "Sil"}};
        const std::string text = PlotText("T(C)", "X", {0, 100, 0, 100}, two);
        const tSimpleAverage weighted = SimpleAverageOfFile(text, {}, true, true, false);
        const tSimpleAverage plain = SimpleAverageOfFile(text, {}, false, true, false);
        EXPECT_EQ(weighted.nR, 2);
        EXPECT_NE(plain.Scatter + plain.Xm, 0) << "unweighted needs no crossing";
        if (degrees < MinCrossingAngle)
            EXPECT_EQ(weighted, (tSimpleAverage{.nR = 2})) << degrees;
        else
            EXPECT_NEAR(weighted.Xm, 50, 1) << degrees;
    }
}

struct EndCase {
    const char* name;
    aXYCoord curve;
    XYCoord point;
    double distance;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class CurveEnds : public testing::TestWithParam<EndCase> {};

TEST_P(CurveEnds, PointsBeyondTheEndsAreMeasuredToTheExtendedEndSegments) {
    const EndCase& c = GetParam();
    EXPECT_DOUBLE_EQ(DistanceToCurve(c.point, c.curve), c.distance);
    EXPECT_DOUBLE_EQ(CurveSet({c.curve}).Distance(0, c.point), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, CurveEnds,
    testing::Values(
        // A bent curve (0,0)-(10,0)-(10,10) and one more node to (20,10).
        EndCase{"BeyondLastOfThreeNodes", {{0, 0}, {10, 0}, {10, 10}}, {13, 30}, 3},
        EndCase{"BeyondFirstOfThreeNodes", {{0, 0}, {10, 0}, {10, 10}}, {-20, 4}, 4},
        EndCase{"BeyondLastOfTwoNodesIsTheNode", {{0, 0}, {10, 0}}, {13, 4}, 5},
        EndCase{"BeyondFirstOfTwoNodesIsTheLine", {{0, 0}, {10, 0}}, {-20, 4}, 4},
        EndCase{"InnerCornerIsTheNode", {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {13, -4}, 5},
        EndCase{"FootOnASegment", {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {5, -2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveSet, SkippingSegmentsNeverChangesADistanceOrTheStartPoint) {
    // Random wiggly curves of many nodes: the pruned searches must give the
    // plain results bit for bit.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int round = 0; round < 20; ++round) {
        std::vector<aXYCoord> curves(6);
        for (aXYCoord& c : curves) {
            XYCoord p{u(rng) * 500, u(rng) * 500};
            const double dx = u(rng) * 10, dy = u(rng) * 10;
            for (int i = 0; i < 120; ++i) {
                c.push_back(p);
                p = {p.X + dx + u(rng) * 3, p.Y + dy + u(rng) * 3};
            }
        }
        const CurveSet set(curves);
        std::vector<std::size_t> hints(curves.size(), 0);
        for (int q = 0; q < 400; ++q) {
            // Far points, and points close to a node as the minimiser's are.
            const XYCoord& node = curves[std::size_t(q) % curves.size()][std::size_t(q) % 120];
            const XYCoord p = q % 2 ? XYCoord{u(rng) * 1500, u(rng) * 1500}
                                    : XYCoord{node.X + u(rng) * 2, node.Y + u(rng) * 2};
            for (std::size_t k = 0; k < curves.size(); ++k) {
                const double plain = DistanceToCurve(p, curves[k]);
                ASSERT_EQ(set.Distance(k, p), plain) << round << " " << q;
                ASSERT_EQ(set.Distance(k, p, &hints[k]), plain) << round << " " << q;
            }
        }
        const auto start = WeightedStartPoint(curves),
                   plain = reference::PlainWeightedStart(curves);
        ASSERT_EQ(start.has_value(), plain.has_value());
        if (start) {
            EXPECT_EQ(start->X, plain->X);
            EXPECT_EQ(start->Y, plain->Y);
        }
    }
}

TEST(SimplePlotReader, KeepsCurvesOfTwoNodesOrMoreWithoutRepeatedNodes) {
    std::string text = PlotText(
        "T(C)", "X", {0, 100, 0, 100},
        {{{{1, 1}, {1, 1}, {2, 2}, {2, 2}, {3, 3}}, "Grt", "Bt"}, {{{5, 5}, {5, 5}}, "Ky", "Sil"}});
    text += Fields({0, 3}) + "\r\n" + Node(1, 2) + "       bad      node 1" + Node(3, 4) + "\r\n";
    text += Fields({2, 9}) + "\r\n" + Node(1, 2) + "\r\n"; // the file ends inside the record
    const SimplePlot plot = Read(text);
    ASSERT_EQ(plot.Curves.size(), 2u);
    EXPECT_EQ(plot.Curves[0], (aXYCoord{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(plot.Curves[1], (aXYCoord{{1, 2}, {3, 4}})) << "the unreadable node is left out";
}

TEST(SimpleAverages, HiddenEquilibriumIsLeftOutOfEveryFileAndAFileBelowTwoCurvesIsCleared) {
    Folder f;
    // Both files hold the curve Grt+Bt=Ky written differently; A has two more.
    std::vector<CurveText> a = Triangle;
    a[0] = {{{0, 10}, {100, 10}}, "Bt + Grt", "Ky"};
    f.dir.write("A.P1", PlotText("T(C)", "P(bar)", {0, 100, 0, 2000}, a));
    f.dir.write("B.P1", PlotText("T(C)", "P(bar)", {0, 100, 0, 2000},
                                 {{{{0, 100}, {100, 100}}, "Grt+Bt", "Ky"},
                                  {{{50, 0}, {50, 2000}}, "Qz", "Coe"}}));
    f.dir.write("Simple.AVG", "C.P1\t1.5\t2.5\t4\t0.5\r\n");
    ASSERT_TRUE(LoadIntoFolder(f.st, f.ui, JoinPath(f.dir.path(), "A.P1")));
    BuildChart(f.st, true);
    EXPECT_EQ(ComputeSimpleAverages(f.st.Folder, f.st.Model, f.st.Config, f.ui).Processed, 2);
    const auto before = f.st.Folder.SimpleAverages;
    EXPECT_EQ(before[0].nR, 3);
    EXPECT_EQ(before[1].nR, 2);
    EXPECT_NE(before[1].Scatter, 0);

    // Hide Grt+Bt=Ky (series 0 of the loaded A.P1) in the Equilibria window.
    SetEquilibriumVisible(f.st, 0, false);
    f.ui.Messages.clear();
    ComputeSimpleAverages(f.st.Folder, f.st.Model, f.st.Config, f.ui);
    const auto& after = f.st.Folder.SimpleAverages;
    EXPECT_EQ(after[0].nR, 2);
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], (tSimpleAverage{.nR = 1})) << "the old average must not stay";
    // The two curves left in A.P1, X = 10 and X + Y = 40, meet at (10, 30):
    // 30 bar is written in kbar.
    EXPECT_EQ(f.Read("Simple.AVG"), "A.P1\t10.0\t0.03\t2\t0.0\r\nB.P1\t0.0\t0.0\t1\t0.0\r\n");
    EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{"2 plot files processed!"}));
}

TEST(SimpleAverages, BothCoresGiveTheSequentialResultsAndCancelStopsAfterTheCurrentFile) {
    Folder f;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 14; ++i) {
        std::vector<CurveText> curves;
        for (int k = 0; k < 5; ++k) {
            const double y0 = u(rng) * 400, slope = u(rng) * 4 - 2;
            curves.push_back(
                {{{0, y0}, {50, y0 + 50 * slope + u(rng) * 20}, {100, y0 + 100 * slope}},
                 "Ph" + std::to_string(k),
                 "Gr" + std::to_string(k)});
        }
        f.dir.write("F" + std::to_string(10 + i) + ".P1",
                    PlotText("T(C)", "P(bar)", {0, 100, 0, 8000}, curves));
    }
    f.Load();
    f.st.Config.WtSmpAvg = true;
    ComputeSimpleAverages(f.st.Folder, f.st.Model, f.st.Config, f.ui, 1);
    const auto sequential = f.st.Folder.SimpleAverages;
    const std::string file = f.Read("Simple.AVG");
    f.st.Folder.SimpleAverages.assign(14, tSimpleAverage{.Xm = 1, .nR = 9});
    ComputeSimpleAverages(f.st.Folder, f.st.Model, f.st.Config, f.ui, 2);
    EXPECT_EQ(f.st.Folder.SimpleAverages, sequential);
    EXPECT_EQ(f.Read("Simple.AVG"), file);

    // Cancel pressed while file 3 was computed: 0..3 are done, the rest keep their values.
    const tSimpleAverage old{.Xm = 1, .Ym = 2, .Scatter = 3, .nR = 9};
    f.st.Folder.SimpleAverages.assign(14, old);
    f.ui.Messages.clear();
    f.ui.CancelAtStep = 3;
    std::optional<std::string> fileWhenShown;
    const auto shown = [&] {
        EXPECT_TRUE(f.ui.Messages.empty()) << "the windows show the results before the message";
        fileWhenShown = f.Read("Simple.AVG");
    };
    const SimpleAveragesRun cancelled =
        ComputeSimpleAverages(f.st.Folder, f.st.Model, f.st.Config, f.ui, 2, shown);
    EXPECT_EQ(cancelled.Processed, 4);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(f.ui.ProgressSteps, (std::vector<int>{0, 1, 2, 3}));
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(f.st.Folder.SimpleAverages[i], i < 4 ? sequential[i] : old) << i;
    EXPECT_EQ(fileWhenShown, f.Read("Simple.AVG")) << "shown after Simple.AVG is written";
    EXPECT_EQ(f.ui.Messages, (std::vector<std::string>{
                                 "4 plot files processed! The run was cancelled: the other 10 "
                                 "plot files keep their previous simple averages."}));
    EXPECT_NE(f.Read("Simple.AVG").find("F14.P1\t1.0\t2.0\t9\t3.0\r\n"), std::string::npos);
}

TEST(SimpleAverages, UnreadableFileKeepsItsEntryAndAFailedWriteIsReported) {
    Folder f;
    f.dir.write("A.P1", PlotText("T(C)", "X", {0, 100, 0, 100}, Triangle));
    f.dir.write("B.P1", "");
    f.Load();
    std::filesystem::remove(JoinPath(f.dir.path(), "B.P1"));
    f.st.Folder.SimpleAverages[1] = {.Xm = 7, .nR = 3};
    // A folder in the way of Simple.AVG: it can not be replaced.
    std::filesystem::create_directory(JoinPath(f.dir.path(), "Simple.AVG"));
    EXPECT_FALSE(ComputeSimpleAverages(f.st.Folder, f.st.Model, f.st.Config, f.ui).Saved);
    EXPECT_EQ(f.st.Folder.SimpleAverages[1], (tSimpleAverage{.Xm = 7, .nR = 3}));
    const std::string dir = f.dir.path();
    EXPECT_EQ(f.ui.Messages,
              (std::vector<std::string>{"Error: can not open plot-file " + dir + "/B.P1",
                                        dir + "/Simple.AVG could not be written: a folder, not "
                                              "a regular file",
                                        "2 plot files processed!"}));
    EXPECT_TRUE(std::filesystem::is_directory(JoinPath(dir, "Simple.AVG")));
}
