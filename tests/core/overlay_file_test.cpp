// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overlay file of the main chart: the number forms, the proposed name, one
// whole file against a fixture written by hand, and the objects written for
// curves, averages and simple averages in each view.
#include "export/overlay_file.h"

#include "commands/equilibria_commands.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include "chart_state_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gbx;

namespace {

// Legend labels 6 pixels a character wide.
const OverlayFileFormat Comma{',', [](const std::string& s) { return 6.0 * double(s.size()); }};
// Differs from Comma only in the decimal mark; both measure legend labels the same way.
const OverlayFileFormat Point{'.', Comma.LabelWidth};

// Copies each piece into an owned string so the result does not depend on the lifetime of the
// text.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(text))
        lines.emplace_back(l);
    return lines;
}

// The objects of a file: each its lines from the kind line on.
std::vector<std::vector<std::string>> Objects(const std::string& text) {
    const auto lines = Lines(text);
    std::vector<std::vector<std::string>> objects;
    for (std::size_t i = 6; i < lines.size(); ++i) {
        if (lines[i].empty())
            objects.emplace_back();
        else if (!objects.empty())
            objects.back().push_back(lines[i]);
    }
    return objects;
}

std::vector<std::string> KindLines(const std::string& text) {
    std::vector<std::string> kinds;
    for (const auto& o : Objects(text))
        kinds.push_back(o.at(0));
    return kinds;
}

// Builds one chart curve. Active defaults to true, and passing false gives a hidden curve.
ChartSeries Series(const std::string& title, TColor color, int width, std::vector<XYCoord> points,
                   bool active = true) {
    ChartSeries s;
    s.Title = title;
    s.Color = color;
    s.PenWidth = width;
    s.Points = std::move(points);
    s.Active = active;
    return s;
}

// Fills only the display fields and the Y shift, which is what the overlay writer reads here. The
// raw X and Y stay default.
tAverage Average(double x, double dx, double y, double dy, double shiftY = 0) {
    tAverage a;
    a.DispX = x;
    a.DispDX = dx;
    a.DispY = y;
    a.DispDY = dy;
    a.ShiftY = shiftY;
    return a;
}

// A chart of one plot on fixed axes 400..900 by 0..10 over a folder of two
// files, A.P1 and B.P1, whose averages and simple averages are given directly.
struct Scene {
    AppState st;

    // Fixed axes keep the head's range line at 400 900 0 10, independent of the curves. The three
    // curve colours are the kind colours the average objects are written in.
    Scene() {
        ChartModel& c = st.Chart;
        // The literal is split after \xB0 because a hex escape would otherwise also consume the
        // following C.
        c.Bottom.Title = "Temp(\xB0"
                         "C)";
        c.Left.Title = "P(kbar)";
        c.TitleLines = {"ROCK.P1"};
        c.Bottom.Automatic = c.Left.Automatic = false;
        c.Bottom.Minimum = 400;
        c.Bottom.Maximum = 900;
        c.Left.Minimum = 0;
        c.Left.Maximum = 10;
        st.Model.PlotFiles = {"/rocks/ROCK.P1"};
        st.Folder.PlotFileList = {"A.P1", "B.P1"};
        // One slot per folder file. Each stays empty until average() fills it.
        st.Folder.AvgSlots.resize(2);
        st.Config.ColorList = {0x000011, 0x000022, 0x000033};
    }
    // Creates the slot's record on first use and names it after the folder file in that slot. Then
    // it appends the average to the list of the given kind.
    void average(int slot, int kind, const tAverage& a) {
        auto& rec = st.Folder.AvgSlots[std::size_t(slot)];
        if (!rec) {
            rec = std::make_unique<Intrsx>();
            rec->FileName = st.Folder.PlotFileList[std::size_t(slot)];
        }
        rec->ByKind[std::size_t(kind)].push_back(a);
    }
    // Three class limits, each with its own pair of colours, and all three classes checked.
    void classes() { // 20, 30, 50 in green, red, blue
        st.Config.DTRangeLimits = {20, 30, 50};
        st.Config.DTRangeColors = {{0x00FF00, 0xFFFFFF}, {0x0000FF, 0x808080}, {0xFF0000, 0}};
        st.Overlay.ClassChecked = {true, true, true};
    }
    // Defaults to the point format used by most tests; the fixture test passes Comma.
    std::string text(const OverlayFileFormat& f = Point) { return OverlayFileText(st, f); }
};

