// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Diagnostics of simple averages on straight curves, where the answers are
// known: the leave-one-out averages, the distances, the shifts and the
// jackknife, and their run over a folder.
#include "averaging/simple_averages.h"
#include "averaging/simple_diagnostics.h"
#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "commands/recompute_simple_average.h"
#include "plotfiles/plot_file_list.h"
#include "util/files.h"

#include "cli_support.h"
#include "simple_plot_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

using namespace gbx;
using test::CurveText;
using test::PlotText;

namespace {

// Without one of its lines the other two meet at a vertex, (10, 30), (30, 10)
// or (10, 10).
const std::vector<CurveText>& Triangle = test::TriangleCurves;

// Wraps the curves in a plot file with the X title "T(C)", the Y title "X" and both axes from 0 to
// 100, then diagnoses it; the model defaults to empty, and the two trailing flags are always true
// and false here.
SimpleDiagnostics Diagnose(const std::vector<CurveText>& curves, bool weighted = false,
                           const PlotModel& model = {}) {
    return SimpleDiagnosticsOfFile(PlotText("T(C)", "X", {0, 100, 0, 100}, curves), model, weighted,
                                   true, false);
}

// The minimiser stops where the gradient norm of a cone-shaped objective stays
// above its threshold: within a few thousandths of the tip.
constexpr double AtTip = 0.01;

} // namespace

TEST(JackknifeOf, ThreeVerticesGiveTheirDeviationsAndCorrelation) {
    // Mean (50/3, 50/3); Σdx² = Σdy² = 2400/9, Σdxdy = -1200/9; factor 2/3.
    const auto j = JackknifeOf({{10, 30}, {30, 10}, {10, 10}});
    ASSERT_TRUE(j);
    // sqrt(2/3 × 2400/9) = sqrt(1600/9) = 40/3, and Y has the same sum of squares, so SYm is 40/3
    // as well.
    EXPECT_NEAR(j->SXm, 40.0 / 3, 1e-12);
    EXPECT_NEAR(j->SYm, 40.0 / 3, 1e-12);
    ASSERT_TRUE(j->Correlation);
    // (-1200/9) over sqrt(2400/9 × 2400/9) gives -0.5; the factor 2/3 cancels out of the
    // correlation.
    EXPECT_NEAR(*j->Correlation, -0.5, 1e-12);

    EXPECT_FALSE(JackknifeOf({{1, 2}, {3, 4}})) << "two leave-one-out averages give no jackknife";
    // All three Y equal 5, so every Y deviation is zero: SYm is exactly 0 and the correlation
    // would divide by zero, so it is left empty.
    const auto flat = JackknifeOf({{1, 5}, {2, 5}, {3, 5}});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->SYm, 0);
    EXPECT_FALSE(flat->Correlation) << "no correlation without a deviation in Y";
}

TEST(SimpleDiagnostics, TriangleLeavesEachVertexWithScatterZeroAndItsJackknife) {
    for (const bool weighted : {false, true}) {
        SCOPED_TRACE(weighted ? "weighted" : "unweighted");
        const SimpleDiagnostics d = Diagnose(Triangle, weighted);
        ASSERT_TRUE(SimpleAverageKnown(d.Average));
        ASSERT_EQ(d.Curves.size(), 3u);
        // Curve 1 (y = 10) left out leaves x = 10 and x + y = 40, which cross at (10, 30); curve 2
        // left out leaves (30, 10); curve 3 left out leaves (10, 10).
        const XYCoord vertices[] = {{10, 30}, {30, 10}, {10, 10}};
        double squares = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const CurveDiagnostics& c = d.Curves[k];
            EXPECT_EQ(c.Number, int(k + 1));
            ASSERT_TRUE(c.LeftOut && c.Distance && c.Shift);
            EXPECT_NEAR(c.LeftOut->Xm, vertices[k].X, AtTip);
            EXPECT_NEAR(c.LeftOut->Ym, vertices[k].Y, AtTip);
            EXPECT_NEAR(c.LeftOut->Scatter, 0, AtTip);
            // Shift is the distance from the full average to the leave-one-out average:
            // unweighted, (15, 15) to (10, 30) gives hypot(5, 15) ≈ 15.81.
            EXPECT_NEAR(*c.Shift,
                        std::hypot(vertices[k].X - d.Average.Xm, vertices[k].Y - d.Average.Ym),
                        AtTip);
            // Distance runs from the full average to each line: from (15, 15) it is 5, 5 and 10/√2
            // ≈ 7.07, so the root-mean-square below is sqrt(100/3) ≈ 5.77.
            squares += *c.Distance * *c.Distance;
        }
        if (!weighted) {
            // Unweighted, Scatter is the root-mean-square of the three distances.
            EXPECT_NEAR(std::sqrt(squares / 3), d.Average.Scatter, 1e-9);
        }
        // The Equilibrium text joins the curve's two labels with "=".
        EXPECT_EQ(d.Curves[0].Equilibrium, "Grt=Bt");
        EXPECT_EQ(d.Curves[2].Equilibrium, "Qz+Ab=Jd");
        ASSERT_TRUE(d.Jack && d.Jack->Correlation);
        // Each vertex is found only to within AtTip, so the exact jackknife values are allowed
        // twice that.
        EXPECT_NEAR(d.Jack->SXm, 40.0 / 3, 2 * AtTip);
        EXPECT_NEAR(d.Jack->SYm, 40.0 / 3, 2 * AtTip);
        EXPECT_NEAR(*d.Jack->Correlation, -0.5, 2 * AtTip);
    }
}

