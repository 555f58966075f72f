// The dT(max) classes: membership, the order kept by Add and Edit, what Delete
// selects next, the limit typed in, and the ticks and greys after each change.
#include "averages/dt_classes.h"

#include "config/colors.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gbx;

namespace {

AppState WithClasses(std::vector<int> limits) {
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
    for (const auto& [dx, cls] : cases)
        EXPECT_EQ(DTClassOf(limits, dx), cls) << dx;
    EXPECT_EQ(DTClassOf({}, 1), -1);
}

TEST(DTClass, LimitMustBeAWholeNumber) {
    EXPECT_EQ(ParseClassLimit(" 15 "), 15);
    EXPECT_EQ(ParseClassLimit("-3"), -3);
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
    EXPECT_EQ(c.change(st), c.selected);
    EXPECT_EQ(st.Config.DTRangeLimits, c.after);
    EXPECT_EQ(Colors(st), c.colors);
    const std::size_t n = c.after.size();
    EXPECT_EQ(st.Config.DTRangeShown.size(), n);
    EXPECT_EQ(st.Overlay.ClassChecked, std::vector<bool>(n, true)); // every class ticked again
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
    AppState st = WithClasses({10, 20});
    AddDTClass(st.Config, st.Overlay, 30, 0x01);
    AddDTClass(st.Config, st.Overlay, 40, 0x02);
    std::vector<std::string> greys;
    for (const auto& c : st.Config.DTRangeColors)
        greys.push_back(ColorCode(c.Gray));
    EXPECT_EQ(greys, (std::vector<std::string>{"#FFFFFF", "#AAAAAA", "#555555", "#000000"}));
    EXPECT_FALSE(st.Config.DTRangeShown[2]); // a new class has drawn nothing yet
}

TEST(DTClass, ItemTextIsLimitAndColourCode) {
    EXPECT_EQ(ClassItemText(20, 0x0000FF), "20: #FF0000");
    EXPECT_EQ(ClassItemText(-5, 0x123456), "-5: #563412");
}

} // namespace
