// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/desktops.h"

#include "util/scripted_ui.h"

#include <gtest/gtest.h>

using namespace gbx;

namespace {

// Settings as after start-up with one more desktop "Work".
Settings TwoDesktops() {
    Settings s;
    ScriptedUi ui;
    s.DesktopNames = {"Work"};
    s.Desktops = {tDesktop{}};
    // NormalizeSettings keeps "Work" at index 0 and puts "Default" after it at index 1, as the
    // menu captions in the next tests show.
    NormalizeSettings(s, ui);
    return s;
}

tDesktop Layout(int mainLeft) {
    // A default layout that differs only in MainLeft, so a test can tell which stored desktop
    // received which layout.
    tDesktop d = DefaultDesktop();
    d.MainLeft = mainLeft;
    return d;
}

// A name made only of blanks saves into Default at index 1, even though desktop 0 is current, and
// makes Default current. The user is asked once, with the prompt shown.
TEST(SaveDesktop, EmptyNameOverwritesDefault) {
    Settings s = TwoDesktops();
    s.CurrentDesktop = 0;
    ScriptedUi ui;
    ui.TextAnswers = {std::string("  ")};
    const auto saved = SaveDesktop(s, ui, Layout(77));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Index, 1);
    EXPECT_FALSE(saved->Added);
    EXPECT_EQ(s.Desktops[1].MainLeft, 77);
    EXPECT_EQ(s.CurrentDesktop, 1);
    EXPECT_EQ(ui.Questions, (std::vector<std::string>{"Save desktop: Enter the name:"}));
}

// A new name is appended at index 2, ahead of the "<&Save desktop>" item in the captions, and
// becomes current. The second answer matches it regardless of case, so it overwrites index 2,
// keeps the first spelling and adds no desktop.
TEST(SaveDesktop, NewNameIsAddedBeforeTheSaveItemAndBecomesCurrent) {
    Settings s = TwoDesktops();
    ScriptedUi ui;
    ui.TextAnswers = {std::string("Two monitors"), std::string("two MONITORS")};
    auto saved = SaveDesktop(s, ui, Layout(1900));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Added);
    EXPECT_EQ(saved->Index, 2);
    EXPECT_EQ(s.CurrentDesktop, 2);
    EXPECT_EQ(DesktopMenuCaptions(s),
              (std::vector<std::string>{"Work", "Default", "Two monitors", "<&Save desktop>"}));
    // The same name in other case overwrites it and keeps its spelling.
    saved = SaveDesktop(s, ui, Layout(5));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->Added);
    EXPECT_EQ(saved->Index, 2);
    EXPECT_EQ(s.DesktopNames[2], "Two monitors");
    EXPECT_EQ(s.Desktops[2].MainLeft, 5);
    EXPECT_EQ(s.Desktops.size(), 3u);
    EXPECT_EQ(ui.Presets, (std::vector<std::string>{"Default", "Two monitors"}));
}

TEST(SaveDesktop, CancelChangesNothing) {
    Settings s = TwoDesktops();
    const Settings before = s;
    ScriptedUi ui; // no answer: Cancel
    // With no scripted answer the prompt counts as cancelled: SaveDesktop returns no value, and
    // the desktops and the current index stay as they were.
    EXPECT_FALSE(SaveDesktop(s, ui, Layout(9)));
    EXPECT_EQ(s.Desktops, before.Desktops);
    EXPECT_EQ(s.CurrentDesktop, before.CurrentDesktop);
}

TEST(DesktopPlacement, OptionsAndFindKeepOnlyTheirPosition) {
    tDesktop d = DefaultDesktop();
    // The Options window keeps only its position, so its bounds have zero size and SizeStored is
    // false. Averages has no shown flag at all.
    const WindowPlacement opt = PlacementOf(d, DesktopWindow::Options);
    EXPECT_EQ(opt.Bounds, (WindowBounds{596, 553, 0, 0}));
    EXPECT_FALSE(opt.SizeStored);
    EXPECT_EQ(opt.Shown, true);
    EXPECT_EQ(PlacementOf(d, DesktopWindow::Averages).Shown, std::nullopt);
    EXPECT_EQ(PlacementOf(d, DesktopWindow::Cmp).Bounds, (WindowBounds{0, 469, 596, 299}));

    StorePlacement(d, DesktopWindow::Options, {10, 20, 300, 400}, false);
    EXPECT_EQ(d.OptLeft, 10);
    EXPECT_EQ(d.OptTop, 20);
    EXPECT_FALSE(d.ShowOpt);
    StorePlacement(d, DesktopWindow::Main, {1, 2, 3, 4}, false); // no open flag
    EXPECT_EQ(PlacementOf(d, DesktopWindow::Main).Bounds, (WindowBounds{1, 2, 3, 4}));
    // Storing each window's own placement back into a copy must leave that copy equal to the
    // original, so reading and storing are exact inverses.
    for (DesktopWindow w : DesktopWindows) {
        tDesktop e = d;
        StorePlacement(e, w, PlacementOf(d, w).Bounds, PlacementOf(d, w).Shown.value_or(false));
        EXPECT_EQ(e, d) << int(w);
    }
}

struct ScreenCase {
    const char* name;
    WindowBounds window;
    WindowBounds expected;
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class OffScreen : public testing::TestWithParam<ScreenCase> {};

// Two monitors side by side: 1920 x 1040 and, to its right, 1280 x 1000.
const std::vector<WindowBounds> Screens = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};

TEST_P(OffScreen, MovedOntoTheNearestScreen) {
    const ScreenCase& c = GetParam();
    // KeepOnScreen leaves a window alone while part of it can be reached, and otherwise moves it
    // to the nearest screen. For example, x 3500 with width 600 lies past the right edge at 3200,
    // so it becomes 3200 - 600 = 2600. A window larger than its target screen is shrunk to that
    // screen.
    EXPECT_EQ(KeepOnScreen(c.window, Screens), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, OffScreen,
    testing::Values(ScreenCase{"Inside", {100, 100, 600, 400}, {100, 100, 600, 400}},
                    ScreenCase{"OnTheSecondScreen", {2000, 50, 600, 400}, {2000, 50, 600, 400}},
                    ScreenCase{"AcrossBothScreens", {1700, 50, 600, 400}, {1700, 50, 600, 400}},
                    ScreenCase{
                        "PartlyOutButReachable", {1880, 980, 600, 400}, {1880, 980, 600, 400}},
                    ScreenCase{"AThirdMonitorGone", {3500, 200, 600, 400}, {2600, 200, 600, 400}},
                    ScreenCase{"LeftOfEverything", {-2000, 300, 600, 400}, {0, 300, 600, 400}},
                    ScreenCase{"BelowTheSecond", {2500, 1500, 600, 400}, {2500, 600, 600, 400}},
                    ScreenCase{"OnlyAStripShows", {-590, 100, 600, 400}, {0, 100, 600, 400}},
                    ScreenCase{"LargerThanTheScreen", {4000, 0, 3000, 2000}, {1920, 0, 1280, 1000}},
                    ScreenCase{"FarAwayCorner", {100000, -100000, 300, 200}, {2900, 0, 300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OffScreenWithoutScreens, NothingMoves) {
    // With no screens given, the bounds come back unchanged.
    EXPECT_EQ(KeepOnScreen({-5000, -5000, 10, 10}, {}), (WindowBounds{-5000, -5000, 10, 10}));
}

} // namespace
