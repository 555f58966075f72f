// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The dT(max) classes: membership, the order kept by Add and Edit, what Delete
// selects next, the limit typed in, the greys after each change, and the ticks
// that every class keeps through the changes of the others.
#include "averages/dt_classes.h"

#include "config/colors.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

using namespace gbx;

namespace {

AppState WithClasses(std::vector<int> limits) {
    // Class i gets the colour 0x10 * (i + 1), so the tests can follow each colour as its limit
    // moves. Every class starts shown and unticked.
    AppState st;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        st.Config.DTRangeLimits.push_back(limits[i]);
        st.Config.DTRangeColors.push_back({TColor(0x10 * (i + 1)), 0});
        st.Config.DTRangeShown.push_back(true);
    }
    st.Overlay.ClassChecked.assign(limits.size(), false);
    return st;
}

std::vector<TColor> Colors(const AppState& st) {
    std::vector<TColor> c;
    for (const auto& r : st.Config.DTRangeColors)
        c.push_back(r.Color);
    return c;
}

TEST(DTClass, FirstClassWhoseLimitIsNotBelowTheError) {
    const std::vector<int> limits = {10, 20, 50};
    const std::pair<double, int> cases[] = {{10, 0}, {10.5, 1}, {20, 1}, {49.99, 2},
                                            {50, 2}, {60, -1},  {-3, 0}, {NAN, -1}};
    // DTClassOf gives the index of the first limit not below the error. For 10.5 it skips 10 and
    // lands on 20, at index 1. Negative errors fall into the first class, while an error above
    // every limit, NaN, or an empty list gives -1.
    for (const auto& [dx, cls] : cases)
        EXPECT_EQ(DTClassOf(limits, dx), cls) << dx;
    EXPECT_EQ(DTClassOf({}, 1), -1);
}

TEST(DTClass, LimitMustBeAWholeNumber) {
    EXPECT_EQ(ParseClassLimit(" 15 "), 15);
    EXPECT_EQ(ParseClassLimit("-3"), -3);
    // Besides the empty and fractional cases, text after the digits and an eleven-digit number are
    // both refused.
    for (const char* bad : {"", "  ", "1.5", "abc", "15x", "99999999999"})
        EXPECT_FALSE(ParseClassLimit(bad)) << bad;
}

struct ClassChange {
    const char* name;
    std::vector<int> before;
    std::function<int(AppState&)> change;
    std::vector<int> after;
    std::vector<TColor> colors; // the colours follow their limits
    int selected;               // position returned for the list
    friend void PrintTo(const ClassChange& c, std::ostream* os) { *os << c.name; }
};

class ClassCommands : public testing::TestWithParam<ClassChange> {};