TEST(SimpleDiagnostics, TwoLinesHaveNoLeaveOneOutAverageAndNoJackknife) {
    // y = 10 and x = 10 cross at (10, 10), which lies on both lines, so each distance is zero;
    // leaving either line out leaves a single curve.
    const SimpleDiagnostics d = Diagnose({Triangle[0], Triangle[1]});
    ASSERT_TRUE(SimpleAverageKnown(d.Average));
    EXPECT_NEAR(d.Average.Xm, 10, AtTip);
    EXPECT_NEAR(d.Average.Ym, 10, AtTip);
    ASSERT_EQ(d.Curves.size(), 2u);
    for (const CurveDiagnostics& c : d.Curves) {
        ASSERT_TRUE(c.Distance);
        EXPECT_NEAR(*c.Distance, 0, AtTip);
        EXPECT_FALSE(c.LeftOut) << "one curve alone has no average";
        EXPECT_FALSE(c.Shift);
    }
    // With no leave-one-out average there are fewer than the three points a jackknife needs.
    EXPECT_FALSE(d.Jack);

    // A single curve crosses nothing, so the file itself has no average.
    const SimpleDiagnostics one = Diagnose({Triangle[0]});
    EXPECT_FALSE(SimpleAverageKnown(one.Average));
    ASSERT_EQ(one.Curves.size(), 1u);
    EXPECT_FALSE(one.Curves[0].Distance) << "no distance without an average";
}

TEST(SimpleDiagnostics, AFarCurveHasTheLargestDistanceAndShiftAndComesFirst) {
    std::vector<CurveText> curves = Triangle;
    // The line y = 90 is inserted as the second curve, so its Number is 2 and the triangle's lines
    // become 1, 3 and 4.
    curves.insert(curves.begin() + 1, {{{0, 90}, {100, 90}}, "Coe", "Qz"});
    const SimpleDiagnostics d = Diagnose(curves);
    ASSERT_EQ(d.Curves.size(), 4u);
    const CurveDiagnostics& far = d.Curves[1];
    EXPECT_EQ(far.Number, 2);
    for (std::size_t k : {0u, 2u, 3u}) {
        EXPECT_GT(*far.Distance, *d.Curves[k].Distance);
        EXPECT_GT(*far.Shift, *d.Curves[k].Shift);
    }
    // Without it the triangle's own average comes back.
    const tSimpleAverage triangle = Diagnose(Triangle).Average;
    // Leaving the far line out leaves the triangle, so its leave-one-out average is the triangle's
    // own; the two are computed separately, hence the tolerance.
    EXPECT_NEAR(far.LeftOut->Xm, triangle.Xm, 1e-6);
    EXPECT_NEAR(far.LeftOut->Ym, triangle.Ym, 1e-6);
    // ByShift returns indices into Curves in order of decreasing shift, so the far curve's index 1
    // comes first and the loop checks that the shifts never increase.
    const auto order = ByShift(d);
    EXPECT_EQ(order.front(), 1u);
    for (std::size_t p = 1; p < order.size(); ++p)
        EXPECT_GE(*d.Curves[order[p - 1]].Shift, *d.Curves[order[p]].Shift);
}

