// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/view_state.h"

#include "averages/dt_classes.h"
#include "cli/cli_settings.h"
#include "cli/info.h"
#include "commands/change_set.h"
#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/load_plot.h"
#include "commands/options_commands.h"
#include "test_support.h"

#include <nlohmann/json.hpp>

#include <functional>

using namespace gbx;

namespace {

// The example folder that every LoadedChart opens its two plot files from; its path comes from the
// GBX_EXAMPLES macro.
const std::string Rock = std::string(GBX_EXAMPLES) + "/Rock-suite";

// Two plots of the example folder on the chart, as Open and Combine leave them.
struct LoadedChart {
    // Holds the configuration, chart, model, folder and overlay that the commands below read and
    // change.
    AppState state;
    // Passed to the commands that take a user interface: opening, combining and colour choosing.
    ScriptedUi ui;
    LoadedChart() {
        // The settings are normalised and given their plot types before the chart takes them and
        // before any file opens, so both plots load under the same configuration.
        NormalizeSettings(state.Config, ui);
        UseDefaultPlotTypes(state.Config);
        ApplyChartSettings(state.Chart, state.Config);
        EXPECT_TRUE(OpenPlotFile(state, ui, JoinPath(Rock, "RS-01.P1")));
        // BuildChart follows each load so that the plot's curves are on the chart as series before
        // the next file is combined.
        BuildChart(state, true);
        EXPECT_TRUE(CombinePlotFile(state, ui, JoinPath(Rock, "RS-02.P1")));
        BuildChart(state, true);
        // Starts the overlay with the dT classes ticked; the colour-class test below uses the same
        // starting point.
        TickAllClasses(state.Overlay, state.Config);
    }
    // The --info JSON as one string; tests compare these strings byte for byte, so any difference
    // in the model shows up.
    std::string info() const { return InfoJson(state).dump(); }
};

// One parameter of the undo test: a change applied to a loaded chart and the expected start of its
// step name.
struct ChangeCase {
    const char* name;
    std::function<void(LoadedChart&)> change;
    const char* step; // the name of the undo step, or how it begins
};

// Makes gtest print only the case name, since the std::function member has no printer.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoOfEachChange : public testing::TestWithParam<ChangeCase> {};

// Each kind of change is one step; undoing it gives back exactly what --info
// printed before, redoing it exactly what it printed after.
TEST_P(UndoOfEachChange, RestoresTheExactModel) {
    LoadedChart c;
    // The cases touch series up to index 3 (the symbol case), so the chart needs at least four
    // series.
    ASSERT_GE(c.state.Chart.Series.size(), 4u);
    const std::string before = c.info();
    // The step is found later by comparing this capture with one taken after the change.
    const ViewState was = CaptureViewState(c.state);
    GetParam().change(c);
    const std::string after = c.info();
    // A case that changes nothing would let the undo and redo checks pass without testing
    // anything.
    ASSERT_NE(before, after) << "the change changed nothing";
    // StepBetween gives an optional step; it is empty when the two captures are equal.
    auto step = StepBetween(was, CaptureViewState(c.state));
    ASSERT_TRUE(step);
    // rfind(prefix, 0) == 0 is a starts-with test; cases that only give "hide " fix the verb,
    // because the count that follows depends on how many equilibria the plots hold.
    EXPECT_EQ(step->Name.rfind(GetParam().step, 0), 0u) << step->Name;
    // Undo must restore the --info text from before the change exactly, and redo must restore the
    // text from after it.
    step->undo(c.state);
    EXPECT_EQ(c.info(), before);
    step->redo(c.state);
    EXPECT_EQ(c.info(), after);
}

// The last argument names each generated test after its case, for example
// Changes/UndoOfEachChange.HideOne.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoOfEachChange,
    testing::Values(
        ChangeCase{"HideOne", [](LoadedChart& c) { SetEquilibriumChecked(c.state, 1, false); },
                   "hide 1 equilibrium"},
        ChangeCase{"HideAll", [](LoadedChart& c) { SetAllEquilibria(c.state, false); }, "hide "},
        ChangeCase{"ComponentFilter",
                   [](LoadedChart& c) { SetComponentChecked(c.state, 0, false); }, "hide "},
        ChangeCase{"Width", [](LoadedChart& c) { SetCurveWidth(c.state, 2, 4); },
                   "restyle 1 equilibrium"},
        ChangeCase{"Colour", [](LoadedChart& c) { ChangeCurveColor(c.state, c.ui, 0, 0x123456); },
                   "recolour 1 equilibrium"},
        ChangeCase{"Symbol", [](LoadedChart& c) { SetCurveSymbol(c.state, 3, 5); },
                   "restyle 1 equilibrium"},
        ChangeCase{"Selected", [](LoadedChart& c) { ToggleSelected(c.state, 0); },
                   "restyle 1 equilibrium"},
        ChangeCase{"Nodes", [](LoadedChart& c) { ToggleNodes(c.state, 0); },
                   "restyle 1 equilibrium"},
        ChangeCase{"AxisRange",
                   [](LoadedChart& c) {
                       // Both axes change in one action and are expected to form a single "change
                       // the axes" step.
                       c.state.Chart.Bottom.Minimum += 50;
                       c.state.Chart.Left.Maximum -= 1;
                   },
                   "change the axes"},
        ChangeCase{"AutoAxes", [](LoadedChart& c) { SetAutoAxes(c.state, true); },
                   "change the axes"},
        ChangeCase{"Numbers",
                   [](LoadedChart& c) { SetOption(c.state, OptionBox::Numerate, false); },
                   "hide the curve numbers"},
        ChangeCase{"Grid", [](LoadedChart& c) { SetOption(c.state, OptionBox::MajorGrid, true); },
                   "show the major grid"},
        ChangeCase{"Jackknife",
                   [](LoadedChart& c) { SetOption(c.state, OptionBox::SmpJackknife, true); },
                   "show the jackknife ellipses"},
        ChangeCase{"CrowdedNumbers",
                   [](LoadedChart& c) { SetOption(c.state, OptionBox::NumerateAll, true); },
                   "show the crowded curve numbers"},
        ChangeCase{"FillColour", [](LoadedChart& c) { ChooseFillColor(c.state, c.ui, 0xE0F0F0); },
                   "change the chart colours"},
        ChangeCase{
            "ColourClass",
            [](LoadedChart& c) { AddDTClass(c.state.Config, c.state.Overlay, 77, 0x0000FF); },
            "add class 77"},
        ChangeCase{"Comment",
                   [](LoadedChart& c) { c.state.Folder.FileComments.at(2) = "looked at"; },
                   "edit the comments"}),
    [](const testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

TEST(UndoStepNames, CountTheEquilibriaOfOneAction) {
    LoadedChart c;
    const ViewState was = CaptureViewState(c.state);
    SetAllEquilibria(c.state, false);
    // Every series is hidden here, so n is also the number of equilibria named in the step.
    const std::size_t n = c.state.Chart.Series.size();
    EXPECT_EQ(DescribeChange(was, CaptureViewState(c.state)),
              "hide " + std::to_string(n) + " equilibria");
    // Swapping the two captures turns the same difference into "show".
    EXPECT_EQ(DescribeChange(CaptureViewState(c.state), was),
              "show " + std::to_string(n) + " equilibria");
    // Equal captures give no step at all.
    EXPECT_FALSE(StepBetween(was, was));
    // A name passed as the third argument replaces the name that would otherwise be derived.
    EXPECT_EQ(StepBetween(was, CaptureViewState(c.state), "zoom")->Name, "zoom");
}

// A switch of the Options window names its step by what it draws, in the
// shape the averages are drawn in; "+" clearing "O" is one change.
TEST(UndoStepNames, NameTheOverlaySwitch) {
    struct Case {
        OptionBox box;
        bool on;
        const char* name;
    };
    // Each switch is set to the value opposite its current one; the name tells what is drawn and
    // in which shape.
    const Case cases[] = {{OptionBox::xIR, false, "hide the IR crosses"},
                          {OptionBox::xAll, false, "hide the All crosses"},
                          {OptionBox::x15s, false, "hide the 1.5s crosses"},
                          {OptionBox::ShowAVG, false, "hide the averages"},
                          {OptionBox::xSimple, false, "hide the simple averages"},
                          {OptionBox::ShowLegend, true, "show the legend"},
                          {OptionBox::MinorGrid, true, "show the minor grid"},
                          {OptionBox::xEllipse, true, "draw the averages as ellipses"},
                          {OptionBox::xCross, false, "draw the averages as markers"},
                          {OptionBox::ColoredAvg, true, "colour the averages by dT(max) class"},
                          {OptionBox::AvgBW, true, "draw the averages in greys"},
                          {OptionBox::Inversed, true, "invert the averages' colour scale"},
                          {OptionBox::AvgOut, false, "draw the averages without outline"},
                          {OptionBox::SmpAvgOut, false, "draw the simple averages without outline"},
                          {OptionBox::SmpJackknife, true, "show the jackknife ellipses"}};
    for (const Case& k : cases) {
        LoadedChart c;
        // Averages are drawn as markers here, so the per-type switches are named as "crosses".
        c.state.Config.xCross = true;
        c.state.Config.xEllipse = false;
        const ViewState was = CaptureViewState(c.state);
        // Guards the case: if the option already held k.on, SetOption would change nothing and no
        // name would be derived.
        ASSERT_NE(OptionValue(c.state, k.box), k.on) << k.name;
        SetOption(c.state, k.box, k.on);
        const ViewState now = CaptureViewState(c.state);
        EXPECT_EQ(DescribeChange(was, now), k.name);
        // The reverse direction is checked for one switch only, the IR crosses.
        if (k.box == OptionBox::xIR) {
            EXPECT_EQ(DescribeChange(now, was), "show the IR crosses") << "the other way";
        }
    }
    // With ellipses drawn instead of markers, the same IR switch is named "IR ellipses".
    LoadedChart c;
    c.state.Config.xCross = false;
    c.state.Config.xEllipse = true;
    const ViewState was = CaptureViewState(c.state);
    SetOption(c.state, OptionBox::xIR, false);
    EXPECT_EQ(DescribeChange(was, CaptureViewState(c.state)), "hide the IR ellipses");
}

// A colour class is named by its limit; the greys, which follow the classes'
// positions, and which classes the last painting drew make no step.
TEST(UndoStepNames, NameTheColourClass) {
    using Change = std::function<void(AppState&)>;
    // Indices select classes from the limits {10, 20, 30, 50}: deleting index 3 names class 50,
    // and index 2 of ClassChecked is class 30. An edit that keeps the limit (index 1 stays 20) is
    // named only as a recolouring.
    const std::pair<Change, const char*> cases[] = {
        {[](AppState& s) { DeleteDTClass(s.Config, s.Overlay, 3); }, "delete class 50"},
        {[](AppState& s) { AddDTClass(s.Config, s.Overlay, 40, 0x123456); }, "add class 40"},
        {[](AppState& s) { s.Overlay.ClassChecked[2] = false; }, "untick class 30"},
        {[](AppState& s) { EditDTClass(s.Config, s.Overlay, 0, 35, 0x0000FF); },
         "change class 10 to 35"},
        {[](AppState& s) { EditDTClass(s.Config, s.Overlay, 3, 60, 0xFF0000); },
         "change class 50 to 60"},
        {[](AppState& s) { EditDTClass(s.Config, s.Overlay, 1, 20, 0x00FFFF); },
         "recolour class 20"},
        {[](AppState& s) {
             // Changing only the shown flags is expected to give an empty name and no step.
             s.Config.DTRangeShown = {false, true, false, true};
         },
         ""}};
    for (const auto& [change, name] : cases) {
        AppState st;
        st.Config.DTRangeLimits = {10, 20, 30, 50};
        st.Config.DTRangeColors = {{0x0000FF, 0}, {0x00FF00, 0}, {0xFF0000, 0}, {0x00FF00, 0}};
        st.Config.DTRangeShown = {true, true, true, true};
        TickAllClasses(st.Overlay, st.Config);
        const ViewState was = CaptureViewState(st);
        change(st);
        const ViewState now = CaptureViewState(st);
        EXPECT_EQ(DescribeChange(was, now), name);
        // *name != 0 is true for a non-empty name, so a step is expected exactly when a name is.
        EXPECT_EQ(StepBetween(was, now).has_value(), *name != 0) << name;
    }
    // A single class that starts unticked; ticking it is named "tick class 10".
    AppState st;
    st.Config.DTRangeLimits = {10};
    st.Config.DTRangeColors = {{0x0000FF, 0}};
    st.Overlay.ClassChecked = {false};
    const ViewState was = CaptureViewState(st);
    st.Overlay.ClassChecked = {true};
    EXPECT_EQ(DescribeChange(was, CaptureViewState(st)), "tick class 10");
}

// Styles are kept by equilibrium: a state taken with other plots loaded still
// restyles the equilibria they share, and curves and series follow them.
TEST(ApplyViewState, OtherPlotsTakeTheStylesOfTheirEquilibria) {
    LoadedChart c;
    SetCurveWidth(c.state, 0, 3);
    SetEquilibriumChecked(c.state, 1, false);
    const ViewState styled = CaptureViewState(c.state);
    // Tags index Model.Equilibria, so they link each series back to its equilibrium.
    const int tag0 = c.state.Chart.Series[0].Tag, tag1 = c.state.Chart.Series[1].Tag;

    AppState fresh;
    ScriptedUi ui;
    NormalizeSettings(fresh.Config, ui);
    // Only RS-01 is loaded, so series positions can differ from those in the captured state.
    ASSERT_TRUE(OpenPlotFile(fresh, ui, JoinPath(Rock, "RS-01.P1")));
    BuildChart(fresh, true);
    ApplyViewState(fresh, styled);
    for (std::size_t s = 0; s < fresh.Chart.Series.size(); ++s) {
        const int tag = fresh.Chart.Series[s].Tag;
        const tEquilibrium& e = fresh.Model.Equilibria[std::size_t(tag)];
        // Series are matched to the styled equilibria by their phases, not by position.
        if (SamePhases(e, c.state.Model.Equilibria[std::size_t(tag0)])) {
            EXPECT_EQ(fresh.Chart.Series[s].PenWidth, 3);
        }
        if (SamePhases(e, c.state.Model.Equilibria[std::size_t(tag1)])) {
            EXPECT_FALSE(fresh.Chart.Series[s].Active);
            EXPECT_FALSE(fresh.EquilibriaView.Checked[s]);
        }
    }
}

TEST(ViewStateJson, ReadsBackWhatItWrites) {
    LoadedChart c;
    SetCurveSymbol(c.state, 1, 7);
    // ViewStateToJson has to carry this non-UTF-8 byte through, so that reading it back gives a
    // state equal to v.
    c.state.Folder.FileComments.at(0) = "Grt \xB0"; // a byte of Windows-1252
    c.state.Config.SmpJackknife = true;
    const ViewState v = CaptureViewState(c.state);
    std::string error;
    const auto back = ViewStateFromJson(ViewStateToJson(v), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, v);

    // A session written before the jackknife and crowded numbers were kept.
    nlohmann::ordered_json older = ViewStateToJson(v);
    older["Overlays"].erase("SmpJackknife");
    older["Overlays"].erase("NumerateAll");
    const auto old = ViewStateFromJson(older, &error);
    ASSERT_TRUE(old) << error;
    EXPECT_FALSE(old->Overlays.SmpJackknife);
}

TEST(ViewStateJson, RefusesWhatDoesNotFitAndSaysWhere) {
    // The good document is built from a temporary LoadedChart; each case below spoils its own copy
    // of it.
    const nlohmann::ordered_json good = ViewStateToJson(CaptureViewState(LoadedChart().state));
    struct Case {
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* says;
    };
    const std::vector<Case> cases = {
        {[](auto& j) { j.erase("Axes"); }, "View lacks \"Axes\""},
        {[](auto& j) { j["Equilibria"][0]["Style"][2] = "red"; }, "View.Equilibria[0].Style[2]"},
        {[](auto& j) { j["Axes"]["Left"]["Minimum"] = 1e9; }, "Minimum is not below Maximum"},
        {[](auto& j) { j["Overlays"]["AvgSize"] = 300; }, "outside 0..255"},
        {[](auto& j) { j["Series"] = 3; }, "View.Series is not a list"},
    };
    for (const Case& k : cases) {
        nlohmann::ordered_json j = good;
        k.spoil(j);
        std::string error;
        EXPECT_FALSE(ViewStateFromJson(j, &error));
        // The error text must contain the expected piece, which names the path of the bad value
        // (for example View.Equilibria[0].Style[2]) or the rule it breaks.
        EXPECT_NE(error.find(k.says), std::string::npos) << error;
    }
}

} // namespace

// An undo sets only what its step changed: a comment taken in from disk and
// another step's colour since then stay as they are.
TEST(StepTarget, AnUndoTakesBackOnlyWhatItsStepChanged) {
    LoadedChart c;
    const ViewState before = CaptureViewState(c.state);
    SetEquilibriumChecked(c.state, 0, false);
    // The step is copied out before the later changes, which are not part of it.
    UndoStep hide = *StepBetween(before, CaptureViewState(c.state));
    ASSERT_FALSE(c.state.Chart.Series[0].Active);
    ASSERT_TRUE(ChangeCurveColor(c.state, c.ui, 1, 0x123456));
    // Stands for a comment changed on disk after the step was taken.
    c.state.Folder.FileComments[0] = "edited on disk";

    // Undo brings back only series 0's visibility; the later colour of series 1 and the edited
    // comment remain.
    hide.undo(c.state);
    EXPECT_TRUE(c.state.Chart.Series[0].Active);
    EXPECT_EQ(c.state.Chart.Series[1].Color, 0x123456u);
    EXPECT_EQ(c.state.Folder.FileComments[0], "edited on disk");
    // Redo also touches only the visibility, so the comment is still the one edited afterwards.
    hide.redo(c.state);
    EXPECT_FALSE(c.state.Chart.Series[0].Active);
    EXPECT_EQ(c.state.Folder.FileComments[0], "edited on disk");
}

// What a command changed is found by comparing the state before and after it:
// each kind of change names its part, and only it.
TEST(ChangeSets, EachCommandNamesWhatItChanged) {
    // Each expected string is a prefix of DescribeChanges; toggling ShowAVG counts as both an
    // overlay and a settings change.
    const std::pair<std::function<void(LoadedChart&)>, const char*> cases[] = {
        {[](LoadedChart& c) { SetEquilibriumChecked(c.state, 2, false); }, "styles"},
        {[](LoadedChart& c) { c.state.Chart.Bottom.Maximum += 10; }, "axes"},
        {[](LoadedChart& c) { c.state.Folder.FileComments[3] = "x"; }, "comments"},
        {[](LoadedChart& c) { c.state.Folder.SimpleAverages[0].Xm += 1; }, "simple averages"},
        {[](LoadedChart& c) { c.state.Config.ShowAVG = !c.state.Config.ShowAVG; },
         "overlays, settings"},
        {[](LoadedChart& c) { c.state.Config.WatchFolder = false; }, "settings, watching"},
        {[](LoadedChart& c) {
             // An ASSERT inside this lambda returns only from the lambda; the check that follows
             // still runs.
             ASSERT_TRUE(OpenPlotFile(c.state, c.ui, JoinPath(Rock, "RS-03.P1")));
             BuildChart(c.state, true);
         },
         "plots"},
    };
    for (const auto& [change, parts] : cases) {
        LoadedChart c;
        // Snapshots cover more than view captures: plots, settings, folder watching and simple
        // averages as well.
        const StateSnapshot before = TakeSnapshot(c.state);
        change(c);
        const ChangeSet set = ChangesBetween(before, TakeSnapshot(c.state));
        EXPECT_TRUE(DescribeChanges(set).rfind(parts, 0) == 0) << DescribeChanges(set);
        if (std::string(parts) == "styles") {
            // For the styles case, set.Series is expected to equal 2, the number passed to
            // SetEquilibriumChecked.
            EXPECT_EQ(set.Series, 2);
        }
    }
    LoadedChart c;
    // Two snapshots of an unchanged state give an empty set.
    EXPECT_TRUE(ChangesBetween(TakeSnapshot(c.state), TakeSnapshot(c.state)).Empty());
}
