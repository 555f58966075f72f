// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/folder_files.h"
#include "commands/read_plot.h"
#include "compositions/cmp_chart.h"
#include "model/plot_reader.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

using namespace gbx;

namespace {

// A plot file: titles, ranges, then the given records. CurveRecord() is a
// curve of two nodes without labels.
std::string PlotText(const std::string& records) {
    // Only the two axis titles and the range line; callers append the records.
    return "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n" + records;
}
// A one-line text record. The text after the coordinates and numbers is where composition names
// are searched for.
std::string TextRecord(const std::string& text) {
    return "    1\r\n   410.0   11450.0   0.0   0   " + text + "\r\n";
}
std::string Repeated(const std::string& text, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += text;
    return s;
}
// A curve record with two nodes and no labels, used to mark the point after which text records no
// longer count.
std::string CurveRecord() {
    return test::Fields({0, 2, 0, 0, 0}) + "\r\n" + test::Node(500, 2000) + test::Node(600, 3000) +
           "\r\n";
}

// One phase of a composition file: a header of bracketed fields and the values.
std::string Phase(const std::string& name,
                  std::initializer_list<std::pair<const char*, double>> vars) {
    // Pads the phase name to five columns and each variable name to four inside brackets. The
    // values go on the next line at "%6.3f" after five spaces. Phase("GRT", {{"ALM", 0.7}}) gives
    // "GRT  [ALM ]" and then "      0.700".
    std::string header = name + std::string(5 - name.size(), ' ');
    std::string values = "     ";
    for (const auto& [var, value] : vars) {
        const std::string v = var;
        header += "[" + v + std::string(4 - v.size(), ' ') + "]";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%6.3f", value);
        values += buf;
    }
    return header + "\r\n" + values + "\r\n";
}

// Fixture over a scratch working folder with AutoColor off, so series colours come from
// DefaultColors by position.
struct Folder : test::WorkingFolder {
    Folder() { st.Config.AutoColor = false; }
    // Looks up a composition series by its title. A miss records a failure and returns a static
    // empty series, so the test goes on without a dangling reference.
    const ChartSeries& SeriesNamed(const std::string& title) const {
        for (const ChartSeries& s : st.CmpChart.Series)
            if (s.Title == title) return s;
        ADD_FAILURE() << "no series " << title;
        static const ChartSeries none;
        return none;
    }
    // The same lookup for the phase registry in the configuration, with the same fallback on a
    // miss.
    const tPhaseDef& Def(const std::string& name) const {
        for (const tPhaseDef& d : st.Config.PhaseDefs)
            if (d.Name == name) return d;
        ADD_FAILURE() << "no phase " << name;
        static const tPhaseDef none;
        return none;
    }
};

std::vector<double> Xs(const ChartSeries& s) {
    std::vector<double> x;
    for (const XYCoord& p : s.Points)
        x.push_back(p.X);
    return x;
}

// Series 0 is the files series, so only the variable series from index 1 on are listed.
std::vector<std::string> Titles(const ChartModel& c) {
    std::vector<std::string> t;
    for (std::size_t i = 1; i < c.Series.size(); ++i)
        t.push_back(c.Series[i].Title);
    return t;
}

std::vector<bool> Actives(const ChartModel& c) {
    std::vector<bool> a;
    for (std::size_t i = 1; i < c.Series.size(); ++i)
        a.push_back(c.Series[i].Active);
    return a;
}

// Four plot files: A and B name composition files sharing the phase GRT with
// different variables, C names a file that is missing, D names none.
void WriteFourFiles(Folder& f) {
    // Only the file name of a path with drive and folders is used, so A's composition is looked up
    // as A.CMP in the working folder.
    f.dir.write("A.P1", PlotText(TextRecord("sample A  C:\\GBX\\DATA\\A.CMP") + CurveRecord()));
    f.dir.write("B.P1", PlotText(TextRecord("b.cmp") + CurveRecord()));
    f.dir.write("C.P1", PlotText(TextRecord("C.CMP") + CurveRecord()));
    f.dir.write("D.P1", PlotText(TextRecord("no composition") + CurveRecord()));
    f.dir.write("A.CMP", Phase("GRT", {{"ALM", 0.7}, {"PY", 0.2}}) + Phase("PL", {{"AN", 0.3}}));
    // On disk in lower case; the plot file names it in upper case.
    f.dir.write("b.cmp", Phase("GRT", {{"ALM", 0.6}, {"GRS", 0.1}}));
}

} // namespace

