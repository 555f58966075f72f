// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The marks of averages the main chart draws: which averages of which files,
// in which order, shape, colour and pen; the ranged view by dT(max) classes and
// its legend; the simple averages and the scatter legend.
#include "chart/overlay_marks.h"

#include "config/colors.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

using namespace gbx;

namespace {

// TColor keeps red in the low byte and blue in the high one, so Red is 0x0000FF; ColorCode turns
// 0x0000FF into "#FF0000", as the class legend test below shows.
constexpr TColor Black = 0x000000, Navy = 0x800000, Green = 0x008000;
constexpr TColor Yellow = 0x00FFFF, Red = 0x0000FF, White = 0xFFFFFF;

// A working folder of three files, averages put straight into their slots, and
// a chart with fixed axes 400..800 by 0..10.
struct Folder {
    // The whole state that ComputeOverlayMarks reads. Tests change its fields between calls and
    // read the marks again.
    AppState st;

    // The bottom title has to read "Temperature (C)" for the ranged view; the class test shows
    // that "T(C)" does not qualify. With four curve colours, kinds 0 to 2 take 0x11, 0x22 and
    // 0x33.
    Folder() {
        st.Chart.Bottom.Title = "Temperature (C)";
        st.Chart.Bottom.Minimum = 400;
        st.Chart.Bottom.Maximum = 800;
        st.Chart.Left.Minimum = 0;
        st.Chart.Left.Maximum = 10;
        st.Folder.PlotFileList = {"A.P1", "B.P1", "C.P1"};
        st.Folder.AvgSlots.resize(3);
        st.Config.ColorList = {0x000011, 0x000022, 0x000033, 0x000044};
    }
    // Creates the slot's Intrsx record on first use, named after the folder file at that slot,
    // then appends one average to the list of its kind. In the ranged view dx picks the class: the
    // first limit it does not exceed, so 10 goes to class 10, 10.5 to class 20 and 60 to none.
    void add(int slot, int kind, double x, double dx, double y = 5) {
        auto& rec = st.Folder.AvgSlots[std::size_t(slot)];
        if (!rec) {
            rec = std::make_unique<Intrsx>();
            rec->FileName = st.Folder.PlotFileList[std::size_t(slot)];
        }
        tAverage a;
        a.DispX = x;
        a.DispDX = dx;
        a.DispY = y;
        a.DispDY = 0.5;
        rec->ByKind[std::size_t(kind)].push_back(a);
    }
    // SimpleOrder becomes the indices sorted by ascending Scatter. Each simple average belongs to
    // the file at the same slot, so index 2 is drawn as "C.P1 simple".
    void simple(std::vector<tSimpleAverage> list) {
        st.Folder.SimpleAverages = std::move(list);
        st.Folder.SimpleOrder.clear();
        for (std::size_t i = 0; i < st.Folder.SimpleAverages.size(); ++i)
            st.Folder.SimpleOrder.push_back(int(i));
        std::sort(st.Folder.SimpleOrder.begin(), st.Folder.SimpleOrder.end(), [&](int a, int b) {
            return st.Folder.SimpleAverages[std::size_t(a)].Scatter <
                   st.Folder.SimpleAverages[std::size_t(b)].Scatter;
        });
    }
    void classes() { // 10, 20, 50 in red, green, blue
        st.Config.DTRangeLimits = {10, 20, 50};
        // Each pair is a normal colour and a black-and-white colour. AvgBW selects the second one,
        // which is why class 20 turns 0x808080.
        st.Config.DTRangeColors = {{0x0000FF, 0xFFFFFF}, {0x00FF00, 0x808080}, {0xFF0000, 0}};
        st.Config.DTRangeShown = {true, true, true};
        st.Config.ColoredAvg = true;
    }
    // Loaded plots are full paths under a folder that is not the working folder, yet the tests
    // expect them matched to PlotFileList by file name.
    void loaded(std::vector<std::string> names) {
        for (const std::string& n : names)
            st.Model.PlotFiles.push_back("/rocks/" + n);
    }
    // Recomputed from the current state on every call. It also writes back Config.DTRangeShown, so
    // calling it changes the state.
    OverlayMarks marks() { return ComputeOverlayMarks(st); }
};

// Labels each mark "Name/kind" or "Name simple", so that one vector comparison checks both which
// marks appear and their order.
std::vector<std::string> Names(const OverlayMarks& m) {
    std::vector<std::string> names;
    for (const OverlayMark& k : m.Marks)
        names.push_back(k.Name + (k.Simple ? " simple" : "/" + std::to_string(k.Kind)));
    return names;
}

// Each legend entry becomes its colour in ColorCode's "#RRGGBB" form followed by its label.
std::vector<std::string> Labels(const OverlayLegend& l) {
    std::vector<std::string> labels;
    for (const auto& e : l.Entries)
        labels.push_back(ColorCode(e.Color) + " " + e.Label);
    return labels;
}

// Marks follow the loaded order, C before B, and not the folder order. Within a file the kinds
// come 0, 1, 2 even though they were added as 0, 2, 1. A.P1 is in the folder but not loaded, so it
// gives no marks.
TEST(OverlayMarks, LoadedPlotsShowTheirOwnAveragesThenTheirSimpleAverage) {
    Folder f;
    f.add(0, 0, 500, 5);
    f.add(1, 0, 600, 5);
    f.add(1, 2, 610, 5);
    f.add(1, 1, 620, 5);
    f.add(2, 0, 700, 5);
    f.simple({{450, 4, 1.0, 3}, {650, 4, 2.0, 3}, {750, 4, 3.0, 3}});
    f.loaded({"c.p1", "B.P1", "Z.P1"}); // names compared without case; Z is not in the folder
    EXPECT_EQ(Names(f.marks()), (std::vector<std::string>{"C.P1/0", "C.P1 simple", "B.P1/0",
                                                          "B.P1/1", "B.P1/2", "B.P1 simple"}));
    // x15s off removes kind 1 and xSimple off removes the simple averages; kinds 0 and 2 remain.
    f.st.Config.x15s = false;
    f.st.Config.xSimple = false;
    EXPECT_EQ(Names(f.marks()), (std::vector<std::string>{"C.P1/0", "B.P1/0", "B.P1/2"}));
    f.st.Config.ShowAVG = false;
    EXPECT_TRUE(f.marks().Marks.empty());
}

// A simple-average marker drawn with a thin pen must not make the next file's
// error bars thinner than the first file's: every file starts from the same pen.
TEST(OverlayMarks, EveryLoadedFileDrawsItsAveragesWithTheSamePen) {
    // Expected order: A's average, A's simple, C's average, C's simple. B's empty simple entry is
    // skipped because B is not loaded.
    Folder f;
    f.add(0, 0, 500, 5);
    f.add(2, 0, 700, 5);
    f.simple({{450, 4, 1.0, 3}, {}, {750, 4, 3.0, 3}});
    f.st.Config.SmpAvgOut = false; // simple markers with width 1
    f.loaded({"A.P1", "C.P1"});
    // In this loaded view a cross or an ellipse expects pen width 2 and a plain marker 0.
    // ShapesAndPens, which uses the all-files view, expects 1 instead.
    for (auto [cross, ellipse, width] :
         {std::tuple{true, false, 2}, {false, true, 2}, {false, false, 0}}) {
        f.st.Config.xCross = cross;
        f.st.Config.xEllipse = ellipse;
        std::vector<int> widths;
        for (const OverlayMark& m : f.marks().Marks)
            widths.push_back(m.PenWidth);
        EXPECT_EQ(widths, (std::vector<int>{width, 1, width, 1})) << cross << ellipse;
    }
}

// With three or more curve colours, kinds 0 to 2 take the first three. With fewer, they fall back
// to black, navy and green; two colours are not enough.
TEST(OverlayMarks, KindColoursComeFromTheCurveColoursWhenThereAreThree) {
    Folder f;
    for (int k = 0; k < 3; ++k)
        f.add(0, k, 500, 5);
    f.loaded({"A.P1"});
    const std::pair<std::vector<TColor>, std::vector<TColor>> cases[] = {
        {{}, {Black, Navy, Green}},
        {{0x11, 0x22}, {Black, Navy, Green}},
        {{0x11, 0x22, 0x33}, {0x11, 0x22, 0x33}},
        {{0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33}},
    };
    for (const auto& [list, expected] : cases) {
        f.st.Config.ColorList = list;
        std::vector<TColor> colors;
        for (const OverlayMark& m : f.marks().Marks)
            colors.push_back(m.Color);
        EXPECT_EQ(colors, expected) << list.size() << " colours";
    }
}

// The ranged view needs all five at once: the all-files view, ColoredAvg, at least one class
// limit, and a bottom title like "Temperature (C)". Dropping any one of them gives the plain kind
// colour 0x11, class -1 and no class legend.
TEST(OverlayMarks, ClassesOnlyWhenAllFilesArePlottedOnATemperatureAxis) {
    struct Case {
        const char* title;
        bool allFiles, colored, withClasses, ranged;
    } cases[] = {
        {"Temperature (C)", true, true, true, true},
        {"T(C)", true, true, true, false},
        {"P(kbar)", true, true, true, false},
        {"Temperature (C)", false, true, true, false},
        {"Temperature (C)", true, false, true, false},
        {"Temperature (C)", true, true, false, false},
    };
    for (const Case& c : cases) {
        Folder f;
        f.add(0, 0, 500, 15);
        // AvgOrder lists the folder slots that the all-files view draws.
        f.st.Folder.AvgOrder = {0};
        f.loaded({"A.P1"});
        f.classes();
        if (!c.withClasses) f.st.Config.DTRangeLimits.clear();
        f.st.Config.ColoredAvg = c.colored;
        f.st.Folder.PlotAllAverages = c.allFiles;
        f.st.Chart.Bottom.Title = c.title;
        const OverlayMarks m = f.marks();
        SCOPED_TRACE(std::string(c.title) + (c.allFiles ? " all" : " loaded"));
        ASSERT_EQ(m.Marks.size(), 1u);
        // dx 15 is above the limit 10 but not above 20, so the mark gets class index 1 and the
        // colour 0x00FF00.
        EXPECT_EQ(m.Marks[0].Color, c.ranged ? 0x00FF00u : 0x11u);
        EXPECT_EQ(m.Marks[0].Class, c.ranged ? 1 : -1);
        EXPECT_EQ(m.ClassLegend.has_value(), c.ranged);
    }
}

TEST(OverlayMarks, RangedViewDrawsTickedClassesOnlyAndListsThemInTheLegend) {
    Folder f;
    f.classes();
    f.add(0, 0, 500, 10);   // class 10
    f.add(1, 0, 600, 10.5); // class 20
    f.add(2, 0, 700, 60);   // above every limit: not drawn
    f.st.Folder.AvgOrder = {0, 1, 2};
    f.st.Folder.PlotAllAverages = true;
    OverlayMarks m = f.marks();
    EXPECT_EQ(Names(m), (std::vector<std::string>{"B.P1/0", "A.P1/0"})); // the largest error first
    // Class 50 holds no drawn average, because dx 60 exceeds every limit, so the computation turns
    // its DTRangeShown entry off.
    EXPECT_EQ(f.st.Config.DTRangeShown, (std::vector<bool>{true, true, false}));
    ASSERT_TRUE(m.ClassLegend);
    EXPECT_EQ(m.ClassLegend->Caption, "dT");
    EXPECT_EQ(Labels(*m.ClassLegend), (std::vector<std::string>{"#FF0000 <10", "#00FF00 10-20"}));
    // The Reference string is measured by the legend placement to size its boxes; "10-20" measures
    // 20 pixels in the layout test.
    EXPECT_EQ(m.ClassLegend->Reference, "10-20");

    // ClassChecked is indexed by class. An unticked class loses both its marks and its legend
    // entry.
    f.st.Overlay.ClassChecked = {true, false, true}; // class 20 unticked
    m = f.marks();
    EXPECT_EQ(Names(m), (std::vector<std::string>{"A.P1/0"}));
    EXPECT_EQ(Labels(*m.ClassLegend), (std::vector<std::string>{"#FF0000 <10"}));

    // Only class 50 stays ticked and it has nothing to draw, so both the marks and the legend are
    // empty.
    f.st.Overlay.ClassChecked = {false, false, true};
    m = f.marks();
    EXPECT_TRUE(m.Marks.empty());
    EXPECT_FALSE(m.ClassLegend); // no class drawn, no legend

    // An empty ClassChecked counts as every class ticked, so the marks come back, now in the
    // black-and-white colours.
    f.st.Overlay.ClassChecked = {};
    f.st.Config.AvgBW = true;
    m = f.marks();
    EXPECT_EQ(m.Marks[0].Color, 0x808080u);
    EXPECT_EQ(Labels(*m.ClassLegend), (std::vector<std::string>{"#FFFFFF <10", "#808080 10-20"}));
}

// xCross wins over xEllipse. Without either, the mark is a Circle of AvgSize. The outline is black
// only where AvgOut is on for ranged ellipses and markers. A plain ellipse is hatched in the curve
// colour. A bare ranged ellipse takes its class colour: dx 5 falls in class 10, 0x0000FF.
TEST(OverlayMarks, ShapesAndPens) {
    struct Case {
        const char* name;
        bool cross, ellipse, ranged, outline;
        MarkShape shape;
        TColor outlineColor;
        bool hatched;
    } cases[] = {
        {"cross", true, true, false, true, MarkShape::Cross, 0x11, false},
        {"ellipse plain", false, true, false, true, MarkShape::Ellipse, 0x11, true},
        {"ellipse ranged outlined", false, true, true, true, MarkShape::Ellipse, Black, false},
        {"ellipse ranged bare", false, true, true, false, MarkShape::Ellipse, 0x0000FF, false},
        {"marker outlined", false, false, false, true, MarkShape::Circle, Black, false},
        {"marker bare", false, false, false, false, MarkShape::Circle, 0x11, false},
    };
    for (const Case& c : cases) {
        Folder f;
        f.classes();
        f.add(0, 0, 500, 5);
        f.st.Folder.AvgOrder = {0};
        f.st.Folder.PlotAllAverages = true;
        // Overrides the ColoredAvg that classes() turned on, so the same folder serves both ranged
        // and plain cases.
        f.st.Config.ColoredAvg = c.ranged;
        f.st.Config.xCross = c.cross;
        f.st.Config.xEllipse = c.ellipse;
        f.st.Config.AvgOut = c.outline;
        f.st.Config.AvgSize = 7;
        const OverlayMarks m = f.marks();
        ASSERT_EQ(m.Marks.size(), 1u) << c.name;
        const OverlayMark& k = m.Marks[0];
        EXPECT_EQ(k.Shape, c.shape) << c.name;
        EXPECT_EQ(k.Outline, c.outlineColor) << c.name;
        EXPECT_EQ(k.Hatched, c.hatched) << c.name;
        EXPECT_EQ(k.PenWidth, c.cross || c.ellipse ? 1 : 0) << c.name;
        if (c.shape == MarkShape::Circle) {
            EXPECT_EQ(k.Size, 7) << c.name;
        }
    }
}

// The bounds are inclusive: 400 to 800 in x and 0 to 10 in y are drawn, while a thousandth beyond
// either side is not.
TEST(OverlayMarks, SimpleAverageOnAnAxisBoundIsDrawnOutsideIsNot) {
    const std::pair<tSimpleAverage, bool> cases[] = {
        {{400, 5, 1, 3}, true},       {{800, 5, 1, 3}, true},       {{600, 0, 1, 3}, true},
        {{600, 10, 1, 3}, true},      {{399.999, 5, 1, 3}, false},  {{800.001, 5, 1, 3}, false},
        {{600, 10.001, 1, 3}, false}, {{600, -0.001, 1, 3}, false},
    };
    for (const auto& [avg, drawn] : cases) {
        Folder f;
        f.simple({avg});
        f.loaded({"A.P1"});
        EXPECT_EQ(f.marks().Marks.size(), drawn ? 1u : 0u) << avg.Xm << " " << avg.Ym;
    }
}

// The fill and pen come from fixed colours, yellow and red, or white and black under AvgBW.
// SmpAvgOut raises the pen from 1 to 2, and Size is taken from SmpAvgSize.
TEST(OverlayMarks, SimpleAverageColours) {
    Folder f;
    f.simple({{500, 5, 1.0, 3}});
    f.loaded({"A.P1"});
    struct Case {
        bool bw, outline;
        TColor fill, pen;
        int width;
    } cases[] = {{false, true, Yellow, Red, 2},
                 {false, false, Yellow, Red, 1},
                 {true, true, White, Black, 2}};
    for (const Case& c : cases) {
        f.st.Config.AvgBW = c.bw;
        f.st.Config.SmpAvgOut = c.outline;
        f.st.Config.SmpAvgSize = 9;
        const OverlayMarks m = f.marks();
        ASSERT_EQ(m.Marks.size(), 1u);
        EXPECT_EQ(m.Marks[0].Color, c.fill);
        EXPECT_EQ(m.Marks[0].Outline, c.pen);
        EXPECT_EQ(m.Marks[0].PenWidth, c.width);
        EXPECT_EQ(m.Marks[0].Size, 9);
    }
}

// In the all-files view the simple averages are drawn from the largest scatter
// to the smallest, in the gradient between them when "Ranged" is on, with the
// scatter legend. Entries that are all zero are unknown: not drawn, and not
// taken as the lowest scatter.
TEST(OverlayMarks, AllFilesSimpleAveragesByScatterWithTheirLegend) {
    Folder f;
    // Both minimums move to -1, so the all-zero entry lies inside the axes and only its being all
    // zero keeps it out.
    f.st.Chart.Left.Minimum = -1;
    f.simple({{600, 5, 3.0, 3}, {0, 0, 0, 0}, {500, 5, 1.0, 3}});
    f.st.Folder.PlotAllAverages = true;
    f.st.Config.ColoredAvg = true;
    f.st.Chart.Bottom.Minimum = -1; // the unknown one would lie inside the axes
    OverlayMarks m = f.marks();
    // A has scatter 3.0 and C has 1.0, so A is drawn first.
    EXPECT_EQ(Names(m), (std::vector<std::string>{"A.P1 simple", "C.P1 simple"}));
    EXPECT_EQ(ColorCode(m.Marks[0].Color), "#000000"); // highest scatter: last stop
    EXPECT_EQ(ColorCode(m.Marks[1].Color), "#FFFF00"); // lowest: first stop
    EXPECT_EQ(m.Marks[0].Outline, Black);
    EXPECT_EQ(m.Marks[0].PenWidth, 1);
    ASSERT_TRUE(m.ScatterLegend);
    EXPECT_EQ(m.ScatterLegend->Caption, "RMSD");
    EXPECT_EQ(m.ScatterLegend->Reference, "3.00");
    // Six steps from the lowest scatter 1.00 to the highest 3.00, at fractions 0, 1/8, 1/4, 1/2,
    // 3/4 and 1 of the span; for example 1 + 2/8 = 1.25. They are printed with two decimals, and
    // the last one is also the Reference.
    EXPECT_EQ(Labels(*m.ScatterLegend),
              (std::vector<std::string>{"#FFFF00 1.00", "#FF7F00 1.25", "#FF0000 1.50",
                                        "#FF00FF 2.00", "#0000FF 2.50", "#000000 3.00"}));

    const std::tuple<bool, const char*, const char*> rows[] = {{false, "#000000", "#FFFF00"},
                                                               {true, "#000000", "#FFFFFF"}};
    // Inversed reverses the gradient: the lowest scatter takes black, and the highest takes
    // yellow, or white under AvgBW. Marks[1] is C, the lowest, so it matches the first legend
    // entry.
    f.st.Overlay.Inversed = true;
    for (const auto& [bw, lowest, highest] : rows) {
        f.st.Config.AvgBW = bw;
        m = f.marks();
        EXPECT_EQ(ColorCode(m.ScatterLegend->Entries.front().Color), lowest) << bw;
        EXPECT_EQ(ColorCode(m.ScatterLegend->Entries.back().Color), highest) << bw;
        EXPECT_EQ(ColorCode(m.Marks[1].Color), lowest) << bw;
    }

    f.st.Config.ColoredAvg = false; // plain markers, no legend
    m = f.marks();
    EXPECT_FALSE(m.ScatterLegend);
    // AvgBW is still on from the last row, so the plain marker takes the black-and-white fill,
    // White.
    EXPECT_EQ(m.Marks[0].Color, White);
}

} // namespace

