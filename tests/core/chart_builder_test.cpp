// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart builder: titles and their numbering, colours, styles carried over
// through Equilibria, axis ranges, the chart title, and the empty chart.
#include "commands/chart_builder.h"
#include "commands/components.h"
#include "model/plot_model.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gbx {
namespace {

// A reaction as its two label texts: left-hand side, right-hand side.
struct Reaction {
    std::string Left;
    std::string Right;
};

// Parses both sides into the same curve; each EXPECT fails the test if a label is rejected. An
// empty Right skips side 1, and the points rise with y, so curves of one plot differ.
tCurve MakeCurve(const PlotModel& model, const Reaction& r, double y = 3) {
    tCurve c;
    EXPECT_EQ(ParseLabel(model, 0, r.Left, c), LabelResult::Ok);
    if (!r.Right.empty()) {
        EXPECT_EQ(ParseLabel(model, 1, r.Right, c), LabelResult::Ok);
    }
    c.Coords = {{500, y}, {600, y + 1}, {700, y + 3}};
    return c;
}

// Appends a plot as the reader would: plot, path, information text, and the
// ranges merged into AxisRange.
void AddPlot(AppState& state, const std::string& name, const std::vector<Reaction>& reactions,
             std::array<std::array<double, 2>, 2> range = {{{600, 900}, {2, 10}}}) {
    PlotModel& m = state.Model;
    tPlot plot;
    // The title is split into two literals so that the hex escape ends before the C, which would
    // otherwise be read as another hex digit.
    plot.AxisTitle = {"T(\xB0"
                      "C)",
                      "P(kbar)"};
    plot.Range = range;
    double y = 3;
    for (const Reaction& r : reactions)
        plot.Curves.push_back(MakeCurve(m, r, y++));
    m.Plots.push_back(plot);
    m.PlotFiles.push_back("/data/rocks/" + name);
    m.PlotInfo.push_back("  info of " + name + "\r\n");
    // The first plot sets AxisRange; each later plot widens it to the union of the ranges.
    if (m.Plots.size() == 1) {
        m.AxisRange = range;
    } else {
        for (int a = 0; a < 2; ++a) {
            m.AxisRange[a][0] = std::min(m.AxisRange[a][0], range[a][0]);
            m.AxisRange[a][1] = std::max(m.AxisRange[a][1], range[a][1]);
        }
    }
}

void Open(AppState& state, const std::string& name, const std::vector<Reaction>& reactions) {
    // Clearing first leaves the opened file as the only plot, while Combine keeps the earlier
    // ones. Both build with the plot-files window filled.
    ClearPlots(state.Model);
    AddPlot(state, name, reactions);
    BuildChart(state, true);
}

void Combine(AppState& state, const std::string& name, const std::vector<Reaction>& reactions) {
    AddPlot(state, name, reactions);
    BuildChart(state, true);
}

// The third reaction carries coefficients, and they stay in its title.
const std::vector<Reaction> ThreeCurves = {{"Grt+Ky", "Sil"}, {"Ms+Qz", "Kfs"}, {"2Grt+Qz", "3Ky"}};

std::vector<std::string> Titles(const AppState& state) {
    std::vector<std::string> t;
    for (const ChartSeries& s : state.Chart.Series)
        t.push_back(s.Title);
    return t;
}

TEST(ChartBuilder, TitlesNumberCurvesAndPlots) {
    AppState state;
    Open(state, "A.P1", ThreeCurves);
    // With a single plot, a title is the curve number, then Left=Right.
    EXPECT_EQ(state.Chart.Series[2].Title, "3. 2Grt+Qz=3Ky");

    Combine(state, "B.P1", ThreeCurves);
    ASSERT_EQ(state.Chart.Series.size(), 6u);
    // Once combined, each title is prefixed with its plot number: series 5 is plot 2, curve 3.
    EXPECT_EQ(state.Chart.Series[5].Title, "2.3. 2Grt+Qz=3Ky");
    // The Equilibria list mirrors the series titles one to one.
    EXPECT_EQ(state.EquilibriaView.Items, Titles(state));
    // Each series draws its own curve.
    for (std::size_t s = 0; s < state.Chart.Series.size(); ++s) {
        // SeriesCurves maps each series back to its plot and curve; with three curves per plot,
        // series s is plot s / 3, curve s % 3.
        const CurveRef r = state.Model.SeriesCurves[s];
        EXPECT_EQ(state.Chart.Series[s].Points, state.Model.Curve(r).Coords);
        EXPECT_EQ(r.Plot, int(s / 3));
        EXPECT_EQ(r.Curve, int(s % 3));
    }
}

TEST(ChartBuilder, SecondPlotRenumbersTheFirstAndThirdChangesNothing) {
    AppState state;
    Open(state, "A.P1", {{"Grt", "Ky"}});
    EXPECT_EQ(Titles(state), (std::vector<std::string>{"1. Grt=Ky"}));
    // A single plot's memo is its info without leading spaces or the CRLF, and without a header.
    EXPECT_EQ(state.PlotFilesView.Memo, (std::vector<std::string>{"info of A.P1"}));

    Combine(state, "B.P1", {{"Ms", "Kfs"}});
    EXPECT_EQ(Titles(state), (std::vector<std::string>{"1.1. Grt=Ky", "2.1. Ms=Kfs"}));
    EXPECT_EQ(state.EquilibriaView.Items, Titles(state));
    // Combining renumbers the first plot and puts a "*** n ***" line before each info.
    EXPECT_EQ(state.PlotFilesView.Memo,
              (std::vector<std::string>{"*** 1 ***", "info of A.P1", "*** 2 ***", "info of B.P1"}));
    // The selection moves to the series of the newest plot: 1 here and 2 after the third file.
    EXPECT_EQ(state.EquilibriaView.Selected, 1);

    Combine(state, "C.P1", {{"Sil", "Ky"}});
    EXPECT_EQ(Titles(state),
              (std::vector<std::string>{"1.1. Grt=Ky", "2.1. Ms=Kfs", "3.1. Sil=Ky"}));
    EXPECT_EQ(state.PlotFilesView.Memo.size(), 6u);
    EXPECT_EQ(state.PlotFilesView.Memo[4], "*** 3 ***");
    EXPECT_EQ(state.PlotFilesView.PlotsCount, 3);
    EXPECT_EQ(state.PlotFilesView.EquilibriaCount, 1);
    EXPECT_EQ(state.EquilibriaView.Selected, 2);
}

TEST(ChartBuilder, BuildAfterARefusedReadAddsNothingTwice) {
    AppState state;
    Open(state, "A.P1", {{"Grt", "Ky"}});
    Combine(state, "B.P1", {{"Ms", "Kfs"}});
    // A build over unchanged plots yields the same series, memo and map, so BuildChart rebuilds
    // from the model rather than appending to the chart.
    BuildChart(state, true); // the third file was refused: same plots as before
    EXPECT_EQ(Titles(state), (std::vector<std::string>{"1.1. Grt=Ky", "2.1. Ms=Kfs"}));
    EXPECT_EQ(state.Model.SeriesCurves.size(), 2u);
    EXPECT_EQ(state.PlotFilesView.Memo.size(), 4u);
}

TEST(ChartBuilder, PlotsReadAfterClearingAreBuiltAfresh) {
    AppState state;
    Open(state, "A.P1", {{"Grt", "Ky"}});
    Combine(state, "B.P1", {{"Ms", "Kfs"}});
    Combine(state, "C.P1", {{"Sil", "Ky"}});
    // Cleared, then two plots read before the next build.
    ClearPlots(state.Model);
    AddPlot(state, "A.P1", {{"Grt", "Ky"}});
    AddPlot(state, "D.P1", {{"Ms", "Kfs"}});
    // Both plots read since the clear count as new, so the numbering and memo start again from 1.
    BuildChart(state, true);
    EXPECT_EQ(Titles(state), (std::vector<std::string>{"1.1. Grt=Ky", "2.1. Ms=Kfs"}));
    // The chart title uses the file names without their folder.
    EXPECT_EQ(state.Chart.TitleLines, (std::vector<std::string>{"A.P1, D.P1"}));
    EXPECT_EQ(state.PlotFilesView.Memo,
              (std::vector<std::string>{"*** 1 ***", "info of A.P1", "*** 2 ***", "info of D.P1"}));
    EXPECT_EQ(state.Model.SeriesCurves.size(), 2u);
}

TEST(ChartBuilder, ColourCounterRestartsForEveryPlotAndWraps) {
    AppState state;
    state.Config.AutoColor = true;
    state.Config.ColorList.clear();
    // Colours 0x10 to 0x100 make each list index easy to recognise in the checks.
    for (TColor c = 1; c <= 16; ++c)
        state.Config.ColorList.push_back(c * 0x10);
    std::vector<Reaction> seventeen;
    for (char a = 'A'; a < 'A' + 17; ++a)
        seventeen.push_back({std::string("Ph") + a, "Qz"});
    Open(state, "A.P1", seventeen);
    ASSERT_EQ(state.Chart.Series.size(), 17u);
    for (std::size_t s = 0; s < 16; ++s)
        EXPECT_EQ(state.Chart.Series[s].Color, (s + 1) * 0x10);
    EXPECT_EQ(state.Chart.Series[16].Color, 0x10u) << "the 17th of 16 colours is the first";

    // Combined: a known equilibrium keeps its colour and does not advance the
    // counter; the first new one of the plot takes the first colour again.
    Combine(state, "B.P1", {{"PhB", "Qz"}, {"Ky", "Sil"}, {"Grt", "Alm"}});
    // PhB=Qz matches series 1 of A, so it keeps 0x20. Ky=Sil is the plot's first new equilibrium
    // and takes 0x10, then Grt=Alm takes 0x20. Only two equilibria are added: 17 + 2 = 19.
    EXPECT_EQ(state.Chart.Series[17].Color, 0x20u);
    EXPECT_EQ(state.Chart.Series[18].Color, 0x10u);
    EXPECT_EQ(state.Chart.Series[19].Color, 0x20u);
    EXPECT_EQ(state.Model.Equilibria.size(), 19u);

    // Without automatic colours every new equilibrium is grey.
    state.Config.AutoColor = false;
    Open(state, "C.P1", {{"Ms", "Kfs"}});
    // Reopening keeps the equilibria list, but Ms=Kfs is new to it and so gets CurveGrey.
    EXPECT_EQ(state.Chart.Series[0].Color, CurveGrey);
}

// How an equilibrium was restyled before a second file showing it is loaded.
struct CarriedStyle {
    const char* Name;
    bool Hidden;
    bool Selected;
    TColor Color;
    int Width;
    // Lets gtest print a parameter by its name in failure reports.
    friend void PrintTo(const CarriedStyle& c, std::ostream* os) { *os << c.Name; }
};

class ChartBuilderStyles : public ::testing::TestWithParam<CarriedStyle> {};

TEST_P(ChartBuilderStyles, ComeBackThroughEquilibria) {
    const CarriedStyle& p = GetParam();
    for (bool combine : {false, true}) {
        SCOPED_TRACE(combine ? "combined" : "opened");
        AppState state;
        Open(state, "A.P1", {{"Grt", "Ky"}, {"Ms", "Kfs"}});
        // The tag indexes Equilibria, so changing that entry restyles the equilibrium that the
        // second file meets again.
        const int tag = state.Chart.Series[1].Tag;
        tEquilibrium& e = state.Model.Equilibria[std::size_t(tag)];
        e.Visible = !p.Hidden;
        e.Selected = p.Selected;
        e.Color = p.Color;
        e.Width = std::uint8_t(p.Width);

        // The same equilibrium written the other way round is the same one.
        if (combine)
            Combine(state, "B.P1", {{"Sil", "Ky"}, {"Kfs", "Ms"}});
        else
            Open(state, "B.P1", {{"Sil", "Ky"}, {"Kfs", "Ms"}});
        // The last series is B's Kfs=Ms, the reversed Ms=Kfs.
        const std::size_t s = state.Chart.Series.size() - 1;
        const ChartSeries& series = state.Chart.Series[s];
        const tCurve& curve = state.Model.Curve(state.Model.SeriesCurves[s]);
        EXPECT_EQ(series.Tag, tag);
        EXPECT_EQ(series.Active, !p.Hidden);
        EXPECT_EQ(bool(state.EquilibriaView.Checked[s]), !p.Hidden);
        // A selected series is drawn with SelectedColor and SelectedWidth, while Equilibria and
        // the curve keep the stored colour and width.
        EXPECT_EQ(series.Color, p.Selected ? SelectedColor : p.Color);
        EXPECT_EQ(series.PenWidth, p.Selected ? SelectedWidth : p.Width);
        // The stored style stays the unselected one.
        EXPECT_EQ(state.Model.Equilibria[std::size_t(tag)].Color, p.Color);
        EXPECT_EQ(curve.Color, p.Color);
        EXPECT_EQ(int(curve.Width), p.Width);
        EXPECT_EQ(curve.Visible, !p.Hidden);
        EXPECT_EQ(curve.Selected, p.Selected);
        // Grt=Ky, Ms=Kfs and Sil=Ky: the reversed reaction adds no entry, whether opened or
        // combined.
        EXPECT_EQ(state.Model.Equilibria.size(), 3u);
    }
}

// The lambda names each instance after Name, so each name must be a valid test name, with
// underscores rather than spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ChartBuilderStyles,
                         ::testing::Values(CarriedStyle{"hidden", true, false, 0x0000FF, 1},
                                           CarriedStyle{"recoloured", false, false, 0x123456, 3},
                                           CarriedStyle{"selected", false, true, 0x00FF00, 1},
                                           CarriedStyle{"hidden_and_selected", true, true, 0x00FF00,
                                                        4}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ChartBuilder, OfTwoEquilibriaWithTheSamePhasesTheLastGivesTheStyle) {
    AppState state;
    PlotModel& m = state.Model;
    // Three Ky=Sil entries; the middle one is replaced below, leaving matches at 0 and 2.
    for (TColor color : {0x111111u, 0x222222u, 0x333333u}) {
        tEquilibrium e = MakeCurve(m, {"Ky", "Sil"});
        e.Color = color;
        e.Width = 2;
        e.Visible = true;
        m.Equilibria.push_back(e);
    }
    m.Equilibria[1] = MakeCurve(m, {"Grt", "Qz"}); // another reaction between them
    Open(state, "A.P1", {{"Sil", "Ky"}, {"Ms", "Kfs"}, {"Kfs", "Ms"}});
    ASSERT_EQ(state.Chart.Series.size(), 3u);
    // Sil=Ky matches both entries 0 and 2, and entry 2, the last, gives the tag and the colour
    // 0x333333.
    EXPECT_EQ(state.Chart.Series[0].Tag, 2);
    EXPECT_EQ(state.Chart.Series[0].Color, 0x333333u);
    // A reaction met for the first time is appended, and found there by the
    // next curve of the same plot.
    EXPECT_EQ(state.Chart.Series[1].Tag, 3);
    EXPECT_EQ(state.Chart.Series[2].Tag, 3);
    EXPECT_EQ(m.Equilibria.size(), 4u);
}

TEST(ChartBuilder, NewEquilibriumTakesSymbolWidthAndSelectionFromTheCurve) {
    struct Case {
        int Symbol, WidthCode;
        bool Selected;
        PointerStyle Pointer;
        bool Outline;
        int Width;
    };
    // Each row lists a symbol and width code, then the expected pointer, outline and decoded
    // width. Width code 0 and code 15 both give LinesWidth 3, and symbol 12 draws like symbol 0.
    const Case cases[] = {
        {0, 0, false, PointerStyle::Circle, false, 3}, // width code 0: LinesWidth
        {1, 1, false, PointerStyle::Cross, true, 1},
        {2, 3, false, PointerStyle::DiagCross, true, 2},
        {5, 6, false, PointerStyle::Rectangle, false, 3},
        {7, 9, true, PointerStyle::Star, true, 4},
        {9, 8, false, PointerStyle::SmallDot, false, 4},
        {12, 15, false, PointerStyle::Circle, false, 3}, // outside the tables: as code 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("symbol " + std::to_string(c.Symbol));
        AppState state;
        state.Config.LinesWidth = 3;
        // With a single colour in the list, the new equilibrium's colour is known: 0x0000FF.
        state.Config.ColorList = {0x0000FF};
        AddPlot(state, "A.P1", {{"Grt", "Ky"}});
        tCurve& curve = state.Model.Plots[0].Curves[0];
        curve.Symbol = std::uint8_t(c.Symbol);
        curve.Width = std::uint8_t(c.WidthCode);
        curve.Selected = c.Selected;
        BuildChart(state, true);
        const ChartSeries& s = state.Chart.Series[0];
        const tEquilibrium& e = state.Model.Equilibria[0];
        EXPECT_EQ(s.Pointer, c.Pointer);
        EXPECT_EQ(s.OutlineVisible, c.Outline);
        EXPECT_FALSE(s.PointerVisible);
        EXPECT_EQ(s.PenWidth, c.Selected ? SelectedWidth : c.Width);
        EXPECT_EQ(s.Color, c.Selected ? SelectedColor : TColor(0x0000FF));
        EXPECT_EQ(int(e.Width), c.Width);
        EXPECT_EQ(e.Color, 0x0000FFu);
        EXPECT_EQ(e.NodesShown, c.Outline);
        EXPECT_EQ(e.Selected, c.Selected);
        EXPECT_EQ(int(e.Symbol), c.Symbol);
        // The decoded width is written back to the curve, replacing its code.
        EXPECT_EQ(int(curve.Width), c.Width);
        EXPECT_TRUE(curve.Visible);
    }
}

TEST(ChartBuilder, FixedAxesTakeTheRangeWholeBottomBoundsAreWidened) {
    struct Case {
        double XMin, XMax, YMin, YMax;
        bool Widened;
    };
    const Case cases[] = {
        {600, 900, 2, 10, true},
        {600.5, 900, 2, 10, false},
        {600, 900.25, 2, 10, false},
        {0.2, 1.2, 1, 10, false}, // whole difference, fractional bounds
        {-100, 100, 0, 1, true},
        {600.000001, 900.000001, 2, 10, true}, // within 1e-5 of whole
        {600.000001, 900, 2, 10, false},       // the difference is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.XMin) + ".." + std::to_string(c.XMax));
        AppState state;
        ClearPlots(state.Model);
        AddPlot(state, "A.P1", {{"Grt", "Ky"}}, {{{c.XMin, c.XMax}, {c.YMin, c.YMax}}});
        BuildChart(state, true);
        // A widened case moves each bottom bound out by 1e-5, the same margin as the first case of
        // the tick-position test; Left takes its range unchanged in every case.
        const double d = c.Widened ? 1e-5 : 0;
        EXPECT_FALSE(state.Chart.Bottom.Automatic);
        EXPECT_DOUBLE_EQ(state.Chart.Bottom.Minimum, c.XMin - d);
        EXPECT_DOUBLE_EQ(state.Chart.Bottom.Maximum, c.XMax + d);
        EXPECT_DOUBLE_EQ(state.Chart.Left.Minimum, c.YMin);
        EXPECT_DOUBLE_EQ(state.Chart.Left.Maximum, c.YMax);
    }
}

TEST(ChartBuilder, AutomaticAxesKeepTheirRangeAndTakeSettings) {
    AppState state;
    // With AutoAxes the stored bottom minimum of -7 survives the build instead of becoming the
    // plot's 600.
    state.Config.AutoAxes = true;
    state.Config.LabelSepX = 25;
    state.Config.LabelSepY = 60;
    state.Config.LinesWidth = 2;
    state.Config.ShowLegend = true;
    state.Config.MinorGrid = true;
    state.Config.FillColor = 0xEEEEEE;
    state.Chart.Bottom.Minimum = -7;
    AddPlot(state, "A.P1", {{"Grt", "Ky"}});
    BuildChart(state, true);
    EXPECT_TRUE(state.Chart.Bottom.Automatic);
    EXPECT_TRUE(state.Chart.Left.Automatic);
    EXPECT_EQ(state.Chart.Bottom.Minimum, -7);
    EXPECT_EQ(state.Chart.Bottom.LabelSeparation, 25);
    EXPECT_EQ(state.Chart.Left.LabelSeparation, 60);
    // LinesWidth also sets the axis pen.
    EXPECT_EQ(state.Chart.Left.AxisPenWidth, 2);
    EXPECT_TRUE(state.Chart.ShowLegend);
    EXPECT_TRUE(state.Chart.Left.MinorGrid);
    EXPECT_EQ(state.Chart.FillColor, 0xEEEEEEu);
    EXPECT_EQ(state.Chart.Bottom.Title, "T(\xB0"
                                        "C)");
    EXPECT_EQ(state.Chart.Left.Title, "P(kbar)");
}

TEST(ChartBuilder, ChartTitleListsTwentyFileNames) {
    AppState state;
    std::string expected;
    for (int i = 1; i <= 22; ++i) {
        const std::string name = "S" + std::to_string(i) + ".P1";
        if (i == 1)
            Open(state, name, {{"Grt", "Ky"}});
        else
            Combine(state, name, {{"Grt", "Ky"}});
        // The expected title joins the first twenty names with ", " and then ends with ", ..."
        // once more files follow.
        if (i <= 20) expected += (i > 1 ? ", " : "") + name;
    }
    expected += ", ...";
    ASSERT_EQ(state.Chart.TitleLines.size(), 1u);
    EXPECT_EQ(state.Chart.TitleLines[0], expected);
    EXPECT_EQ(state.Chart.Series.size(), 22u);
    EXPECT_EQ(state.Chart.Series[21].Title, "22.1. Grt=Ky");
}

TEST(ChartBuilder, ComponentsSortedWithoutCaseAndCheckedByVisibleCurves) {
    AppState state;
    Open(state, "A.P1", {{"qz+Grt", "Ky"}, {"Ms", "And"}});
    // Components keep the order of first appearance and the case they were written in. The view
    // sorts them ignoring case, which puts "qz" before "Sil".
    EXPECT_EQ(state.Model.Components, (std::vector<Abbreviation>{"qz", "Grt", "Ky", "Ms", "And"}));
    EXPECT_EQ(state.EquilibriaView.ComponentItems,
              (std::vector<Abbreviation>{"And", "Grt", "Ky", "Ms", "qz"}));
    EXPECT_EQ(state.EquilibriaView.ComponentChecked, (std::vector<bool>(5, true)));

    // Ms=And hidden: its phases come back unchecked when a combined plot joins,
    // the new component Sil is sorted in with its own check.
    state.Model.Equilibria[std::size_t(state.Chart.Series[1].Tag)].Visible = false;
    Open(state, "A.P1", {{"qz+Grt", "Ky"}, {"Ms", "And"}});
    Combine(state, "B.P1", {{"Sil", "Ky"}});
    EXPECT_EQ(state.EquilibriaView.ComponentItems,
              (std::vector<Abbreviation>{"And", "Grt", "Ky", "Ms", "qz", "Sil"}));
    EXPECT_EQ(state.EquilibriaView.ComponentChecked,
              (std::vector<bool>{false, true, true, false, true, true}));
    // One check per series: Grt=Ky, the hidden Ms=And, and Sil=Ky.
    EXPECT_EQ(state.EquilibriaView.Checked, (std::vector<bool>{true, false, true}));
}

TEST(ChartBuilder, NoPlotLeavesAnEmptyChartWithItsAxes) {
    AppState state;
    Open(state, "A.P1", ThreeCurves);
    Combine(state, "B.P1", ThreeCurves);
    // The axes are saved so the check below can show that an empty build leaves them as they were.
    const ChartAxis bottom = state.Chart.Bottom, left = state.Chart.Left;
    ClearPlots(state.Model); // Open of a file that could not be read
    BuildChart(state, true);
    EXPECT_TRUE(state.Chart.Series.empty());
    EXPECT_TRUE(state.Chart.TitleLines.empty());
    EXPECT_TRUE(state.Model.SeriesCurves.empty());
    EXPECT_TRUE(state.EquilibriaView.Items.empty());
    EXPECT_TRUE(state.EquilibriaView.Checked.empty());
    EXPECT_TRUE(state.EquilibriaView.ComponentItems.empty());
    EXPECT_EQ(state.EquilibriaView.Selected, -1);
    EXPECT_TRUE(state.PlotFilesView.Memo.empty());
    EXPECT_EQ(state.PlotFilesView.PlotsCount, 0);
    EXPECT_EQ(state.Chart.Bottom, bottom);
    EXPECT_EQ(state.Chart.Left, left);
    EXPECT_EQ(state.Model.Equilibria.size(), 3u) << "Equilibria live for the whole run";

    // The next file starts a fresh chart.
    AddPlot(state, "C.P1", {{"Grt", "Ky"}});
    BuildChart(state, true);
    // With one plot again, the title takes no plot prefix.
    EXPECT_EQ(Titles(state), (std::vector<std::string>{"1. Grt=Ky"}));
}

TEST(ChartBuilder, WithoutFillThePlotFilesWindowIsLeftAlone) {
    AppState state;
    Open(state, "A.P1", {{"Grt", "Ky"}});
    const PlotFilesInfo before = state.PlotFilesView;
    AddPlot(state, "R.P1", {{"Ms", "Kfs"}}); // the repository command
    // Without fill, the memo and PlotsCount still describe A alone, although the chart shows both
    // plots.
    BuildChart(state, false);
    EXPECT_EQ(state.PlotFilesView.Memo, before.Memo);
    EXPECT_EQ(state.PlotFilesView.PlotsCount, 1);
    EXPECT_EQ(Titles(state), (std::vector<std::string>{"1.1. Grt=Ky", "2.1. Ms=Kfs"}));
}

} // namespace
} // namespace gbx