// Only text records before the first curve are searched, and the first name found wins. A plain
// text does not stop the search. Drive, folders and ".." parts are dropped, the last path part is
// taken, and the result is upper-cased. For example, "C:\GBX\DATA\rs01.cmp" gives "RS01.CMP", and
// "X.CMP/../../etc/passwd" gives "PASSWD".
TEST(FindCompositionName, OnlyTextRecordsBeforeTheFirstCurveFirstWins) {
    struct Case {
        const char* what;
        std::string records;
        std::string expected;
    };
    const Case cases[] = {
        {"drive and folders", TextRecord("RS-01 schist  C:\\GBX\\DATA\\rs01.cmp"), "RS01.CMP"},
        {"first naming wins", TextRecord("A.CMP") + TextRecord("B.CMP"), "A.CMP"},
        {"later after a plain text", TextRecord("just text") + TextRecord("x:b.cmx"), "B.CMX"},
        {"after the first curve", TextRecord("text") + CurveRecord() + TextRecord("A.CMP"), ""},
        {"curve first", CurveRecord() + TextRecord("A.CMP"), ""},
        {"blank lines between records", "\r\n  \r\n" + TextRecord("A.CMP"), "A.CMP"},
        {"dot-dot with backslashes", TextRecord("C:\\GBX\\..\\X.CMP"), "X.CMP"},
        {"dot-dot with slashes", TextRecord("../X.CMP"), "X.CMP"},
        {"slash after the extension", TextRecord("X.CMP/../../etc/passwd"), "PASSWD"},
        {"no text record", "", ""},
        {"unfinished text record", "    1\r\n", ""},
        // Plot files are searched from their start first: a name far into the
        // file or across the end of that start is still found whole.
        {"far into the file", Repeated(TextRecord("plain text"), 400) + TextRecord("FAR.CMP"),
         "FAR.CMP"},
        {"across the end of the start", TextRecord(std::string(8150, 't') + " C:\\LONGNAME.CMP"),
         "LONGNAME.CMP"},
    };
    // A fresh fixture per case, so no plot file or state carries over between cases.
    for (const Case& c : cases) {
        Folder f;
        f.dir.write("P.P1", PlotText(c.records));
        f.st.Folder.PlotFileList = {"P.P1"};
        EXPECT_EQ(FindCompositionName(f.st, 0), c.expected) << c.what;
    }
    // A file with titles only, a listed file that does not exist, and an index past the end of the
    // list all give an empty name.
    Folder f;
    f.dir.write("SHORT.P1", "T(C)\r\nP(bar)\r\n");
    f.st.Folder.PlotFileList = {"SHORT.P1", "MISSING.P1"};
    EXPECT_EQ(FindCompositionName(f.st, 0), "");
    EXPECT_EQ(FindCompositionName(f.st, 1), "");
    EXPECT_EQ(FindCompositionName(f.st, 2), "");
}