// Everything the file can hold, in the view of every file of the folder with
// "Ranged" on: two curves and a hidden one, simple averages coloured by their
// scatter with the scatter legend, ellipses coloured by class (one of them off
// its point by a shift) with the class legend, an average without a class and
// a kind switched off.
Scene AllFilesRanged() {
    Scene s;
    // The values 0.000001 and 123456789 push the writer into its small and exponent number forms.
    s.st.Chart.Series = {
        Series("1. Ky=Sil", 0x0000FF, 1, {{500, 2.5}, {612.3456789, 0.000001}}),
        Series("2. Grt=Opx", 0x00FF00, 1, {{450, 1}, {460, 2}}, false),
        Series("3. And=Sil", SelectedColor, SelectedWidth, {{700, 5}, {-0.5, 123456789}}),
    };
    s.classes();
    s.average(0, 0, Average(600, 15, 5, 0.5, 0.25));
    s.average(0, 2, Average(605, 15, 5, 0.5)); // "IR" switched off
    s.average(1, 0, Average(700, 25, 6, 1));
    // DX 60 exceeds the largest class limit 50, so this average has no class.
    s.average(1, 1, Average(710, 60, 6, 1)); // beyond every class
    // The files' averages are written in this order.
    s.st.Folder.AvgOrder = {0, 1};
    s.st.Folder.SimpleAverages = {{610.5, 5.25, 0.5}, {690, 6.5, 1.5}};
    s.st.Folder.SimpleOrder = {0, 1};
    s.st.Folder.PlotAllAverages = true;
    Settings& c = s.st.Config;
    // Turns on the "Ranged" view, which the WithoutRanged test switches off again.
    c.ColoredAvg = true;
    c.xIR = false;
    c.xCross = false;
    c.xEllipse = true;
    c.AvgOut = false;
    c.SmpAvgOut = true;
    c.SmpAvgSize = 6;
    return s;
}

} // namespace

// GeneralNumber keeps up to eight significant digits and drops trailing zeros, so 2/3 gives
// 0.66666667. -0 prints as 0. An exponent is written as E, sign and three digits once the value
// rounds to nine integer digits or falls below 0.00001. The comma form only swaps the decimal
// mark.
TEST(OverlayNumbers, GeneralFormKeepsEightDigitsAndWritesExponentsWithThree) {
    struct Case {
        double v;
        const char* point;
        const char* comma;
    };
    for (const Case& c : {
             Case{0, "0", "0"},
             Case{-0.0, "0", "0"},
             Case{600, "600", "600"},
             Case{-2.5, "-2.5", "-2,5"},
             Case{3.2874470000000002, "3.287447", "3,287447"},
             Case{2.0 / 3, "0.66666667", "0,66666667"},
             Case{1.23456785, "1.2345679", "1,2345679"},    // half rounds up
             Case{-1.23456785, "-1.2345679", "-1,2345679"}, // and away from zero
             Case{612.34567849, "612.34568", "612,34568"},
             Case{99999999, "99999999", "99999999"}, // eight integer digits
             Case{99999999.5, "1E+008", "1E+008"},   // rounds to nine
             Case{123456789, "1.2345679E+008", "1,2345679E+008"},
             Case{-4.5e12, "-4.5E+012", "-4,5E+012"},
             Case{1.5e300, "1.5E+300", "1,5E+300"},
             Case{0.00001, "0.00001", "0,00001"}, // smallest without exponent
             Case{0.0000123456789, "0.000012345679", "0,000012345679"},
             Case{0.000009999999999, "0.00001", "0,00001"}, // rounds up to the limit
             Case{0.0000015, "1.5E-006", "1,5E-006"},
             Case{-2e-7, "-2E-007", "-2E-007"},
             Case{1e-310, "1E-310", "1E-310"},
         }) {
        // Each value is checked in both the point and the comma form.
        EXPECT_EQ(GeneralNumber(c.v, '.'), c.point) << c.v;
        EXPECT_EQ(GeneralNumber(c.v, ','), c.comma) << c.v;
    }
}