// The leave-one-out average is, bit for bit, the average of the file with that
// equilibrium hidden, weighted or not, on a pressure axis shown in kbar; a
// second curve of the same equilibrium goes with it, and a curve already
// hidden keeps its number.
TEST(SimpleDiagnostics, LeftOutIsTheAverageWithThatEquilibriumHidden) {
    // Curve 5 lists Bt then Grt, the same equilibrium as curve 1; curve 4 is the one set invisible
    // in the model.
    std::vector<CurveText> curves = {
        {{{0, 1000}, {50, 1000}, {100, 1200}}, "Grt", "Bt"},
        {{{20, 0}, {25, 2000}}, "Ky", "Sil"},
        {{{0, 1800}, {100, 200}}, "Qz+Ab", "Jd"},
        {{{0, 100}, {100, 100}}, "Chl", "Ms"}, // hidden below
        {{{60, 0}, {80, 2000}}, "Bt", "Grt"},  // Grt=Bt again
        {{{0, 300}, {100, 1900}}, "Coe", "Qz"},
    };
    const std::string text = PlotText("T(C)", "P(bar)", {0, 100, 0, 2000}, curves);
    PlotModel model;
    // One equilibrium per curve, in curve order, with both labels parsed into it; only the fourth,
    // found by its address, is made invisible.
    for (const CurveText& c : curves) {
        tEquilibrium e;
        ParseLabel(model, 0, c.Left, e);
        ParseLabel(model, 1, c.Right, e);
        e.Visible = &c != &curves[3];
        model.Equilibria.push_back(e);
    }
    for (const bool weighted : {false, true}) {
        SCOPED_TRACE(weighted ? "weighted" : "unweighted");
        // The diagnostics' own average must equal the plain average of the same file and model
        // exactly.
        const SimpleDiagnostics d = SimpleDiagnosticsOfFile(text, model, weighted, true, false);
        EXPECT_EQ(d.Average, SimpleAverageOfFile(text, model, weighted, true, false));
        // The hidden curve gets no entry, so five of the six curves remain.
        ASSERT_EQ(d.Curves.size(), 5u);
        const int numbers[] = {1, 2, 3, 5, 6};
        // Curves 1 and 5 share equilibrium entry 4, so hiding that entry removes both; each other
        // curve maps to its own entry.
        const std::size_t equilibrium[] = {4, 1, 2, 4, 5}; // the last entry of its phases
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(d.Curves[k].Number, numbers[k]);
            PlotModel hidden = model;
            hidden.Equilibria[equilibrium[k]].Visible = false;
            const tSimpleAverage expected =
                SimpleAverageOfFile(text, hidden, weighted, true, false);
            ASSERT_TRUE(SimpleAverageKnown(expected));
            ASSERT_TRUE(d.Curves[k].LeftOut);
            // Exact equality: each leave-one-out average must come out the same as a full average
            // of the file with that entry hidden.
            EXPECT_EQ(d.Curves[k].LeftOut->Xm, expected.Xm) << "curve " << numbers[k];
            EXPECT_EQ(d.Curves[k].LeftOut->Ym, expected.Ym) << "curve " << numbers[k];
            EXPECT_EQ(d.Curves[k].LeftOut->Scatter, expected.Scatter) << "curve " << numbers[k];
        }
        // Hiding one equilibrium drops both of its curves, so curves 1 and 5 share one
        // leave-one-out average.
        EXPECT_EQ(d.Curves[0].LeftOut, d.Curves[3].LeftOut);
        // The Y axis runs to 2000 bar, so a Ym below 2 shows the average is given in kbar.
        EXPECT_LT(d.Average.Ym, 2.0) << "in kbar";
        EXPECT_TRUE(d.Jack) << "four equilibria, each left out with an average";
    }
}

TEST(SimpleDiagnostics, JackknifeEllipseRunsThroughItsExtremes) {
    // SXm 3, SYm 2 and correlation 0.6 around the centre (10, 20), in 400 steps.
    const Jackknife j{3, 2, 0.6};
    const auto ring = JackknifeEllipse(10, 20, j, 400);
    // 400 steps give 401 points because the ring closes on its starting point.
    ASSERT_EQ(ring.size(), 401u);
    EXPECT_EQ(ring.front(), ring.back());
    double maxX = 0, maxY = 0;
    for (const XYCoord& p : ring) {
        maxX = std::max(maxX, p.X - 10);
        maxY = std::max(maxY, p.Y - 20);
    }
    // The 1-sigma ellipse reaches SXm and SYm from its centre along each axis.
    EXPECT_NEAR(maxX, 3, 1e-3);
    EXPECT_NEAR(maxY, 2, 1e-3);
}

