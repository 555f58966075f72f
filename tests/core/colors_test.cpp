// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/colors.h"

#include "chart_state_support.h"
#include "commands/apply_settings.h"
#include "commands/equilibria_commands.h"

#include <gtest/gtest.h>

using namespace gbx;
using gbx::test::ChartState;
using gbx::test::Reaction;

namespace {

// ColorCode reads a TColor with red in its low byte, so 0x123456 splits into red 0x56, green 0x34
// and blue 0x12 and is written "#563412". The top byte plays no part: 0x80000005 keeps only its
// three low bytes and gives "#050000".
TEST(ColorCode, RedComesFirstAndHighByteIsIgnored) {
    const std::pair<TColor, const char*> cases[] = {
        {0x0000FF, "#FF0000"},   {0xA0A0A0, "#A0A0A0"}, {0x123456, "#563412"},
        {0x000000, "#000000"},   {0xFFFFFF, "#FFFFFF"}, {0x0A0B0C, "#0C0B0A"},
        {0x80000005, "#050000"}, // a system colour's code: its three low bytes
    };
    for (const auto& [color, code] : cases)
        EXPECT_EQ(ColorCode(color), code) << color;
}

TEST(GradientPalettes, RowsAsCodes) {
    const std::vector<std::vector<std::string>> expected = {
        {"#FFFF00", "#FF0000", "#FF00FF", "#0000FF", "#000000"},
        {"#000000", "#0000FF", "#FF00FF", "#FF0000", "#FFFF00"},
        {"#FFFFFF", "#C0C0C0", "#808080", "#404040", "#000000"},
        {"#000000", "#404040", "#808080", "#C0C0C0", "#FFFFFF"},
    };
    // Each row of GradientPalettes has five stops. Row 0 runs from yellow through red and magenta
    // to blue and black, and row 1 is the same run reversed. Rows 2 and 3 go from white to black
    // and back in even grey steps.
    for (std::size_t r = 0; r < 4; ++r) {
        std::vector<std::string> codes;
        for (TColor c : GradientPalettes[r])
            codes.push_back(ColorCode(c));
        EXPECT_EQ(codes, expected[r]) << "row " << r;
    }
    // Equal data() pointers show that GradientRow hands back the storage of GradientPalettes
    // itself: the arguments (false, true) pick row 1 and (true, false) pick row 2.
    EXPECT_EQ(GradientRow(false, true).data(), GradientPalettes[1].data());
    EXPECT_EQ(GradientRow(true, false).data(), GradientPalettes[2].data());
}

// One gradient lookup: a palette row, a value placed between low and high, and the colour code
// expected for it.
struct GradientCase {
    int row;
    double value, low, high;
    const char* code;
};

// With five stops over 0 to 1, the stops sit at 0, 0.25, 0.5, 0.75 and 1. A value of 0.125 lies
// half-way from yellow to red, so green is 127.5, and the cases show this rounding half to even as
// 128. One millionth more gives 127.49, which rounds to 127. Values below low or above high stick
// to the end stops, and low equal to high gives the first stop.
TEST(GradientColor, StopsBlendsAndEnds) {
    const GradientCase cases[] = {
        {0, 0, 0, 1, "#FFFF00"},
        {0, 1, 0, 1, "#000000"},
        {0, 0.125, 0, 1, "#FF8000"},            // 127.5 rounds to the even 128
        {0, 0.125 + 0.000001, 0, 1, "#FF7F00"}, // as the legend passes it: just past half
        {0, 0.375, 0, 1, "#FF0080"},            // half-way between two stops
        {0, 0.25, 0, 1, "#FF0000"},             // exactly on a stop
        {0, 0.5, 0, 1, "#FF00FF"},
        {0, 1 + 0.000001, 0, 1, "#000000"}, // beyond the last stop
        {0, -0.5, 0, 1, "#FFFF00"},         // below low
        {0, 5, 5, 5, "#FFFF00"},            // low equal to high
        {2, 0.0625, 0, 1, "#EFEFEF"},       // a quarter of the way: 255 - 15.75
        {2, 15, 10, 20, "#808080"},         // other low and high
        {1, 0.125, 0, 1, "#000080"},        // 127.5 -> 128, a channel equal in both
        {3, 0.875, 0, 1, "#E0E0E0"},        // 192 + 31.5 -> 224 (even)
    };
    // Each case keeps its row as an int, so it is converted to std::size_t for indexing.
    for (const GradientCase& c : cases)
        EXPECT_EQ(
            ColorCode(GradientColor(GradientPalettes[std::size_t(c.row)], c.value, c.low, c.high)),
            c.code)
            << "row " << c.row << " value " << c.value;
    // An empty palette has no stop to read and gives the colour 0.
    EXPECT_EQ(GradientColor({}, 0.5, 0, 1), 0u);
}

// SetDTRangeGrays spreads greys evenly from white at the first class to black at the last. With
// four classes the step is 255 / 3 = 85, which gives AA and 55 between the ends. One class is
// white alone, and no classes leave the list empty.
TEST(SetDTRangeGrays, EvenlyFromWhiteToBlack) {
    const std::vector<std::pair<std::size_t, std::vector<std::string>>> cases = {
        {4, {"#FFFFFF", "#AAAAAA", "#555555", "#000000"}},
        {3, {"#FFFFFF", "#7F7F7F", "#000000"}}, // 255 - 128: 127.5 rounds to the even 128
        {2, {"#FFFFFF", "#000000"}},
        {1, {"#FFFFFF"}},
        {0, {}},
    };
    for (const auto& [count, grays] : cases) {
        Settings s;
        // Every class starts with the same Color, so the loop can check that Gray is the only
        // field SetDTRangeGrays writes.
        s.DTRangeColors.assign(count, tDTRangeColor{0x123456, 0x654321});
        SetDTRangeGrays(s);
        std::vector<std::string> codes;
        for (const auto& c : s.DTRangeColors) {
            codes.push_back(ColorCode(c.Gray));
            EXPECT_EQ(c.Color, 0x123456u);
        }
        EXPECT_EQ(codes, grays) << count << " classes";
    }
}

// Two plots of four and two curves, all different reactions.
const std::vector<std::vector<Reaction>> TwoPlots = {
    {{"Grt", "Ky"}, {"Ky", "Sil"}, {"Grt", "Opx"}, {"Bt", "Opx"}},
    {{"Cpx", "Opx"}, {"Ab", "Jd+Qz"}},
};

// Collects each chart series colour, in series order.
std::vector<TColor> SeriesColors(const AppState& state) {
    std::vector<TColor> colors;
    for (const auto& s : state.Chart.Series)
        colors.push_back(s.Color);
    return colors;
}

// Indexing into ColorList starts over at each plot. The four curves of the first plot take c1, c2,
// c3 and then c1 again by wrapping, and the second plot starts again at c1, c2. Each drawn colour
// is also written back to the model's curve, found through SeriesCurves, and to the equilibrium
// found through the series Tag.
TEST(RecolorCurves, ColoursStartOverForEveryPlotAndAreStored) {
    const TColor c1 = 0x0000FF, c2 = 0x00FF00, c3 = 0xFF0000;
    ChartState c(TwoPlots, {0x111111, 0x222222});
    c.state.Config.ColorList = {c1, c2, c3};
    // Series 1 gets its own colour first; the expected list shows that RecolorCurves replaces it
    // with c2 all the same.
    ASSERT_TRUE(ChangeCurveColor(c.state, c.ui, 1, 0x445566)); // an individual colour
    RecolorCurves(c.state);
    EXPECT_EQ(SeriesColors(c.state), (std::vector<TColor>{c1, c2, c3, c1, c1, c2}));
    const auto& m = c.state.Model;
    for (std::size_t s = 0; s < c.state.Chart.Series.size(); ++s) {
        const TColor drawn = c.state.Chart.Series[s].Color;
        EXPECT_EQ(m.Curve(m.SeriesCurves[s]).Color, drawn) << s;
        EXPECT_EQ(m.Equilibria[std::size_t(c.state.Chart.Series[s].Tag)].Color, drawn) << s;
    }
}

// With AutoColor off, every curve is CurveGrey except the selected one, which is drawn in
// SelectedColor at SelectedWidth. Toggling it off again turns it grey like the rest.
TEST(RecolorCurves, SelectedStaysHighlightedAndGreyWithoutAutoColor) {
    ChartState c(TwoPlots);
    ToggleSelected(c.state, 2);
    c.state.Config.AutoColor = false;
    RecolorCurves(c.state);
    const std::vector<TColor> grey(6, CurveGrey);
    auto expected = grey;
    expected[2] = SelectedColor;
    EXPECT_EQ(SeriesColors(c.state), expected);
    EXPECT_EQ(c.state.Chart.Series[2].PenWidth, SelectedWidth);
    ToggleSelected(c.state, 2);
    EXPECT_EQ(SeriesColors(c.state), grey);

    // An empty list with AutoColor on has nothing to hand out.
    c.state.Config.AutoColor = true;
    c.state.Config.ColorList.clear();
    RecolorCurves(c.state);
    EXPECT_EQ(SeriesColors(c.state), grey);
}

// ApplyLinesWidth writes LinesWidth to each series, each model curve, each equilibrium and both
// axes. The selected series keeps SelectedWidth until it is deselected, and only then takes the
// width of 3.
TEST(ApplyLinesWidth, SeriesCurvesEquilibriaAndAxes) {
    ChartState c(TwoPlots);
    ToggleSelected(c.state, 4);
    c.state.Config.LinesWidth = 3;
    ApplyLinesWidth(c.state);
    const auto& m = c.state.Model;
    for (std::size_t s = 0; s < c.state.Chart.Series.size(); ++s) {
        const ChartSeries& series = c.state.Chart.Series[s];
        EXPECT_EQ(series.PenWidth, s == 4 ? SelectedWidth : 3) << s;
        EXPECT_EQ(m.Curve(m.SeriesCurves[s]).Width, 3) << s;
        EXPECT_EQ(m.Equilibria[std::size_t(series.Tag)].Width, 3) << s;
    }
    EXPECT_EQ(c.state.Chart.Bottom.AxisPenWidth, 3);
    EXPECT_EQ(c.state.Chart.Left.AxisPenWidth, 3);
    ToggleSelected(c.state, 4);
    EXPECT_EQ(c.state.Chart.Series[4].PenWidth, 3);
}

// ApplyChartColors copies the fill, pen and grid colours from Config into both the main chart and
// CmpChart.
TEST(ApplyChartColors, BothCharts) {
    AppState state;
    state.Config.FillColor = 0x102030;
    state.Config.PenColor = 0x405060;
    state.Config.GridColor = 0x708090;
    ApplyChartColors(state);
    for (const ChartModel* chart : {&state.Chart, &state.CmpChart}) {
        EXPECT_EQ(chart->FillColor, 0x102030u);
        EXPECT_EQ(chart->PenColor, 0x405060u);
        EXPECT_EQ(chart->GridColor, 0x708090u);
    }
}

} // namespace