// The proposed name trims the title, keeps the text before its first dot and appends .tvl, so "
// rs.01.p2 " gives rs.tvl. A title listing "A.P1, B.P1", or no title at all, gives GBXPlot.tvl.
TEST(OverlayFile, ProposedNameFollowsTheChartTitle) {
    struct Case {
        std::vector<std::string> title;
        const char* name;
    };
    for (const Case& c : {Case{{"ROCK.P1"}, "ROCK.tvl"}, Case{{"  rs.01.p2 "}, "rs.tvl"},
                          Case{{"NOEXT"}, "NOEXT.tvl"}, Case{{"A.P1, B.P1"}, "GBXPlot.tvl"},
                          Case{{}, "GBXPlot.tvl"}}) {
        ChartModel chart;
        chart.TitleLines = c.title;
        EXPECT_EQ(ProposedOverlayName(chart), c.name) << (c.title.empty() ? "" : c.title[0]);
    }
}

// The texts are compared line by line first, so a failure names the first differing line
// (1-based), with "<end>" marking where either side ran out. The whole text is then compared as
// well, because Lines drops the line ends that the fixture fixes as CR LF.
TEST(OverlayFile, WholeFileOfAllFilesInTheRangedViewMatchesTheFixture) {
    Scene s = AllFilesRanged();
    const auto expected =
        ReadFileBytes(std::string(GBX_FIXTURES) + "/overlay_all_files_ranged_comma.tvl");
    ASSERT_TRUE(expected);
    const std::string text = s.text(Comma);
    const auto want = Lines(*expected), got = Lines(text);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i)
        ASSERT_EQ(i < got.size() ? got[i] : "<end>", i < want.size() ? want[i] : "<end>")
            << "line " << i + 1;
    EXPECT_EQ(text, *expected) << "CR LF line ends throughout";
    // Writing also records which classes got an object. The third (limit 50) is false: the
    // class-less average does not count.
    EXPECT_EQ(s.st.Config.DTRangeShown, (std::vector<bool>{true, true, false}));
}

// The curve at index 1 is hidden and the one at index 2 is selected. Only two line objects remain:
// the plain one in its own colour at width 1, and the selected one in magenta at width 2. Each is
// followed by its point count and tab-separated points.
TEST(OverlayFile, HiddenCurvesAreLeftOutAndASelectedOneIsMagentaOfWidthTwo) {
    const std::vector<test::Reaction> plot = {{"2Ky", "2Sil"}, {"Grt", "Opx"}, {"And", "Ky"}};
    test::ChartState c({plot});
    SetEquilibriumVisible(c.state, 1, false);
    ToggleSelected(c.state, 2);
    const auto objects = Objects(OverlayFileText(c.state, Point));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0][0], "Line=B Y;" + c.state.Chart.Series[0].Title);
    EXPECT_EQ(objects[0][1], "#FF0000 1 0");
    EXPECT_EQ(objects[1][0], "Line=B Y;" + c.state.Chart.Series[2].Title);
    EXPECT_EQ(objects[1][1], "#FF00FF 2 0");
    EXPECT_EQ(objects[1][2], "2");
    EXPECT_EQ(objects[1][3], "500\t4");
}