TEST(SimpleDiagnostics, FolderRunGivesTheSameAveragesOnEveryCoreWithTheirDiagnostics) {
    test::ScratchDir dir;
    AppState st;
    ScriptedUi ui;
    st.Model.WorkDir = dir.path();
    st.Config.Extensions = {"P1"};
    st.Config.ExtensionChecked = {true};
    // Twelve files, F10.P1 to F21.P1: the first line moves to y = 10 + i, and every fourth file (i
    // = 3, 7, 11) keeps only two curves.
    for (int i = 0; i < 12; ++i) {
        std::vector<CurveText> curves = Triangle;
        curves[0].Nodes = {{0, 10.0 + i}, {100, 10.0 + i}};
        if (i % 4 == 3) curves.resize(2);
        dir.write("F" + std::to_string(10 + i) + ".P1",
                  PlotText("T(C)", "X", {0, 100, 0, 100}, curves));
    }
    LoadFolderSideFiles(st, ui);
    // One thread with no diagnostics gives the reference averages, and every diagnosis slot must
    // stay empty.
    ComputeSimpleAverages(st.Folder, st.Model, st.Config, ui, 1);
    const auto plain = st.Folder.SimpleAverages;
    for (const auto& d : st.Folder.SimpleDiagnoses)
        EXPECT_FALSE(d) << "no diagnostics unless asked";

    for (const unsigned threads : {1u, 2u}) {
        // The trailing true asks for diagnostics; with one or two threads the averages must stay
        // the same, and each file gets one entry per curve it used (nR).
        ComputeSimpleAverages(st.Folder, st.Model, st.Config, ui, threads, {}, true);
        EXPECT_EQ(st.Folder.SimpleAverages, plain);
        ASSERT_EQ(st.Folder.SimpleDiagnoses.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const auto& d = st.Folder.SimpleDiagnoses[i];
            ASSERT_TRUE(d);
            EXPECT_EQ(d->Average, plain[i]);
            EXPECT_EQ(d->Curves.size(), std::size_t(plain[i].nR));
            // Only the three-curve files yield three leave-one-out averages, the fewest a
            // jackknife takes.
            EXPECT_EQ(bool(d->Jack), plain[i].nR == 3);
        }
    }
    // A later run without diagnostics must clear the ones left by the run before.
    ComputeSimpleAverages(st.Folder, st.Model, st.Config, ui, 2);
    EXPECT_FALSE(st.Folder.SimpleDiagnoses[0]) << "a run without them leaves none stale";
}