TEST_P(ClassCommands, KeepOrderTicksAndGreys) {
    const ClassChange& c = GetParam();
    AppState st = WithClasses(c.before);
    // Every change returns the position for the list to select. The limits, shown flags and ticks
    // must stay parallel, and the greys are recomputed: the first class is white and the last
    // black, unless only one class is left.
    EXPECT_EQ(c.change(st), c.selected);
    EXPECT_EQ(st.Config.DTRangeLimits, c.after);
    EXPECT_EQ(Colors(st), c.colors);
    const std::size_t n = c.after.size();
    EXPECT_EQ(st.Config.DTRangeShown.size(), n);
    EXPECT_EQ(st.Overlay.ClassChecked.size(), n);
    if (n > 0) {
        EXPECT_EQ(st.Config.DTRangeColors.front().Gray, 0xFFFFFFu);
        EXPECT_EQ(st.Config.DTRangeColors.back().Gray, n == 1 ? 0xFFFFFFu : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassCommands,
    testing::Values(
        ClassChange{"AddEqualLimitGoesAfterTheExistingOne",
                    {10, 20, 50},
                    [](AppState& s) { return AddDTClass(s.Config, s.Overlay, 20, 0xAB); },
                    {10, 20, 20, 50},
                    {0x10, 0x20, 0xAB, 0x30},
                    2},
        ClassChange{"AddSmallestGoesFirst",
                    {10, 20},
                    [](AppState& s) { return AddDTClass(s.Config, s.Overlay, 5, 0xAB); },
                    {5, 10, 20},
                    {0xAB, 0x10, 0x20},
                    0},
        ClassChange{"AddToNoClasses",
                    {},
                    [](AppState& s) { return AddDTClass(s.Config, s.Overlay, 7, 0xAB); },
                    {7},
                    {0xAB},
                    0},
        ClassChange{"EditTenIntoThirtyMovesItBetweenTwentyAndFifty",
                    {10, 20, 50},
                    [](AppState& s) { return EditDTClass(s.Config, s.Overlay, 0, 30, 0xAB); },
                    {20, 30, 50},
                    {0x20, 0xAB, 0x30},
                    1},
        ClassChange{"EditInPlace",
                    {10, 20, 50},
                    [](AppState& s) { return EditDTClass(s.Config, s.Overlay, 1, 25, 0xAB); },
                    {10, 25, 50},
                    {0x10, 0xAB, 0x30},
                    1},
        ClassChange{"DeleteMiddleSelectsTheSamePosition",
                    {10, 20, 50},
                    [](AppState& s) { return DeleteDTClass(s.Config, s.Overlay, 1); },
                    {10, 50},
                    {0x10, 0x30},
                    1},
        ClassChange{"DeleteLastSelectsTheNewLast",
                    {10, 20, 50},
                    [](AppState& s) { return DeleteDTClass(s.Config, s.Overlay, 2); },
                    {10, 20},
                    {0x10, 0x20},
                    1},
        ClassChange{"DeleteOnlyClassSelectsNothing",
                    {10},
                    [](AppState& s) { return DeleteDTClass(s.Config, s.Overlay, 0); },
                    {},
                    {},
                    -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DTClass, FourClassesGetWhiteToBlackGreys) {
    // Two adds bring the count to four, so the greys step by 85 from white to black.
    AppState st = WithClasses({10, 20});
    AddDTClass(st.Config, st.Overlay, 30, 0x01);
    AddDTClass(st.Config, st.Overlay, 40, 0x02);
    std::vector<std::string> greys;
    for (const auto& c : st.Config.DTRangeColors)
        greys.push_back(ColorCode(c.Gray));
    EXPECT_EQ(greys, (std::vector<std::string>{"#FFFFFF", "#AAAAAA", "#555555", "#000000"}));
    EXPECT_FALSE(st.Config.DTRangeShown[2]); // a new class has drawn nothing yet
}

// Each class's tick by its limit; the ticks stay parallel to the classes.
std::map<int, bool> TicksByLimit(const AppState& st) {
    EXPECT_EQ(st.Overlay.ClassChecked.size(), st.Config.DTRangeLimits.size());
    // Keying by limit compares ticks wherever a class has moved to; the limits in these tests are
    // distinct, so no key is overwritten.
    std::map<int, bool> ticks;
    for (std::size_t i = 0; i < st.Config.DTRangeLimits.size(); ++i)
        ticks[st.Config.DTRangeLimits[i]] = ClassTicked(st.Overlay, int(i));
    return ticks;
}

int PositionOf(const AppState& st, int limit) {
    const auto& l = st.Config.DTRangeLimits;
    // Gives the position of the first class with that limit, or the class count when none has it.
    return int(std::find(l.begin(), l.end(), limit) - l.begin());
}

// Untick, delete, add and edit in every order: after each change every class
// has the tick it had (the edited one its own, moved with it), a new one is
// ticked.
TEST(DTClass, EveryOrderOfUntickDeleteAddAndEditKeepsTheOtherTicks) {
    using Ticks = std::map<int, bool>;
    // Each change pairs an action on the state with the same change made to the expected ticks.
    struct Change {
        const char* name;
        std::function<void(AppState&)> apply;
        std::function<void(Ticks&)> expect;
    };
    const std::array<Change, 4> changes = {
        Change{
            "untick 30",
            [](AppState& s) { s.Overlay.ClassChecked.at(std::size_t(PositionOf(s, 30))) = false; },
            [](Ticks& t) { t[30] = false; }},
        Change{"delete 50",
               [](AppState& s) { DeleteDTClass(s.Config, s.Overlay, PositionOf(s, 50)); },
               [](Ticks& t) { t.erase(50); }},
        Change{"add 40", [](AppState& s) { AddDTClass(s.Config, s.Overlay, 40, 0xAB); },
               [](Ticks& t) { t[40] = true; }},
        Change{"edit 10 into 35 past 20 and 30",
               [](AppState& s) { EditDTClass(s.Config, s.Overlay, PositionOf(s, 10), 35, 0xCD); },
               [](Ticks& t) {
                   // The edited class carries its own tick, and 10 starts unticked, so 35 must end
                   // unticked in every order.
                   t[35] = t[10];
                   t.erase(10);
               }}};
    // Starting from the sorted order, next_permutation visits all 24 orders of the four changes,
    // and each order starts from fresh classes.
    std::array<int, 4> order = {0, 1, 2, 3};
    do {
        AppState st = WithClasses({10, 20, 30, 50});
        st.Overlay.ClassChecked = {false, true, true, true}; // 10 unticked from the start
        Ticks expected = TicksByLimit(st);
        std::string done;
        for (int c : order) {
            changes[std::size_t(c)].apply(st);
            changes[std::size_t(c)].expect(expected);
            done += std::string(done.empty() ? "" : ", ") + changes[std::size_t(c)].name;
            // The check runs after every step, so a failure lists the changes applied so far.
            ASSERT_EQ(TicksByLimit(st), expected) << done;
        }
        // In every order the limits end as 20, 30, 35, 40.
        EXPECT_EQ(st.Config.DTRangeLimits, (std::vector<int>{20, 30, 35, 40})) << done;
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(DTClass, ItemTextIsLimitAndColourCode) {
    // The item text is the limit, ": " and the ColorCode of the colour.
    EXPECT_EQ(ClassItemText(20, 0x0000FF), "20: #FF0000");
    EXPECT_EQ(ClassItemText(-5, 0x123456), "-5: #563412");
}

} // namespace