// The loaded plots' view: each shape of the averages of a file, after the
// simple average of the file; a plain simple-average marker.
struct ShapeCase {
    const char* name;
    bool cross, ellipse;
    std::vector<std::vector<std::string>> averages;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

// Each case lists the exact objects expected after the simple-average marker.
class LoadedPlotAverages : public testing::TestWithParam<ShapeCase> {};

// Only B.P1 (slot 1) is loaded, so the zeroed simple average of slot 0 is never written. The
// shifts move the shapes but not the marker: the cross centre is 650 - 2 = 648 by 4 - 0.25 = 3.75.
// It spans 648 ± 10 horizontally and 3.75 ± 0.5 vertically. The kind-0 colour 0x000011 appears as
// #110000.
TEST_P(LoadedPlotAverages, AreWrittenAfterTheSimpleAverageInTheKindColours) {
    Scene s;
    s.st.Model.PlotFiles = {"/rocks/B.P1"};
    tAverage a = Average(650, 10, 4, 0.5, 0.25);
    a.ShiftX = 2;
    s.average(1, 0, a);
    s.st.Folder.SimpleAverages = {{0, 0, 0}, {640, 4.5, 0.2}};
    Settings& c = s.st.Config;
    c.xCross = GetParam().cross;
    c.xEllipse = GetParam().ellipse;
    c.AvgOut = true;
    c.SmpAvgOut = true;
    c.AvgSize = 4;
    // Objects come out in the default point format.
    const auto objects = Objects(s.text());
    ASSERT_EQ(objects.size(), 1 + GetParam().averages.size());
    EXPECT_EQ(objects[0], (std::vector<std::string>{"Marker=B Y;B.P1 simple",
                                                    "0 5 #FF0000 2 0 #FFFF00 0", "1", "640\t4.5"}));
    for (std::size_t i = 0; i < GetParam().averages.size(); ++i)
        EXPECT_EQ(objects[i + 1], GetParam().averages[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LoadedPlotAverages,
    testing::Values(
        ShapeCase{"Cross",
                  true,
                  false,
                  {{"Line=B Y;B.P1 (H)", "#110000 2 0", "2", "638\t4", "658\t4"},
                   {"Line=B Y;B.P1 (V)", "#110000 2 0", "2", "650\t3.25", "650\t4.25"}}},
        ShapeCase{"Ellipse",
                  false,
                  true,
                  {{"Ellipse=B Y;B.P1", "#110000 2 0 #110000 7", "20 1 0", "648\t3.75"}}},
        ShapeCase{"Marker",
                  false,
                  false,
                  {{"Marker=B Y;B.P1", "0 4 #000000 1 0 #110000 0", "1", "650\t4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With ShowAVG off only the visible curves are written; the hidden second series is left out. Head
// line index 5 still holds the fixed axis range.
TEST(OverlayFile, WithoutShowAvgOnlyTheHeadAndTheCurves) {
    Scene s = AllFilesRanged();
    s.st.Config.ShowAVG = false;
    const std::string text = s.text();
    EXPECT_EQ(KindLines(text),
              (std::vector<std::string>{"Line=B Y;1. Ky=Sil", "Line=B Y;3. And=Sil"}));
    EXPECT_EQ(Lines(text).at(5), "400 900 0 10");
}

// With the horizontal axis retitled P(kbar), every average is drawn in its kind colour as a
// hatched ellipse, and no class legend is written. The switched-off kind is still left out, giving
// three ellipses. The scatter legend of the simple averages appears once.
TEST(OverlayFile, RangedOnAPressureAxisKeepsTheKindColoursAndWritesNoClassLegend) {
    Scene s = AllFilesRanged();
    s.st.Chart.Bottom.Title = "P(kbar)";
    // Curves are removed so the objects list starts with the averages.
    s.st.Chart.Series.clear();
    const auto objects = Objects(s.text());
    std::vector<std::string> ellipses, kinds;
    for (const auto& o : objects) {
        kinds.push_back(o[0]);
        if (o[0].rfind("Ellipse", 0) == 0) ellipses.push_back(o[0] + " " + o[1]);
    }
    // In the kind colours every average is written, hatched, and the class
    // legend is missing; the scatter legend of the simple averages stays.
    EXPECT_EQ(ellipses, (std::vector<std::string>{"Ellipse=B Y;B.P1 #110000 1 5 #110000 7",
                                                  "Ellipse=B Y;B.P1 #220000 1 5 #220000 7",
                                                  "Ellipse=B Y;A.P1 #110000 1 5 #110000 7"}));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Text=F;Legend caption"), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Text=F;SA Legend caption"), 1);
}

// With ColoredAvg off and AvgBW on, the simple-average markers come first, then the ellipses, with
// B.P1 before A.P1. The markers are white with a black outline.
TEST(OverlayFile, WithoutRangedNoScatterLegendAndPlainSimpleAverages) {
    Scene s = AllFilesRanged();
    s.st.Config.ColoredAvg = false;
    s.st.Config.AvgBW = true;
    s.st.Chart.Series.clear();
    const auto objects = Objects(s.text());
    std::vector<std::string> kinds;
    for (const auto& o : objects)
        kinds.push_back(o[0]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Marker=B Y;B.P1 simple", "Marker=B Y;A.P1 simple",
                                               "Ellipse=B Y;B.P1", "Ellipse=B Y;B.P1",
                                               "Ellipse=B Y;A.P1"}));
    EXPECT_EQ(objects[0][1], "0 6 #000000 2 0 #FFFFFF 0") << "white and black with B/W";
}

// With the simple-average outline not drawn, both markers keep a black outline of width 1. Their
// fills still differ by scatter.
TEST(OverlayFile, SimpleAveragesColouredByScatterKeepABlackOutlineWhenItIsNotDrawn) {
    Scene s = AllFilesRanged();
    s.st.Config.SmpAvgOut = false;
    s.st.Chart.Series.clear();
    const auto objects = Objects(s.text());
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[0][0], "Marker=B Y;B.P1 simple");
    EXPECT_EQ(objects[0][1], "0 6 #000000 1 5 #000000 0");
    EXPECT_EQ(objects[1][0], "Marker=B Y;A.P1 simple");
    EXPECT_EQ(objects[1][1], "0 6 #000000 1 5 #FFFF00 0");
}

TEST(OverlayFile, ASingleSimpleAverageGivesNoScatterLegend) {
    Scene s = AllFilesRanged();
    // Clearing slot 0 removes A.P1's simple average. B.P1's single remaining one is written, and
    // with only one there is no scatter legend.
    s.st.Folder.SimpleAverages[0] = {}; // not known
    const auto kinds = KindLines(s.text());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Marker=B Y;B.P1 simple"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Marker=B Y;A.P1 simple"), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Text=F;SA Legend caption"), 0);
}

// In a read-only folder the write fails, returns false and leaves the older content and no extra
// file behind. The second write succeeds and stores exactly the overlay text. Each attempt posts
// one message.
TEST(OverlayFile, WritingReportsAndAFailureLeavesTheOlderFileWhole) {
    test::ScratchDir dir;
    Scene s = AllFilesRanged();
    ScriptedUi ui;
    const std::string path = dir.write("ROCK.tvl", "older");
    test::WithReadOnlyFolder(dir.path(),
                             [&] { EXPECT_FALSE(WriteOverlayFile(s.st, ui, path, Point)); });
    EXPECT_EQ(ReadFileBytes(path), "older");
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"ROCK.tvl"});
    ASSERT_TRUE(WriteOverlayFile(s.st, ui, path, Point));
    EXPECT_EQ(ReadFileBytes(path), s.text());
    ASSERT_EQ(ui.Messages.size(), 2u);
    // Only the prefix is checked, since the error text after it comes from the system.
    EXPECT_EQ(ui.Messages[0].rfind(path + " could not be written: ", 0), 0u) << ui.Messages[0];
    EXPECT_EQ(ui.Messages[1], "Plot is saved to " + path);
}