// The jackknife ellipse of a simple average comes right before its marker,
// only while "Jackknife" is on and only for diagnostics of the average shown;
// the comparison comes last, cyan, marked temporary.
TEST(OverlayMarks, JackknifeEllipseBeforeItsMarkerAndTheComparisonLast) {
    Folder f;
    // B's entry is left without a Jack value.
    f.simple({{600, 5, 3.0, 3}, {500, 4, 1.0, 3}});
    f.loaded({"A.P1", "B.P1"});
    SimpleDiagnostics a, b;
    a.Average = f.st.Folder.SimpleAverages[0];
    a.Jack = Jackknife{10, 1, std::nullopt};
    b.Average = f.st.Folder.SimpleAverages[1];
    f.st.Folder.SimpleDiagnoses = {a, b}; // B has too few curves for a jackknife
    EXPECT_EQ(f.marks().Marks.size(), 2u) << "no ellipses while the box is off";

    f.st.Config.SmpJackknife = true;
    f.st.Overlay.Comparison = XYCoord{550, 4.5};
    // Expected order: A's contour, A's marker, B's marker, then the comparison mark.
    const OverlayMarks m = f.marks();
    ASSERT_EQ(m.Marks.size(), 4u);
    EXPECT_EQ(m.Marks[0].Shape, MarkShape::Contour);
    EXPECT_EQ(m.Marks[0].Name, "A.P1");
    EXPECT_EQ(m.Marks[0].Outline, Red);
    // The contour's first point, (610, 5), lies 10 to the right of A's average at (600, 5).
    EXPECT_EQ(m.Marks[0].Points.front(), (XYCoord{610, 5}));
    EXPECT_EQ(m.Marks[1].Shape, MarkShape::Circle);
    EXPECT_EQ(m.Marks[2].Name, "B.P1");
    EXPECT_TRUE(m.Marks[3].Temporary);
    EXPECT_EQ(ColorCode(m.Marks[3].Color), "#00FFFF");
    EXPECT_EQ(m.Marks[3].X, 550);

    // The diagnostics hold their own copy of the average. Once it no longer equals the shown one,
    // no contour is drawn and A's marker comes first.
    f.st.Folder.SimpleAverages[0].Xm = 610; // computed again since
    EXPECT_EQ(f.marks().Marks[0].Shape, MarkShape::Circle) << "stale diagnostics draw nothing";
}