TEST(SimpleAveragesMode, DiagnosticsAddCurvesAndJackknifeAndChangeNothingElse) {
    test::ScratchDir dir;
    std::vector<CurveText> pointFirst = Triangle;
    // The one-node curve is not used but still counts in the numbering, so the triangle's curves
    // are numbered 2, 3 and 4.
    pointFirst.insert(pointFirst.begin(), {{{5, 5}}, "Ms", "Kfs"}); // one node: not used
    dir.write("A.P1", PlotText("T(C)", "X", {0, 100, 0, 100}, pointFirst));
    dir.write("B.P1", PlotText("T(C)", "X", {0, 100, 0, 100}, {Triangle[0], Triangle[1]}));
    const auto plain = test::RunCli({"--simple-averages", dir.path()});
    // The plain run's Simple.AVG is kept to show that the diagnostics run writes the same bytes.
    const std::string simpleAvg = ReadFileBytes(JoinPath(dir.path(), "Simple.AVG")).value_or("");
    const auto diag = test::RunCli({"--simple-averages", "--diagnostics", dir.path()});
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    ASSERT_EQ(diag.Status, 0) << diag.Err;
    EXPECT_EQ(ReadFileBytes(JoinPath(dir.path(), "Simple.AVG")).value_or(""), simpleAvg);
    EXPECT_EQ(plain.Out.find("Curves"), std::string::npos);

    // ordered_json keeps keys in the order they were written, so the key list below checks the
    // output's order.
    auto json = nlohmann::ordered_json::parse(diag.Out);
    const auto& a = json["Files"][0];
    ASSERT_EQ(a["Curves"].size(), 3u);
    EXPECT_EQ(a["Curves"][0]["Number"], 2) << "numbered among all curves of the file";
    EXPECT_EQ(a["Curves"][0]["Equilibrium"], "Grt=Bt");
    EXPECT_EQ(a["Curves"][2]["Number"], 4);
    std::vector<std::string> keys;
    for (const auto& [key, value] : a["Curves"][0].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Number", "Equilibrium", "Distance", "LeftOut"}));
    EXPECT_NEAR(a["Curves"][0]["LeftOut"]["Xm"].get<double>(), 10, AtTip);
    EXPECT_NEAR(a["Curves"][0]["LeftOut"]["Ym"].get<double>(), 30, AtTip);
    EXPECT_NEAR(a["Curves"][0]["LeftOut"]["Scatter"].get<double>(), 0, AtTip);
    EXPECT_NEAR(a["Jackknife"]["SXm"].get<double>(), 40.0 / 3, 2 * AtTip);
    EXPECT_NEAR(a["Jackknife"]["Correlation"].get<double>(), -0.5, 2 * AtTip);
    // File B has two lines: each leave-one-out has one curve and no average, so LeftOut and
    // Jackknife are null.
    const auto& b = json["Files"][1];
    EXPECT_TRUE(b["Curves"][0]["LeftOut"].is_null());
    EXPECT_TRUE(b["Jackknife"].is_null());

    // Without the two keys the output is the plain one, byte for byte.
    for (auto& file : json["Files"]) {
        file.erase("Curves");
        file.erase("Jackknife");
    }
    // The compact dump with a trailing newline must match the plain run, so the diagnostics only
    // add the two keys and change nothing else in any file's entry.
    EXPECT_EQ(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
              plain.Out);
}

// A click in the Curves view: the equilibrium hidden on the chart, the file's
// average computed again is the leave-one-out average it listed.
TEST(SimpleDiagnostics, RecomputingAfterHidingGivesTheLeftOutAverage) {
    test::ScratchDir dir;
    AppState st;
    ScriptedUi ui;
    st.Config.Extensions = {"P1"};
    st.Config.ExtensionChecked = {true};
    std::vector<CurveText> curves = Triangle;
    // A fourth line, y = 90, gives a file whose leave-one-out averages differ from its average.
    curves.push_back({{{0, 90}, {100, 90}}, "Coe", "Qz"});
    dir.write("A.P1", PlotText("T(C)", "X", {0, 100, 0, 100}, curves));
    ASSERT_TRUE(LoadIntoFolder(st, ui, JoinPath(dir.path(), "A.P1")));
    BuildChart(st, true);
    ComputeSimpleAverages(st.Folder, st.Model, st.Config, ui, 1);
    EXPECT_FALSE(SimpleDiagnosesComplete(st.Folder));

    // Recomputing file 0 with nothing hidden returns its diagnostics and stores them, after which
    // the folder's diagnoses are complete.
    const auto before = RecomputeSimpleAverage(st, ui, 0);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Average, st.Folder.SimpleAverages[0]) << "nothing hidden: the same average";
    EXPECT_TRUE(SimpleDiagnosesComplete(st.Folder));

    // Index 3 is the fourth equilibrium, so the next average uses three curves.
    SetEquilibriumChecked(st, 3, false); // Coe=Qz
    const auto after = RecomputeSimpleAverage(st, ui, 0);
    ASSERT_TRUE(after && before->Curves[3].LeftOut);
    EXPECT_EQ(after->Average.nR, 3);
    // Exact equality shows that the recompute after hiding and the listed leave-one-out average
    // give the same numbers.
    EXPECT_EQ(after->Average.Xm, before->Curves[3].LeftOut->Xm);
    EXPECT_EQ(after->Average.Ym, before->Curves[3].LeftOut->Ym);
    EXPECT_EQ(st.Folder.SimpleAverages[0], after->Average);
    // The recompute also rewrites Simple.AVG, whose first record starts with the file name and a
    // tab.
    EXPECT_EQ(ReadFileBytes(JoinPath(dir.path(), "Simple.AVG")).value_or("").substr(0, 5),
              "A.P1\t");

    // With the plot file deleted, the recompute fails, keeps the folder's entry and reports
    // exactly one error.
    std::filesystem::remove(JoinPath(dir.path(), "A.P1"));
    ui.Messages.clear();
    EXPECT_FALSE(RecomputeSimpleAverage(st, ui, 0));
    EXPECT_EQ(st.Folder.SimpleAverages[0], after->Average) << "an unreadable file keeps its entry";
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0].rfind("Error: can not open plot-file ", 0), 0u);
}