// With "Jackknife" on, a simple average whose diagnostics belong to it gets
// its ellipse as a closed line in its marker's outline colour, before its
// marker; one with diagnostics of an older average gets none, and the average
// shown for a comparison is never written.
TEST(OverlayFile, JackknifeEllipsesAreClosedLinesAndAComparisonIsNotWritten) {
    // The first diagnosis matches A.P1's simple average and gets a ring just before that average's
    // marker. The second's Xm is moved by 1 so it no longer matches, and gets no ring. The
    // comparison point at 650, 6 is never written.
    Scene s = AllFilesRanged();
    s.st.Chart.Series.clear();
    s.st.Config.ColoredAvg = false;
    s.st.Config.SmpJackknife = true;
    SimpleDiagnostics a;
    a.Average = s.st.Folder.SimpleAverages[0];
    a.Jack = Jackknife{4, 0.5, 0.3};
    SimpleDiagnostics old;
    old.Average = s.st.Folder.SimpleAverages[1];
    old.Average.Xm += 1;
    old.Jack = a.Jack;
    // Matched against the folder's simple averages to decide which one gets a ring.
    s.st.Folder.SimpleDiagnoses = {a, old};
    s.st.Overlay.Comparison = XYCoord{650, 6};
    const std::string text = s.text();
    const auto objects = Objects(text);
    EXPECT_EQ(KindLines(text),
              (std::vector<std::string>{"Marker=B Y;B.P1 simple", "Line=B Y;A.P1 jackknife",
                                        "Marker=B Y;A.P1 simple", "Ellipse=B Y;B.P1",
                                        "Ellipse=B Y;B.P1", "Ellipse=B Y;A.P1"}));
    // The ring is a closed line of 49 points in the marker's outline colour. Its first point is
    // 610.5 + 4 = 614.5 by 5.25 + 0.5 · 0.3 = 5.4, and the last point repeats the first.
    const auto& ring = objects.at(1);
    EXPECT_EQ(ring.at(1), "#FF0000 1 0");
    ASSERT_EQ(ring.at(2), "49");
    ASSERT_EQ(ring.size(), 3u + 49u);
    EXPECT_EQ(ring[3], "614.5\t5.4") << "at t = 0: Xm + SXm, Ym + SYm r";
    EXPECT_EQ(ring.back(), ring[3]);
}
