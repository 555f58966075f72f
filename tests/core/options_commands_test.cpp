// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/options_commands.h"

#include "averages/convert_average.h"
#include "chart_state_support.h"
#include "commands/equilibria_commands.h"
#include "config/colors.h"

#include <gtest/gtest.h>

using namespace gbx;
using gbx::test::ChartState;
using gbx::test::Reaction;

namespace {

// Each reaction becomes one curve of the plot built from it. So a chart made from this list alone
// has two series, and the unit-conversion test below adds a second plot to get three.
const std::vector<Reaction> TwoReactions = {{"Ky", "Sil"}, {"Ky", "And"}};

// ParseTypedNumber takes a comma as the decimal mark only when it is the one separator in the
// text. "1,5" gives 1.5, while "1,000.5" (both marks) and "1,2,3" (two commas) are refused. Blanks
// around the number are trimmed. An exponent is accepted, but "inf", overflow such as "1e999",
// trailing text and empty text all give no value.
TEST(TypedNumbers, PointAlwaysCommaWhenAlone) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"1,5", 1.5},
        {"400", 400},
        {"1e3", 1000},
        {".5", 0.5},
        {"1,000.5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
    };
    // The typed text is printed in quotes so that leading and trailing blanks show in a failure.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseTypedNumber(text), expected) << "'" << text << "'";
}

// One typed entry into an integer option field, whether it must be accepted, and, when it is
// refused, the message prefix that the typed text is appended to.
struct WholeCase {
    const char* name;
    WholeField field;
    const char* typed;
    bool accepted;
    const char* message; // when refused
    // Makes gtest print the case name instead of the raw bytes of the struct.
    friend void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }
};

class WholeFields : public testing::TestWithParam<WholeCase> {};

// An accepted entry leaves no message and stores std::stoi of the text. stoi skips leading blanks,
// so " 14 " is checked against 14. A refused entry leaves exactly one message (prefix plus the
// typed text), the stored value, and the chart's axis settings as they were.
TEST_P(WholeFields, RefusedWithMessageOrApplied) {
    const WholeCase& c = GetParam();
    ChartState s({TwoReactions});
    const int before = WholeFieldValue(s.state.Config, c.field);
    // Copied before the commit so a refused entry can be shown not to reach either chart axis.
    const ChartModel chartBefore = s.state.Chart;
    EXPECT_EQ(CommitWholeField(s.state, s.ui, c.field, c.typed), c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(s.ui.Messages.empty());
        EXPECT_EQ(WholeFieldValue(s.state.Config, c.field), std::stoi(c.typed));
    } else {
        ASSERT_EQ(s.ui.Messages.size(), 1u);
        EXPECT_EQ(s.ui.Messages[0], std::string(c.message) + c.typed);
        EXPECT_EQ(WholeFieldValue(s.state.Config, c.field), before);
        EXPECT_EQ(s.state.Chart.Bottom, chartBefore.Bottom);
        EXPECT_EQ(s.state.Chart.Left, chartBefore.Left);
    }
}

