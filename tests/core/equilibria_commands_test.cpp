// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/equilibria_commands.h"

#include "chart_state_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gbx;
using gbx::test::ChartState;
using gbx::test::Reaction;
using Names = std::vector<std::string>;
using Items = std::vector<int>;

namespace {

// Components, sorted without regard to case: and, Bt, Grt, Ky, Opx, Qz, Sil.
// "and" (lower case) checks that the list order is not byte order.
const std::vector<Reaction> Rock = {
    {"Grt+Qz", "Ky"}, // 0: Grt Ky Qz
    {"Ky", "Sil"},    // 1: Ky Sil       (the only one with Sil)
    {"Grt", "Opx"},   // 2: Grt Opx
    {"Bt+Qz", "Opx"}, // 3: Bt Opx Qz   (the only one with Bt)
    {"and", "Ky"},    // 4: Ky and
};

// ComponentItems holds each phase of the five reactions once, so the seven names come from eleven
// phase occurrences; "Ky" alone appears in reactions 0, 1 and 4.
TEST(EquilibriaState, ComponentsAreSortedWithoutRegardToCase) {
    ChartState c({Rock});
    EXPECT_EQ(c.state.EquilibriaView.ComponentItems,
              (std::vector<Abbreviation>{"and", "Bt", "Grt", "Ky", "Opx", "Qz", "Sil"}));
}

// A sequence of window commands and what the lists show afterwards.
struct FilterCase {
    // Used as the test-name suffix by the name generator at the end of the instantiation, so it
    // must be unique and contain only letters and digits.
    const char* name;
    // Runs against a freshly built chart, in which, as the out-of-range case shows, all five
    // reactions are visible and all seven components are checked.
    std::function<void(ChartState&)> run;
    // Indices into Rock of the reactions expected to be visible, in ascending order.
    Items visible;
    // Expected checked component names in list order, which is the case-blind order of
    // ComponentItems.
    Names checkedComponents;
    // Prints only the case name, so a failing parameter is reported by name and not as raw bytes
    // of the struct.
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class ComponentFilter : public testing::TestWithParam<FilterCase> {};

// Both the visible series and the component checks are compared, so a command that updates one
// list and forgets the other fails here.
TEST_P(ComponentFilter, ListsSeriesAndModelAgree) {
    ChartState c({Rock});
    GetParam().run(c);
    EXPECT_EQ(c.Visible(), GetParam().visible);
    EXPECT_EQ(c.CheckedComponents(), GetParam().checkedComponents);
}

// Same order as ComponentItems, so it can be compared directly with CheckedComponents().
const Names All = {"and", "Bt", "Grt", "Ky", "Opx", "Qz", "Sil"};

// Unchecking reaction 2 (Grt, Opx) keeps all components, because Grt also sits in 0 and Opx in 3.
// Toggling reaction 3 unchecks only Bt, because Opx stays in 2 and Qz in 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, ComponentFilter,
    testing::Values(FilterCase{"UncheckOnlyCurveWithSilUnchecksSil",
                               [](ChartState& c) { SetEquilibriumChecked(c.state, 1, false); },
                               {0, 2, 3, 4},
                               {"and", "Bt", "Grt", "Ky", "Opx", "Qz"}},
                    FilterCase{"CheckingItAgainChecksSil",
                               [](ChartState& c) {
                                   // Components are recomputed from the checked reactions, so
                                   // rechecking the only reaction with Sil brings Sil back.
                                   SetEquilibriumChecked(c.state, 1, false);
                                   SetEquilibriumChecked(c.state, 1, true);
                               },
                               {0, 1, 2, 3, 4},
                               All},
                    FilterCase{"UncheckCurveSharingAllPhasesKeepsComponents",
                               [](ChartState& c) { SetEquilibriumChecked(c.state, 2, false); },
                               {0, 1, 3, 4},
                               All},
                    FilterCase{"InsertTogglesTheItem",
                               [](ChartState& c) { ToggleEquilibriumCheck(c.state, 3); },
                               {0, 1, 2, 4},
                               {"and", "Grt", "Ky", "Opx", "Qz", "Sil"}},
                    FilterCase{"UncheckComponentHidesItsCurvesAndShowsHandHiddenOnes",
                               [](ChartState& c) {
                                   // Unchecking Ky hides reactions 0, 1 and 4, which all contain
                                   // Ky. Reaction 2 (Grt, Opx) comes back although it was hidden
                                   // by hand, because both of its phases are still checked.
                                   SetEquilibriumChecked(c.state, 2, false); // hidden by hand
                                   SetComponentChecked(c.state, c.Component("Ky"), false);
                               },
                               {2, 3},
                               // not recomputed: "and" and Sil stay checked without a visible curve
                               {"and", "Bt", "Grt", "Opx", "Qz", "Sil"}},
                    FilterCase{"CurveWithAnyUncheckedPhaseStaysHidden",
                               [](ChartState& c) {
                                   // Opx hides reactions 2 and 3, and Sil hides reaction 1. That
                                   // leaves 0 (Grt Ky Qz) and 4 (Ky and); Bt stays checked with no
                                   // curve shown.
                                   SetComponentChecked(c.state, c.Component("Opx"), false);
                                   SetComponentChecked(c.state, c.Component("Sil"), false);
                               },
                               {0, 4},
                               {"and", "Bt", "Grt", "Ky", "Qz"}},
                    FilterCase{"InsertOnComponentTogglesAndApplies",
                               [](ChartState& c) {
                                   // The two Qz toggles cancel out. The Grt toggle then unchecks
                                   // Grt and hides 0 and 2, the only reactions with Grt.
                                   ToggleComponentCheck(c.state, c.Component("Qz"));
                                   ToggleComponentCheck(c.state, c.Component("Qz"));
                                   ToggleComponentCheck(c.state, c.Component("Grt"));
                               },
                               {1, 3, 4},
                               {"and", "Bt", "Ky", "Opx", "Qz", "Sil"}},
                    FilterCase{"ShowAllAfterFilterChecksEveryComponent",
                               [](ChartState& c) {
                                   // Showing all equilibria after a filter also rechecks Ky, so no
                                   // component filter is left behind.
                                   SetComponentChecked(c.state, c.Component("Ky"), false);
                                   SetAllEquilibria(c.state, true);
                               },
                               {0, 1, 2, 3, 4},
                               All},
                    FilterCase{"HideAllUnchecksEverything",
                               [](ChartState& c) { SetAllEquilibria(c.state, false); },
                               {},
                               {}},
                    FilterCase{"InvertThenComponentsFollow",
                               [](ChartState& c) {
                                   // After the inversion only 0 and 4 are checked. Their phases
                                   // Grt, Ky, Qz and "and" become the checked components.
                                   SetEquilibriumChecked(c.state, 0, false);
                                   SetEquilibriumChecked(c.state, 4, false);
                                   InvertEquilibria(c.state);
                               },
                               {0, 4},
                               {"and", "Grt", "Ky", "Qz"}},
                    FilterCase{"IsolateLeavesCurvesWithThePhase",
                               [](ChartState& c) { IsolateComponent(c.state, c.Component("Grt")); },
                               {0, 2},
                               {"Grt", "Ky", "Opx", "Qz"}},
                    FilterCase{"IsolateKeepsOtherUncheckedComponents",
                               [](ChartState& c) {
                                   // By the expectations of these cases, isolating X keeps the
                                   // reactions that contain X or any phase unchecked before the
                                   // call, then checks exactly their phases. Here that is Bt's
                                   // reaction 3 plus Sil's reaction 1, giving Bt Opx Qz Ky Sil.
                                   SetComponentChecked(c.state, c.Component("Sil"), false);
                                   IsolateComponent(c.state, c.Component("Bt"));
                               },
                               {1, 3},
                               {"Bt", "Ky", "Opx", "Qz", "Sil"}},
                    FilterCase{"IsolateAgainShowsCurvesOfEveryUncheckedComponent",
                               [](ChartState& c) {
                                   // The first isolate leaves only reaction 4, so only "and" and
                                   // Ky stay checked.
                                   IsolateComponent(c.state, c.Component("and"));
                                   // An ASSERT inside the lambda returns only from the lambda. On
                                   // failure the second isolate is skipped, but the outer
                                   // expectations still run.
                                   ASSERT_EQ(c.CheckedComponents(), (Names{"and", "Ky"}));
                                   // now every component but Ky is unchecked
                                   IsolateComponent(c.state, c.Component("and"));
                               },
                               {0, 1, 2, 3, 4},
                               All},
                    FilterCase{"NegativeAndOutOfRangeIndicesDoNothing",
                               [](ChartState& c) {
                                   // Index -1 and indices one past the end are tested: 5 for five
                                   // equilibria and 7 for seven components. Each call must leave
                                   // every list as it was.
                                   SetEquilibriumChecked(c.state, -1, false);
                                   ToggleEquilibriumCheck(c.state, 5);
                                   SetComponentChecked(c.state, -1, false);
                                   ToggleComponentCheck(c.state, 7);
                                   IsolateComponent(c.state, -1);
                                   SetEquilibriumVisible(c.state, -1, false);
                                   ToggleNodes(c.state, -1);
                               },
                               {0, 1, 2, 3, 4},
                               All}),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// A phase of a curve that is not in the component list does not count as unchecked.
TEST(ComponentFilter, PhaseMissingFromComponentsDoesNotHideTheCurve) {
    ChartState c({Rock});
    auto& view = c.state.EquilibriaView;
    // The index of Sil in ComponentItems, used to erase the same position from both parallel
    // vectors.
    const int sil = c.Component("Sil");
    view.ComponentItems.erase(view.ComponentItems.begin() + sil);
    // Both vectors lose the same entry, so names and check flags stay aligned.
    view.ComponentChecked.erase(view.ComponentChecked.begin() + sil);
    SetComponentChecked(c.state, c.Component("Grt"), false);
    // Unchecking Grt hides only 0 and 2. Reaction 1 (Ky, Sil) stays visible although Sil is no
    // longer listed.
    EXPECT_EQ(c.Visible(), (Items{1, 3, 4}));
}

// Series are numbered across plots: 0 and 1 from plot 0, 2 from plot 1.
TEST(ComponentFilter, SharedEquilibriumOfCombinedPlotsFollowsTheLastItem) {
    // The same reaction in two plots shares one Equilibria entry; each item keeps
    // its own series and curve.
    ChartState c({{{"Ky", "Sil"}, {"Grt", "Opx"}}, {{"Ky", "Sil"}}});
    // Three curves collapse to two equilibria because Ky=Sil occurs in both plots.
    ASSERT_EQ(c.state.Model.Equilibria.size(), 2u);
    // Item 2 is plot 1's Ky=Sil. Only its series and curve go inactive, while plot 0's copy stays
    // shown. The shared equilibrium's Visible flag takes the value of the item changed last.
    SetEquilibriumChecked(c.state, 2, false);
    EXPECT_TRUE(c.state.Chart.Series[0].Active);
    EXPECT_FALSE(c.state.Chart.Series[2].Active);
    EXPECT_FALSE(c.state.Model.Plots[1].Curves[0].Visible);
    EXPECT_TRUE(c.state.Model.Plots[0].Curves[0].Visible);
    EXPECT_FALSE(c.state.Model.Equilibria[0].Visible);
}

// A default AppState has no items, components or series, so index 0 is out of range for every
// command. The lists must stay empty.
TEST(ComponentFilter, EmptyListsDoNothing) {
    AppState state;
    SetAllEquilibria(state, true);
    SetAllEquilibria(state, false);
    InvertEquilibria(state);
    ApplyComponents(state);
    IsolateComponent(state, 0);
    ToggleComponentCheck(state, 0);
    ToggleEquilibriumCheck(state, 0);
    SetAllNodes(state, true);
    HideFromPopup(state, 0);
    ToggleSelected(state, 0);
    EXPECT_TRUE(state.EquilibriaView.Checked.empty());
    EXPECT_TRUE(state.EquilibriaView.ComponentChecked.empty());
    EXPECT_TRUE(state.Chart.Series.empty());
}

// Toggling stores the state in the series, the curve and the equilibrium. SetAllNodes touches only
// series and curves.
TEST(Nodes, ToggleStoresInCurveAndEquilibriumSetAllOnlyInCurves) {
    ChartState c({Rock});
    auto& m = c.state.Model;
    ToggleNodes(c.state, 1);
    EXPECT_TRUE(c.state.Chart.Series[1].PointerVisible);
    EXPECT_TRUE(m.Plots[0].Curves[1].NodesShown);
    EXPECT_TRUE(m.Equilibria[1].NodesShown);
    EXPECT_FALSE(c.state.Chart.Series[0].PointerVisible);

    // Turning all nodes on and then off clears every series and curve, including item 1 toggled
    // above.
    SetAllNodes(c.state, true);
    SetAllNodes(c.state, false);
    for (std::size_t i = 0; i < Rock.size(); ++i) {
        EXPECT_FALSE(c.state.Chart.Series[i].PointerVisible) << i;
        EXPECT_FALSE(m.Plots[0].Curves[i].NodesShown) << i;
    }
    // The equilibria keep what the node commands stored in them.
    EXPECT_TRUE(m.Equilibria[1].NodesShown);
    // Equilibrium 0 was never toggled, so it was never written.
    EXPECT_FALSE(m.Equilibria[0].NodesShown);

    // The node comes back on although Equilibria[1].NodesShown is still true. So the new state is
    // not the negation of that stored flag.
    ToggleNodes(c.state, 1);
    EXPECT_TRUE(c.state.Chart.Series[1].PointerVisible);
}

// --- Style commands ---

class StyleCommands : public testing::Test {
  protected:
    // Rebuilt for each test, so style changes never leak between tests.
    ChartState c{{Rock}};
    ChartSeries& series(int i) { return c.state.Chart.Series[std::size_t(i)]; }
    tCurve& curve(int i) { return c.state.Model.Plots[0].Curves[std::size_t(i)]; }
    tEquilibrium& equilibrium(int i) {
        // Series Tag is the index into Model.Equilibria, which can differ from the series index
        // when plots are combined.
        return c.state.Model.Equilibria[std::size_t(series(i).Tag)];
    }
    // Stored colour and width agree between curve and equilibrium.
    void ExpectStored(int i, TColor color, int width) {
        EXPECT_EQ(equilibrium(i).Color, color);
        EXPECT_EQ(curve(i).Color, color);
        EXPECT_EQ(equilibrium(i).Width, width);
        EXPECT_EQ(curve(i).Width, width);
    }
};

// Selection changes only the shown series style, and deselecting restores it from the stored
// copies.
TEST_F(StyleCommands, SelectHighlightsAndDeselectRestoresStoredStyle) {
    const TColor own = series(1).Color;
    // If the reaction's own colour were already SelectedColor, the highlight could not be told
    // apart.
    ASSERT_NE(own, SelectedColor);
    // The width is set before selecting, so the restore must bring back 3 and not the default 1.
    SetCurveWidth(c.state, 1, 3);
    ToggleSelected(c.state, 1);
    EXPECT_EQ(series(1).Color, SelectedColor);
    EXPECT_EQ(series(1).PenWidth, SelectedWidth);
    EXPECT_TRUE(equilibrium(1).Selected);
    EXPECT_TRUE(curve(1).Selected);
    ExpectStored(1, own, 3);
    ToggleSelected(c.state, 1);
    EXPECT_EQ(series(1).Color, own);
    EXPECT_EQ(series(1).PenWidth, 3);
    EXPECT_FALSE(equilibrium(1).Selected);
    EXPECT_FALSE(curve(1).Selected);
}

// The highlight is replaced at once, the item stays selected, and deselecting keeps the new style
// instead of an earlier one.
TEST_F(StyleCommands, WidthAndColourChosenWhileSelectedAreKept) {
    ToggleSelected(c.state, 2);
    SetCurveWidth(c.state, 2, 4);
    EXPECT_EQ(series(2).PenWidth, 4);
    ASSERT_TRUE(ChangeCurveColor(c.state, c.ui, 2, 0x123456));
    EXPECT_EQ(series(2).Color, 0x123456u); // shown at once, the highlight replaced
    EXPECT_TRUE(equilibrium(2).Selected);
    ToggleSelected(c.state, 2);
    EXPECT_EQ(series(2).Color, 0x123456u);
    EXPECT_EQ(series(2).PenWidth, 4);
    ExpectStored(2, 0x123456, 4);
    // No message means the colour change was not refused.
    EXPECT_TRUE(c.ui.Messages.empty());
}

// A colour equal to the fill colour is refused with a message and changes nothing. A different
// colour is then accepted without another message.
TEST_F(StyleCommands, ColourEqualToFillColourIsRefused) {
    c.state.Config.FillColor = 0xEEDDCC;
    const TColor before = series(0).Color;
    EXPECT_FALSE(ChangeCurveColor(c.state, c.ui, 0, 0xEEDDCC));
    EXPECT_EQ(c.ui.Messages,
              Names{"NB! This color is the same as fill color, choose another one!"});
    EXPECT_EQ(series(0).Color, before);
    // Width 1 is the stored default of a fresh chart.
    ExpectStored(0, before, 1);
    EXPECT_TRUE(ChangeCurveColor(c.state, c.ui, 0, 0xFFFFFF));
    ExpectStored(0, 0xFFFFFF, 1);
    EXPECT_EQ(c.ui.Messages.size(), 1u);
}

// Width 0 lies below the menu range, and item 7 lies past the five curves. Neither call changes
// item 0.
TEST_F(StyleCommands, WidthOutOfMenuRangeIsIgnored) {
    SetCurveWidth(c.state, 0, 0);
    SetCurveWidth(c.state, 7, 2);
    EXPECT_EQ(series(0).PenWidth, 1);
    ExpectStored(0, series(0).Color, 1);
}

// A symbol code, the pointer style it must map to, and whether the outline is drawn.
struct SymbolCase {
    int code;
    PointerStyle style;
    bool outline;
    friend void PrintTo(const SymbolCase& c, std::ostream* os) { *os << "code " << c.code; }
};

// Adds parameters to the StyleCommands fixture, so each code runs on a fresh chart.
class SymbolCommand : public StyleCommands, public testing::WithParamInterface<SymbolCase> {};

TEST_P(SymbolCommand, SetsStyleOutlineAndShowsNodes) {
    const SymbolCase& p = GetParam();
    // All nodes are hidden first, so the visible pointer below must come from SetCurveSymbol
    // itself.
    SetAllNodes(c.state, false);
    SetCurveSymbol(c.state, 3, p.code);
    EXPECT_EQ(series(3).Pointer, p.style);
    EXPECT_EQ(series(3).OutlineVisible, p.outline);
    EXPECT_TRUE(series(3).PointerVisible);
    // Both the curve and the equilibrium copy are read through tEquilibrium pointers, and both
    // must hold the code.
    const tEquilibrium* stored[] = {&curve(3), &equilibrium(3)};
    for (const tEquilibrium* e : stored) {
        EXPECT_EQ(e->Symbol, p.code);
        EXPECT_TRUE(e->NodesShown);
    }
    // The neighbouring series stays hidden, so only the target item is affected.
    EXPECT_FALSE(series(2).PointerVisible);
}

// Codes 0 to 9 form the table: 8 and 9 both give SmallDot, and only Cross, DiagCross and Star keep
// the outline.
INSTANTIATE_TEST_SUITE_P(Codes, SymbolCommand,
                         testing::Values(SymbolCase{0, PointerStyle::Circle, false},
                                         SymbolCase{1, PointerStyle::Cross, true},
                                         SymbolCase{2, PointerStyle::DiagCross, true},
                                         SymbolCase{3, PointerStyle::Triangle, false},
                                         SymbolCase{4, PointerStyle::DownTriangle, false},
                                         SymbolCase{5, PointerStyle::Rectangle, false},
                                         SymbolCase{6, PointerStyle::Diamond, false},
                                         SymbolCase{7, PointerStyle::Star, true},
                                         SymbolCase{8, PointerStyle::SmallDot, false},
                                         SymbolCase{9, PointerStyle::SmallDot, false}),
                         [](const testing::TestParamInfo<SymbolCase>& i) {
                             // Gives names such as Code0 and Code9.
                             return "Code" + std::to_string(i.param.code);
                         });

// 10 and -1 lie outside the table 0..9. The symbol stays 0 and the nodes stay hidden.
TEST_F(StyleCommands, SymbolCodeOutsideTableIsIgnored) {
    SetCurveSymbol(c.state, 0, 10);
    SetCurveSymbol(c.state, 0, -1);
    EXPECT_FALSE(series(0).PointerVisible);
    EXPECT_EQ(equilibrium(0).Symbol, 0);
}

// Hiding from the popup acts like unchecking the item. Sil sits only in reaction 1, so it is
// unchecked too.
TEST_F(StyleCommands, HideFromPopupUnchecksItemAndItsOnlyComponent) {
    HideFromPopup(c.state, 1);
    EXPECT_EQ(c.Visible(), (Items{0, 2, 3, 4}));
    EXPECT_EQ(c.CheckedComponents(), (Names{"and", "Bt", "Grt", "Ky", "Opx", "Qz"}));
}

} // namespace

namespace {

// Only the series, the curve and the equilibrium change. The Checked list and the component checks
// stay as they were, so the caller must update them.
TEST(Visibility, SetEquilibriumVisibleLeavesListChecksToTheCaller) {
    ChartState c({Rock});
    SetEquilibriumVisible(c.state, 1, false);
    EXPECT_FALSE(c.state.Chart.Series[1].Active);
    EXPECT_FALSE(c.state.Model.Plots[0].Curves[1].Visible);
    EXPECT_FALSE(c.state.Model.Equilibria[1].Visible);
    EXPECT_TRUE(c.state.EquilibriaView.Checked[1]);
    EXPECT_EQ(c.CheckedComponents(), All);
}

} // namespace