// B names A.CMP only after its curve, so neither file has a composition. Only the files series is
// built: one point per file at x 0 and 1, with NaN heights and empty labels, and no phase lists or
// registry entries.
TEST(FillCmpChart, FolderWithoutCompositionsHasOnlyTheFilesSeries) {
    Folder f;
    f.dir.write("A.P1", PlotText(TextRecord("no composition") + CurveRecord()));
    f.dir.write("B.P1", PlotText(CurveRecord() + TextRecord("A.CMP")));
    f.dir.write("A.CMP", Phase("GRT", {{"ALM", 0.7}}));
    f.Load();
    const ChartModel& c = f.st.CmpChart;
    ASSERT_EQ(c.Series.size(), 1u);
    EXPECT_FALSE(c.Series[0].ShowInLegend);
    EXPECT_EQ(Xs(c.Series[0]), (std::vector<double>{0, 1}));
    for (const XYCoord& p : c.Series[0].Points)
        EXPECT_TRUE(std::isnan(p.Y));
    EXPECT_EQ(c.Series[0].PointTexts, (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(f.st.CmpView.PhaseItems.empty());
    EXPECT_TRUE(f.st.CmpView.VariableItems.empty());
    EXPECT_EQ(f.st.CmpView.SelectedPhase, -1);
    EXPECT_TRUE(f.st.Config.PhaseDefs.empty());
    EXPECT_TRUE(f.ui.Messages.empty());
}

TEST(FillCmpChart, SamePhaseInTwoFilesGivesOnePhaseWithTheUnion) {
    Folder f;
    WriteFourFiles(f);
    f.Load();
    const ChartModel& c = f.st.CmpChart;
    EXPECT_EQ(c.Series[0].PointTexts, (std::vector<std::string>{"A.CMP", "B.CMP", "???", ""}));
    // A title is the variable, two spaces, then the phase. Series follow first appearance: A's
    // variables in file order, then B's new GRS.
    EXPECT_EQ(Titles(c), (std::vector<std::string>{"ALM  GRT", "PY  GRT", "AN  PL", "GRS  GRT"}));

    ASSERT_EQ(f.st.Config.PhaseDefs.size(), 2u);
    const tPhaseDef& grt = f.Def("GRT");
    // Both files' GRT headers merge into one registry entry with the union ALM, PY, GRS, in order
    // of first sight.
    EXPECT_EQ(grt.CfcCount, 3);
    EXPECT_EQ(std::vector<std::string>(grt.CfcNames.begin(), grt.CfcNames.begin() + 3),
              (std::vector<std::string>{"ALM", "PY", "GRS"}));
    EXPECT_TRUE(grt.Present && grt.Shown);

    struct Expect {
        const char* title;
        std::vector<double> x;
    };
    // A series' x values are the indexes of the files whose composition has that variable. ALM is
    // in A and B, so it sits at 0 and 1.
    for (const Expect& e : {Expect{"ALM  GRT", {0, 1}}, Expect{"PY  GRT", {0}},
                            Expect{"GRS  GRT", {1}}, Expect{"AN  PL", {0}}})
        EXPECT_EQ(Xs(f.SeriesNamed(e.title)), e.x) << e.title;
    EXPECT_FLOAT_EQ(float(f.SeriesNamed("ALM  GRT").Points[1].Y), 0.6f);

    // Styles and colours in turn, over the default colours (AutoColor off).
    for (std::size_t i = 1; i < c.Series.size(); ++i) {
        EXPECT_EQ(c.Series[i].Color, DefaultColors[i - 1]);
        EXPECT_EQ(int(c.Series[i].Pointer), int(i - 1));
        EXPECT_TRUE(c.Series[i].PointerVisible && c.Series[i].OutlineVisible && c.Series[i].Active);
    }

    const CmpLists& l = f.st.CmpView;
    EXPECT_EQ(l.PhaseItems, (std::vector<Abbreviation>{"GRT", "PL"}));
    EXPECT_EQ(l.PhaseChecked, (std::vector<bool>{true, true}));
    EXPECT_EQ(l.SelectedPhase, 0);
    EXPECT_EQ(l.VariableItems, (std::vector<Abbreviation>{"ALM", "PY", "GRS"}));
    EXPECT_EQ(l.VariableIndex, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(l.SelectedVariable, 0);

    // The axes of the chart.
    EXPECT_EQ(c.Bottom.Title, "Files");
    EXPECT_TRUE(c.Bottom.LabelsFromSeries0);
    EXPECT_EQ(c.Bottom.LabelAngle, 90);
    EXPECT_EQ(c.Left.Title, "Mole fraction");
    EXPECT_FALSE(c.Left.Automatic);
    // The mole-fraction axis is fixed slightly beyond 0..1, so values at the ends are not clipped.
    EXPECT_DOUBLE_EQ(c.Left.Minimum, -0.0001);
    EXPECT_DOUBLE_EQ(c.Left.Maximum, 1.0001);
    EXPECT_EQ(c.Left.LabelFormat, "0.0##");
}

// With AutoColor on, the four series take the three listed colours in turn, and the fourth wraps
// to the first.
TEST(FillCmpChart, ColoursCycleOverTheColourListWhenAutoColorIsOn) {
    Folder f;
    WriteFourFiles(f);
    f.st.Config.AutoColor = true;
    f.st.Config.ColorList = {0x0000FF, 0x00FF00, 0xFF0000};
    f.Load();
    const auto& s = f.st.CmpChart.Series;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ((std::vector<TColor>{s[1].Color, s[2].Color, s[3].Color, s[4].Color}),
              (std::vector<TColor>{0x0000FF, 0x00FF00, 0xFF0000, 0x0000FF}));

    // A colour equal to the fill colour is passed over: the series would not show.
    f.st.Config.FillColor = 0x00FF00;
    f.Load();
    EXPECT_EQ((std::vector<TColor>{s[1].Color, s[2].Color, s[3].Color, s[4].Color}),
              (std::vector<TColor>{0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000}));
    // ResetCmpColors applies the same skipping, so the second series gets the third entry.
    ResetCmpColors(f.st);
    EXPECT_EQ(s[2].Color, 0xFF0000u);
    // When the fill colour is the only entry, it is used anyway rather than leaving the series
    // without a colour.
    f.st.Config.ColorList = {0x00FF00}; // nothing else to take
    f.Load();
    EXPECT_EQ(s[1].Color, 0x00FF00u);
}

// The stored registry order is kept: OPX, then GRT with SPS and PY. New variables from this folder
// are appended after them.
TEST(FillCmpChart, RegistryKeepsChecksAcrossFoldersAndGrowsAtTheEnd) {
    Folder f;
    WriteFourFiles(f);
    tPhaseDef grt;
    grt.Name = "GRT";
    grt.CfcCount = 2;
    grt.CfcNames[0] = "SPS";
    grt.CfcNames[1] = "PY";
    grt.CfcChecked[1] = false; // stored unchecked
    tPhaseDef old;
    old.Name = "OPX";
    f.st.Config.PhaseDefs = {old, grt};
    f.Load();

    const tPhaseDef& d = f.Def("GRT");
    EXPECT_EQ(d.CfcCount, 4);
    EXPECT_EQ(std::vector<std::string>(d.CfcNames.begin(), d.CfcNames.begin() + 4),
              (std::vector<std::string>{"SPS", "PY", "ALM", "GRS"}));
    // SPS stays registered but absent, with no series (-1). PY's stored uncheck makes its new
    // series inactive, and OPX is not present.
    EXPECT_FALSE(d.CfcPresent[0]); // registered, not in this folder
    EXPECT_EQ(d.CfcSeries[0], -1);
    EXPECT_FALSE(f.SeriesNamed("PY  GRT").Active);
    EXPECT_FALSE(f.Def("OPX").Present);

    // Phases in registry order, absent ones left out; variables present only.
    const CmpLists& l = f.st.CmpView;
    EXPECT_EQ(l.PhaseItems, (std::vector<Abbreviation>{"GRT", "PL"}));
    // The indexes point into the registry: GRT is entry 1 after OPX, PL is appended as entry 2,
    // and GRT's variable list skips the absent SPS at 0.
    EXPECT_EQ(l.PhaseIndex, (std::vector<int>{1, 2}));
    EXPECT_EQ(l.VariableItems, (std::vector<Abbreviation>{"PY", "ALM", "GRS"}));
    EXPECT_EQ(l.VariableIndex, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.VariableChecked, (std::vector<bool>{false, true, true}));
}

// The registered phase already holds MaxVariables names, so the new NEW cannot be added and gets
// no series. ALM, already registered, is still charted.
TEST(FillCmpChart, AVariableBeyondTwentyFiveIsNotCharted) {
    Folder f;
    f.dir.write("A.P1", PlotText(TextRecord("A.CMP") + CurveRecord()));
    f.dir.write("A.CMP", Phase("GRT", {{"ALM", 0.5}, {"NEW", 0.2}}));
    tPhaseDef full;
    full.Name = "GRT";
    full.CfcCount = MaxVariables;
    for (int v = 0; v < MaxVariables; ++v) {
        full.CfcNames[std::size_t(v)] = "V" + std::to_string(v);
        full.CfcChecked[std::size_t(v)] = true;
    }
    full.CfcNames[3] = "ALM";
    f.st.Config.PhaseDefs = {full};
    f.Load();
    EXPECT_EQ(f.Def("GRT").CfcCount, MaxVariables);
    EXPECT_EQ(Titles(f.st.CmpChart), (std::vector<std::string>{"ALM  GRT"}));
    EXPECT_EQ(f.st.CmpView.VariableItems, (std::vector<Abbreviation>{"ALM"}));
}

TEST(FillCmpChart, CompositionNameNeverLeavesTheWorkingFolder) {
    // The working folder is a subfolder; a same-named file one level up must
    // never be read.
    for (const bool inFolder : {true, false}) {
        test::ScratchDir root;
        std::filesystem::create_directories(root.path() + "/work");
        root.write("X.CMP", Phase("OUT", {{"BAD", 0.9}}));
        root.write("work/A.P1", PlotText(TextRecord("C:\\GBX\\..\\X.CMP") + CurveRecord()));
        root.write("work/B.P1", PlotText(TextRecord("../X.CMP") + CurveRecord()));
        if (inFolder) root.write("work/x.cmp", Phase("GRT", {{"ALM", 0.7}}));
        AppState st;
        ScriptedUi ui;
        st.Model.WorkDir = root.path() + "/work";
        // Lists P1 files only, so both plot files of the work folder are taken.
        st.Config.Extensions = {"P1"};
        st.Config.ExtensionChecked = {true};
        LoadFolderSideFiles(st, ui);
        const std::string text = inFolder ? "X.CMP" : "???";
        EXPECT_EQ(st.CmpChart.Series[0].PointTexts, (std::vector<std::string>{text, text}));
        EXPECT_EQ(Titles(st.CmpChart),
                  inFolder ? std::vector<std::string>{"ALM  GRT"} : std::vector<std::string>{});
    }
}

TEST(CmpLists, UncheckingAPhaseHidesItsVariablesAndCheckingRestoresThem) {
    Folder f;
    WriteFourFiles(f);
    f.Load();
    // Hide PY first: its stored check is off from now on.
    CheckCmpVariable(f.st, 1, false);
    EXPECT_FALSE(f.Def("GRT").CfcChecked[1]);
    EXPECT_EQ(Actives(f.st.CmpChart), (std::vector<bool>{true, false, true, true}));

    // Unchecking a phase hides its series and clears the visible checks, but leaves the stored
    // variable checks alone. PL's series is untouched.
    CheckCmpPhase(f.st, 0, false);
    const CmpLists& l = f.st.CmpView;
    EXPECT_FALSE(f.Def("GRT").Shown);
    EXPECT_EQ(l.VariableChecked, (std::vector<bool>{false, false, false}));
    // GRT's series hidden, PL's untouched; the stored checks stay.
    EXPECT_EQ(Actives(f.st.CmpChart), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(f.Def("GRT").CfcChecked[0], true);
    EXPECT_EQ(f.Def("GRT").CfcChecked[2], true);

    // Another phase and back: the list follows the series states.
    ClickCmpPhase(f.st, 1);
    EXPECT_EQ(l.VariableItems, (std::vector<Abbreviation>{"AN"}));
    EXPECT_EQ(l.VariableChecked, (std::vector<bool>{true}));
    ClickCmpPhase(f.st, 0);
    EXPECT_EQ(l.VariableChecked, (std::vector<bool>{false, false, false}));

    // Rechecking the phase restores each series from its stored check, so PY, unchecked earlier,
    // stays hidden.
    CheckCmpPhase(f.st, 0, true);
    EXPECT_TRUE(f.Def("GRT").Shown);
    EXPECT_EQ(l.PhaseChecked, (std::vector<bool>{true, true}));
    EXPECT_EQ(l.VariableChecked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Actives(f.st.CmpChart), (std::vector<bool>{true, false, true, true}));
}

// A phase's shown flag lives in the registry, so a reload keeps GRT unchecked with its series
// inactive.
TEST(CmpLists, AnUncheckedPhaseStaysHiddenAfterTheNextFolderLoad) {
    Folder f;
    WriteFourFiles(f);
    f.Load();
    CheckCmpPhase(f.st, 0, false);
    f.Load();
    EXPECT_EQ(f.st.CmpView.PhaseChecked, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.st.CmpView.VariableChecked, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Actives(f.st.CmpChart), (std::vector<bool>{false, false, true, false}));
}

// Saving asks only when the axis is automatic. A yes stores the automatic width of 3, from four
// files at 0..3. A no keeps the old 7 and returns false. A fixed axis of 0.4..6 is saved as 6
// without a question and returns true.
TEST(CmpXScale, SaveAsksOnlyWhenAutomatic) {
    struct Case {
        bool automatic;
        bool answer;
        bool asked;
        int expected;
    };
    // Four files: the automatic axis spans 0..3; the fixed one 0.4..6.
    for (const Case& c :
         {Case{true, true, true, 3}, Case{true, false, true, 7}, Case{false, false, false, 6}}) {
        Folder f;
        WriteFourFiles(f);
        f.Load();
        f.st.Config.CMPScale = 7;
        ChartAxis& axis = f.st.CmpChart.Bottom;
        if (!c.automatic) {
            axis.Automatic = false;
            axis.Minimum = 0.4;
            axis.Maximum = 6;
        }
        f.ui.Answers = {c.answer};
        EXPECT_EQ(SaveCmpXScale(f.st, f.ui), c.asked ? c.answer : true);
        EXPECT_EQ(f.ui.Questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(f.ui.Questions[0], "Save this horizontal scale?");
        }
        EXPECT_EQ(f.st.Config.CMPScale, c.expected);
    }
}

// A saved width of 2 fixes the bottom axis at 0..2 when the folder loads.
TEST(CmpXScale, SavedWidthFixesTheAxisAtTheNextLoadAndAutoFreesIt) {
    Folder f;
    WriteFourFiles(f);
    f.st.Config.CMPScale = 2;
    f.Load();
    const ChartAxis& axis = f.st.CmpChart.Bottom;
    EXPECT_FALSE(axis.Automatic);
    EXPECT_EQ(std::make_pair(axis.Minimum, axis.Maximum), std::make_pair(0.0, 2.0));

    // Loading the fourth file scrolls the fixed window to it, width kept.
    ReadPlotFile(f.st, f.ui, f.dir.path() + "/D.P1", true);
    // D is file index 3, outside 0..2, so the window scrolls to 1..3 and keeps its width of 2.
    EXPECT_EQ(std::make_pair(axis.Minimum, axis.Maximum), std::make_pair(1.0, 3.0));

    AutoCmpXScale(f.st);
    EXPECT_TRUE(axis.Automatic);
    // Automatic: every file stays in view whatever is loaded.
    for (const char* name : {"A.P1", "D.P1"}) {
        ReadPlotFile(f.st, f.ui, f.dir.path() + "/" + name, true);
        EXPECT_TRUE(axis.Automatic);
        EXPECT_EQ(EffectiveRange(f.st.CmpChart, true), std::make_pair(0.0, 3.0)) << name;
    }

    // A saved width of 0 leaves the axis automatic at the next load.
    f.st.Config.CMPScale = 0;
    f.Load();
    EXPECT_TRUE(axis.Automatic);
}

// Every series is given one colour and the star pointer first, so changed ones can be told from
// untouched ones.
TEST(CmpColors, ResetRecoloursShownSeriesOnly) {
    Folder f;
    WriteFourFiles(f);
    f.Load();
    auto& s = f.st.CmpChart.Series;
    for (ChartSeries& x : s)
        x.Color = 0x123456, x.Pointer = PointerStyle::Star;
    CheckCmpVariable(f.st, 1, false); // hides series 2 ("PY  GRT")
    // Only active variable series are recoloured, with colours and pointer styles counted over
    // shown series. Hidden s[2] keeps its colour and star, s[3] gets the second default, and
    // series 0 is left as it was.
    ResetCmpColors(f.st);
    EXPECT_EQ(
        (std::vector<TColor>{s[1].Color, s[2].Color, s[3].Color, s[4].Color}),
        (std::vector<TColor>{DefaultColors[0], 0x123456, DefaultColors[1], DefaultColors[2]}));
    EXPECT_EQ(s[1].Pointer, PointerStyle::Circle);
    EXPECT_EQ(s[2].Pointer, PointerStyle::Star);
    EXPECT_EQ(s[3].Pointer, PointerStyle::Cross);
    EXPECT_EQ(s[0].Color, 0x123456u); // the files series is not a variable
}

// Each loaded plot that is in the folder list gets a band of ±0.3 around its file index, so B at
// index 1 gives 0.7..1.3. Names match regardless of case. The band is yellow unless the fill is
// yellow, then silver. With a fixed width of 2, D at index 3 lies outside 0..2 and gets no band.
TEST(CmpBands, MarkTheLoadedPlotsInView) {
    struct Case {
        const char* what;
        std::vector<std::string> loaded;
        TColor fill;
        int scale; // 0: automatic
        std::vector<CmpBand> expected;
    };
    const TColor yellow = 0x00FFFF, silver = 0xC0C0C0;
    const Case cases[] = {
        {"one plot", {"B.P1"}, 0xFFFFFF, 0, {{0.7, 1.3, yellow}}},
        {"silver on yellow", {"b.p1"}, yellow, 0, {{0.7, 1.3, silver}}},
        {"combined plots",
         {"A.P1", "D.P1"},
         0xFFFFFF,
         0,
         {{-0.3, 0.3, yellow}, {2.7, 3.3, yellow}}},
        {"not in the list", {"Z.P1"}, 0xFFFFFF, 0, {}},
        {"outside the fixed range", {"D.P1", "B.P1"}, 0xFFFFFF, 2, {{0.7, 1.3, yellow}}},
    };
    for (const Case& c : cases) {
        Folder f;
        WriteFourFiles(f);
        f.st.Config.CMPScale = c.scale;
        f.st.Config.FillColor = c.fill;
        f.Load();
        for (const std::string& name : c.loaded)
            f.st.Model.PlotFiles.push_back("/x/" + name);
        const auto bands = CmpHighlightBands(f.st);
        ASSERT_EQ(bands.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_NEAR(bands[i].From, c.expected[i].From, 1e-12) << c.what;
            EXPECT_NEAR(bands[i].To, c.expected[i].To, 1e-12) << c.what;
            EXPECT_EQ(bands[i].Color, c.expected[i].Color) << c.what;
        }
    }
    // A state with a folder list and a loaded plot but no composition chart gives no bands.
    AppState empty;
    empty.Model.PlotFiles = {"/x/A.P1"};
    empty.Folder.PlotFileList = {"A.P1"};
    EXPECT_TRUE(CmpHighlightBands(empty).empty());
}

// Unchecking the only extension empties the file list. The reload must clear the chart and lists,
// and reset every registry entry to absent with no series.
TEST(FolderLoad, EmptyListClearsTheChartAndTheRegistryFlags) {
    Folder f;
    WriteFourFiles(f);
    f.Load();
    ASSERT_FALSE(f.st.CmpChart.Series.empty());
    f.st.Config.ExtensionChecked = {false};
    f.Load();
    EXPECT_TRUE(f.st.CmpChart.Series.empty());
    EXPECT_TRUE(f.st.CmpView.PhaseItems.empty());
    EXPECT_TRUE(f.st.CmpView.VariableItems.empty());
    for (const tPhaseDef& d : f.st.Config.PhaseDefs) {
        EXPECT_FALSE(d.Present) << d.Name;
        for (int v = 0; v < d.CfcCount; ++v) {
            EXPECT_FALSE(d.CfcPresent[std::size_t(v)]);
            EXPECT_EQ(d.CfcSeries[std::size_t(v)], -1);
        }
    }
    EXPECT_TRUE(CmpHighlightBands(f.st).empty());
}