// The cases sit on both sides of each bound. Titles size 4 is accepted while 30 and 260 are
// refused, and width 0 and 5 are refused. Separation 9 is refused and 100 accepted, divider 256
// refused and 10 accepted, last directories 2 refused and 30 accepted. The lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Options, WholeFields,
    testing::Values(
        WholeCase{"TitlesAbove24", WholeField::TitlesSize, "30", false,
                  "Error: incorrect titles font size: "},
        WholeCase{"TitlesBeyondAByte", WholeField::TitlesSize, "260", false,
                  "Error: incorrect titles font size: "},
        WholeCase{"TitlesSmallest", WholeField::TitlesSize, "4", true, ""},
        WholeCase{"LabelsNotWhole", WholeField::LabelsSize, "10.5", false,
                  "Error: incorrect labels font size: "},
        WholeCase{"LabelsTrailingText", WholeField::LabelsSize, "12pt", false,
                  "Error: incorrect labels font size: "},
        WholeCase{"LabelsBlanksAround", WholeField::LabelsSize, " 14 ", true, ""},
        WholeCase{"WidthFive", WholeField::LinesWidth, "5", false,
                  "Error: incorrect value for width of lines: "},
        WholeCase{"WidthZero", WholeField::LinesWidth, "0", false,
                  "Error: incorrect value for width of lines: "},
        WholeCase{"SeparationBelow10", WholeField::LabelSepX, "9", false,
                  "Error: incorrect horizontal axis labels separation value (10-100%): "},
        WholeCase{"SeparationVerticalEmpty", WholeField::LabelSepY, "", false,
                  "Error: incorrect vertical axis labels separation value (10-100%): "},
        WholeCase{"Separation100", WholeField::LabelSepY, "100", true, ""},
        WholeCase{"Divider256", WholeField::MinDistDiv, "256", false,
                  "Error: incorrect divider value for minimum distance between nodes: "},
        WholeCase{"Divider10", WholeField::MinDistDiv, "10", true, ""},
        WholeCase{"LastDirs2", WholeField::LastDirs, "2", false,
                  "Error: incorrect number of last visited directories (3-30): "},
        WholeCase{"LastDirs30", WholeField::LastDirs, "30", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepted entries are pushed into the chart. The titles size goes to both axes, the label
// separation typed for X goes only to the bottom axis, and the line width goes to every series pen
// and to the axis pen.
TEST(WholeFieldEffects, ReachTheChart) {
    ChartState s({TwoReactions});
    AppState& st = s.state;
    ASSERT_TRUE(CommitWholeField(st, s.ui, WholeField::TitlesSize, "16"));
    EXPECT_EQ(st.Chart.Bottom.TitleSize, 16);
    EXPECT_EQ(st.Chart.Left.TitleSize, 16);
    ASSERT_TRUE(CommitWholeField(st, s.ui, WholeField::LabelsSize, "8"));
    EXPECT_EQ(st.Chart.Left.LabelSize, 8);
    ASSERT_TRUE(CommitWholeField(st, s.ui, WholeField::LabelSepX, "55"));
    EXPECT_EQ(st.Chart.Bottom.LabelSeparation, 55);
    // 70 is the left axis's separation as the fixture built it, untouched by the horizontal entry.
    EXPECT_EQ(st.Chart.Left.LabelSeparation, 70);
    ASSERT_TRUE(CommitWholeField(st, s.ui, WholeField::LinesWidth, "3"));
    for (const ChartSeries& series : st.Chart.Series)
        EXPECT_EQ(series.PenWidth, 3);
    EXPECT_EQ(st.Chart.Bottom.AxisPenWidth, 3);
    // The up-down buttons stay within the bounds, without a message.
    EXPECT_EQ(StepWholeField(st, WholeField::LinesWidth, +1), 4);
    EXPECT_EQ(StepWholeField(st, WholeField::LinesWidth, +1), 4);
    EXPECT_EQ(StepWholeField(st, WholeField::LastDirs, -5), 3);
    EXPECT_TRUE(s.ui.Messages.empty());
}

// A chart of P1.P1: X range 400..800, Y range 2..10 kbar, axes fixed.
class AxisFields : public testing::Test {
  protected:
    // Built from a single plot of the two reactions.
    ChartState s{{TwoReactions}};
    // Declared after s, so it binds to an already constructed state; members initialise in
    // declaration order.
    AppState& st = s.state;

    // The text of one end's edit field, as the options dialog would show it.
    std::string Field(bool horizontal, AxisEnd end) const {
        return AxisField(st.Chart, horizontal, end).Text;
    }
};

// Axis ends are shown with two decimals, and Bold marks an end that follows the data. With the
// axes fixed nothing is bold. After SetAutoAxes the horizontal minimum becomes the curves' 500 and
// turns bold. The increment field is shown with four decimals.
TEST_F(AxisFields, ShowTheRangeAndWhetherItFollowsTheData) {
    EXPECT_EQ(Field(true, AxisEnd::Minimum), "400.00");
    EXPECT_EQ(Field(true, AxisEnd::Maximum), "800.00");
    EXPECT_EQ(Field(false, AxisEnd::Minimum), "2.00");
    EXPECT_EQ(Field(false, AxisEnd::Maximum), "10.00");
    // Not bold: the fixture's axes are fixed.
    EXPECT_FALSE(AxisField(st.Chart, true, AxisEnd::Minimum).Bold);
    SetAutoAxes(st, true);
    // The curves lie in 500..700 and 3..4.5 kbar.
    const AxisFieldText min = AxisField(st.Chart, true, AxisEnd::Minimum);
    EXPECT_TRUE(min.Bold);
    EXPECT_EQ(min.Text, "500.00");
    EXPECT_EQ(IncrementField(st.Chart, true), "0.0001");
}

// 801 is above the horizontal maximum 800, and 1.5 is below the vertical minimum 2. Each refusal
// adds one message in call order and quotes the typed text unchanged.
TEST_F(AxisFields, MinimumAboveTheMaximumIsRefused) {
    EXPECT_FALSE(CommitAxisEnd(st, s.ui, true, AxisEnd::Minimum, "801"));
    EXPECT_FALSE(CommitAxisEnd(st, s.ui, false, AxisEnd::Maximum, "1.5"));
    EXPECT_FALSE(CommitAxisEnd(st, s.ui, true, AxisEnd::Maximum, "abc"));
    EXPECT_EQ(s.ui.Messages,
              (std::vector<std::string>{"Error: incorrect minimum horizontal axis value: 801",
                                        "Error: incorrect maximum vertical axis value: 1.5",
                                        "Error: incorrect maximum horizontal axis value: abc"}));
    // The refused minimum left the horizontal field at its old value.
    EXPECT_EQ(Field(true, AxisEnd::Minimum), "400.00");
    // A minimum may equal the maximum.
    EXPECT_TRUE(CommitAxisEnd(st, s.ui, false, AxisEnd::Minimum, "10"));
    // Equal ends are allowed: the vertical minimum now matches its maximum 10.
    EXPECT_EQ(st.Chart.Left.Minimum, 10);
}

// Typing the value an automatic end already shows leaves the whole axis equal, Automatic flag
// included. Typing another minimum, here "450,5" with a comma, fixes only that end: it loses bold
// while the maximum stays bold and follows the data.
TEST_F(AxisFields, AnEntryFixesOnlyItsEnd) {
    SetAutoAxes(st, true);
    const ChartAxis before = st.Chart.Bottom;
    // The present minimum changes nothing, not even the bold type.
    EXPECT_TRUE(CommitAxisEnd(st, s.ui, true, AxisEnd::Minimum, "500"));
    // ChartAxis compares field by field, so this covers the range and the Automatic flag.
    EXPECT_EQ(st.Chart.Bottom, before);
    EXPECT_TRUE(AxisField(st.Chart, true, AxisEnd::Minimum).Bold);

    EXPECT_TRUE(CommitAxisEnd(st, s.ui, true, AxisEnd::Minimum, "450,5"));
    EXPECT_FALSE(AxisField(st.Chart, true, AxisEnd::Minimum).Bold);
    EXPECT_EQ(Field(true, AxisEnd::Minimum), "450.50");
    EXPECT_TRUE(AxisField(st.Chart, true, AxisEnd::Maximum).Bold);
    EXPECT_EQ(EffectiveRange(st.Chart, true).first, 450.5);

    // Once both ends have been typed, the axis as a whole stops being automatic.
    EXPECT_TRUE(CommitAxisEnd(st, s.ui, true, AxisEnd::Maximum, "900"));
    EXPECT_FALSE(st.Chart.Bottom.Automatic);
    EXPECT_EQ(EffectiveRange(st.Chart, true), (std::pair<double, double>{450.5, 900}));
    EXPECT_TRUE(AxisField(st.Chart, false, AxisEnd::Minimum).Bold); // the other axis stays
    EXPECT_TRUE(s.ui.Messages.empty());
}

// The horizontal increment must lie between 0.0001 and the whole range, 800 - 400 = 400. 0.00009,
// 0 and -1 are below that, and 400.01 is above it.
TEST_F(AxisFields, IncrementLimits) {
    const std::pair<const char*, bool> cases[] = {
        {"0.00009", false}, {"0", false},  {"-1", false},
        {"0.0001", true},   {"400", true}, // the whole range 400..800
        {"400.01", false},
    };
    for (const auto& [typed, accepted] : cases) {
        // Cleared each pass so the emptiness check sees only this entry's message.
        s.ui.Messages.clear();
        EXPECT_EQ(CommitIncrement(st, s.ui, true, typed), accepted) << typed;
        EXPECT_EQ(s.ui.Messages.empty(), accepted) << typed;
    }
    // The last accepted entry, 400, stays; the refused 400.01 did not overwrite it.
    EXPECT_EQ(st.Chart.Bottom.Increment, 400);
    EXPECT_EQ(IncrementField(st.Chart, true), "400.0000");
    // The vertical range is 10 - 2 = 8, so an increment of 9 is refused.
    EXPECT_FALSE(CommitIncrement(st, s.ui, false, "9"));
    EXPECT_EQ(s.ui.Messages.back(), "Error: incorrect vertical axis minimum increment value: 9");
}

// SetAutoAxes(true) sets the config flag and makes both axes automatic. Switching it off freezes
// each axis at the range it showed, not at the fixture's 400..800.
TEST_F(AxisFields, AutoAndResetAfterAZoom) {
    SetAutoAxes(st, true);
    EXPECT_TRUE(st.Config.AutoAxes);
    EXPECT_TRUE(st.Chart.Bottom.Automatic && st.Chart.Left.Automatic);
    const auto shown = EffectiveRange(st.Chart, true);
    // Freezes the axes at the range they showed while automatic.
    SetAutoAxes(st, false); // fixed where it stood
    EXPECT_FALSE(st.Chart.Bottom.Automatic);
    EXPECT_EQ(EffectiveRange(st.Chart, true), shown);

    // A zoom fixes both axes elsewhere; "Reset" brings back the data range.
    st.Chart.Bottom.Minimum = 610, st.Chart.Bottom.Maximum = 620;
    // Simulated zoom: both axes are fixed at narrow ranges by direct assignment.
    st.Chart.Left.Minimum = 5, st.Chart.Left.Maximum = 6;
    // Restores 400..800, the range the chart was built with, rather than the curves' 500..700.
    // Only the horizontal axis is restored.
    ResetAxis(st, true);
    EXPECT_EQ(Field(true, AxisEnd::Minimum), "400.00");
    EXPECT_EQ(Field(true, AxisEnd::Maximum), "800.00");
    EXPECT_EQ(Field(false, AxisEnd::Minimum), "5.00"); // only that axis
    // Restores both axes; the vertical one returns to 2..10.
    ResetAxes(st);
    EXPECT_EQ(EffectiveRange(st.Chart, false), (std::pair<double, double>{2, 10}));

    // With AutoAxes set in the config, resetting an axis makes it automatic again instead of
    // fixing it, so its ends turn bold.
    st.Config.AutoAxes = true;
    st.Chart.Left.Minimum = 5, st.Chart.Left.Maximum = 6;
    ResetAxis(st, false);
    EXPECT_TRUE(st.Chart.Left.Automatic);
    EXPECT_TRUE(AxisField(st.Chart, false, AxisEnd::Maximum).Bold);
}

// A default AppState starts with the cross shape on. Switching either shape on switches the other
// off, but switching one off does not switch the other on.
TEST(OptionBoxes, CrossAndEllipseExcludeEachOther) {
    AppState st;
    ASSERT_TRUE(st.Config.xCross);
    SetOption(st, OptionBox::xEllipse, true);
    EXPECT_TRUE(st.Config.xEllipse);
    EXPECT_FALSE(st.Config.xCross);
    SetOption(st, OptionBox::xCross, true);
    EXPECT_TRUE(st.Config.xCross);
    EXPECT_FALSE(st.Config.xEllipse);
    SetOption(st, OptionBox::xCross, false); // both may be off
    EXPECT_FALSE(st.Config.xCross || st.Config.xEllipse);
    // The Inversed box is stored in Overlay, not Config, and OptionValue reads it back from there.
    SetOption(st, OptionBox::Inversed, true);
    EXPECT_TRUE(st.Overlay.Inversed);
    EXPECT_TRUE(OptionValue(st, OptionBox::Inversed));
}

// The grid boxes set both axes at once. Turning AutoColor off paints curves in CurveGrey, and
// turning it on again gives series i the colour ColorList[i].
TEST(OptionBoxes, GridsLegendAndAutoColorReachTheChart) {
    ChartState s({TwoReactions});
    AppState& st = s.state;
    SetOption(st, OptionBox::MajorGrid, true);
    SetOption(st, OptionBox::MinorGrid, true);
    SetOption(st, OptionBox::ShowLegend, true);
    EXPECT_TRUE(st.Chart.Bottom.MajorGrid && st.Chart.Left.MajorGrid);
    EXPECT_TRUE(st.Chart.Bottom.MinorGrid && st.Chart.Left.MinorGrid);
    EXPECT_TRUE(st.Chart.ShowLegend);
    SetOption(st, OptionBox::AutoColor, false);
    EXPECT_EQ(st.Chart.Series[1].Color, CurveGrey);
    SetOption(st, OptionBox::AutoColor, true);
    EXPECT_EQ(st.Chart.Series[1].Color, st.Config.ColorList[1]);
}

// Every list command returns the index to select next and recolours the series at the changed
// place. MoveCurveColor(0, 2) takes the entry out and reinserts it at 2, so the list becomes
// 0x0000FF, 0x00FF00, 0x123456, and series 0 turns 0x0000FF.
TEST(CurveColors, ListCommandsSelectAndRecolour) {
    ChartState s({TwoReactions}, {0x0000FF, 0x00FF00, 0xFF0000});
    AppState& st = s.state;
    auto& list = st.Config.ColorList;
    EXPECT_EQ(InsertCurveColor(st, s.ui, 0, 0x123456), 0);
    EXPECT_EQ(st.Chart.Series[0].Color, 0x123456u);
    // Index -1 means no selection, so the colour is appended. The list already has 4 entries, so
    // it lands at 4.
    EXPECT_EQ(InsertCurveColor(st, s.ui, -1, 0x654321), 4); // nothing selected: at the end
    EXPECT_EQ(AddCurveColor(st, s.ui, 0x111111), 5);
    EXPECT_EQ(list,
              (std::vector<TColor>{0x123456, 0x0000FF, 0x00FF00, 0xFF0000, 0x654321, 0x111111}));
    EXPECT_EQ(MoveCurveColor(st, 0, 2), 2);
    EXPECT_EQ(list[0], 0x0000FFu);
    EXPECT_EQ(list[2], 0x123456u);
    EXPECT_EQ(st.Chart.Series[0].Color, 0x0000FFu);
    EXPECT_EQ(EditCurveColor(st, s.ui, 1, 0x222222), 1);
    EXPECT_EQ(st.Chart.Series[1].Color, 0x222222u);
    // With no selection, editing does nothing and returns no index.
    EXPECT_EQ(EditCurveColor(st, s.ui, -1, 0x333333), std::nullopt);

    // Deleting the last entry selects the new last one; another keeps the place.
    EXPECT_EQ(DeleteCurveColor(st, s.ui, 5), 4);
    // Deleting the last of six entries (index 5) selects the new last, 4. Deleting index 1 keeps
    // the selection at 1.
    EXPECT_EQ(DeleteCurveColor(st, s.ui, 1), 1);
    EXPECT_EQ(DeleteCurveColor(st, s.ui, -1), std::nullopt);
    // Emptying down to one entry raises no message. Only the attempt to delete the single
    // remaining colour is refused.
    while (list.size() > 1)
        ASSERT_TRUE(DeleteCurveColor(st, s.ui, 0));
    EXPECT_TRUE(s.ui.Messages.empty());
    EXPECT_EQ(DeleteCurveColor(st, s.ui, 0), std::nullopt);
    EXPECT_EQ(s.ui.Messages, (std::vector<std::string>{"Error: at least one color required!"}));
    EXPECT_EQ(list.size(), 1u);
}

// The list holds green twice, at indices 1 and 3, and the default fill is white. A curve colour
// equal to the fill is refused by add, insert and edit, each with a message, leaving the list
// unchanged.
TEST(CurveColors, FillColourRule) {
    ChartState s({TwoReactions}, {0x0000FF, 0x00FF00, 0xFF0000, 0x00FF00});
    AppState& st = s.state;
    ASSERT_EQ(st.Config.FillColor, 0xFFFFFFu);
    const auto before = st.Config.ColorList;
    // White as a curve colour on white, by every command.
    EXPECT_EQ(AddCurveColor(st, s.ui, 0xFFFFFF), std::nullopt);
    EXPECT_EQ(InsertCurveColor(st, s.ui, 0, 0xFFFFFF), std::nullopt);
    EXPECT_EQ(EditCurveColor(st, s.ui, 0, 0xFFFFFF), std::nullopt);
    EXPECT_EQ(st.Config.ColorList, before);
    ASSERT_EQ(s.ui.Messages.size(), 3u);
    EXPECT_EQ(s.ui.Messages[0], "NB! This color is the same as fill color, choose another one!");

    s.ui.Messages.clear();
    // Fill red equals curve entry 2, reported 1-based as #3.
    EXPECT_FALSE(ChooseFillColor(st, s.ui, 0xFF0000));
    EXPECT_EQ(s.ui.Messages.back(),
              "NB! This color is the same as curve color #3, choose another one!");
    // Green appears at indices 1 and 3; the message names the later one, #4.
    EXPECT_FALSE(ChooseFillColor(st, s.ui, 0x00FF00)); // the highest of 2 and 4
    EXPECT_EQ(s.ui.Messages.back(),
              "NB! This color is the same as curve color #4, choose another one!");
    EXPECT_EQ(st.Config.FillColor, 0xFFFFFFu);

    // An accepted fill colour, and the pen and grid colours, reach both the main chart and the
    // comparison chart.
    EXPECT_TRUE(ChooseFillColor(st, s.ui, 0xF0F0F0));
    ChoosePenColor(st, 0x000080);
    ChooseGridColor(st, 0x808080);
    for (const ChartModel* chart : {&st.Chart, &st.CmpChart}) {
        EXPECT_EQ(chart->FillColor, 0xF0F0F0u);
        EXPECT_EQ(chart->PenColor, 0x000080u);
        EXPECT_EQ(chart->GridColor, 0x808080u);
    }
}

// Two plots give three series. A TP record whose Y is 5000 is converted under the fixture's config
// to DispY 5, which the test reads as kbar. Clearing Bar2kbar re-reads the same plot files: curve
// Y 3 becomes 3000 and the axis maximum becomes 10000. The axis title reads P(bar), the selection
// styling survives, and averages redisplay as 5000 ± 200 with raw Y kept.
TEST(UnitConversion, ReadsEveryLoadedPlotAgain) {
    ChartState s({TwoReactions, {{"Grt", "Opx"}}});
    AppState& st = s.state;
    ASSERT_EQ(st.Chart.Series.size(), 3u);
    ToggleSelected(st, 0); // styles live in Equilibria and survive the new chart
    // Averages record in TP axes, added to the folder after its display values are computed.
    auto record = std::make_unique<Intrsx>();
    record->Axes = "TP";
    tAverage a;
    a.X = 600, a.Y = 5000, a.DX = 10, a.DY = 200;
    record->ByKind[0].push_back(a);
    ConvertRecord(*record, st.Config);
    ASSERT_EQ(record->ByKind[0][0].DispY, 5);
    st.Folder.AvgSlots.push_back(std::move(record));
    // Kept so the re-read can be checked to use the same files in the same order.
    const auto files = st.Model.PlotFiles;
    EXPECT_DOUBLE_EQ(st.Model.Plots[0].Curves[0].Coords[0].Y, 3);

    EXPECT_TRUE(SetUnitConversion(st, s.ui, true, false));
    EXPECT_FALSE(st.Config.Bar2kbar);
    EXPECT_EQ(st.Model.PlotFiles, files);
    EXPECT_EQ(st.Chart.Series.size(), 3u);
    EXPECT_DOUBLE_EQ(st.Model.Plots[0].Curves[0].Coords[0].Y, 3000);
    EXPECT_EQ(st.Chart.Left.Title, "P(bar)");
    EXPECT_EQ(st.Model.AxisRange[1][1], 10000);
    EXPECT_EQ(st.Chart.Series[0].Color, SelectedColor);
    EXPECT_EQ(st.EquilibriaView.Items.size(), 3u);
    EXPECT_TRUE(s.ui.Messages.empty());
    const tAverage& shown = st.Folder.AvgSlots[0]->ByKind[0][0];
    EXPECT_EQ(shown.DispY, 5000);
    EXPECT_EQ(shown.DispDY, 200);
    EXPECT_EQ(shown.Y, 5000); // as read

    // A plot file gone in the meantime is reported; the others stay loaded.
    std::filesystem::remove(files[1]);
    // With the second plot's file removed, the re-read returns false with one message. Only the
    // first plot stays loaded, now read back at Y 3.
    EXPECT_FALSE(SetUnitConversion(st, s.ui, true, true));
    EXPECT_EQ(s.ui.Messages.size(), 1u);
    EXPECT_EQ(st.Model.PlotFiles.size(), 1u);
    EXPECT_DOUBLE_EQ(st.Model.Plots[0].Curves[0].Coords[0].Y, 3);
}

} // namespace
