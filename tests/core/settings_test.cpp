// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/settings.h"

#include "util/scripted_ui.h"

#include <gtest/gtest.h>

using namespace gbx;

TEST(NormalizeSettings, WithoutASettingsFile) {
    Settings s;
    ScriptedUi ui;
    NormalizeSettings(s, ui);
    EXPECT_EQ(s.ColorList, std::vector<TColor>(DefaultColors.begin(), DefaultColors.end()));
    // Colour 16 is white, the default fill colour.
    EXPECT_EQ(ui.Messages, std::vector<std::string>{
                               "NB! Color #16 is the same as fill color, choose another one!"});
    ASSERT_EQ(s.DesktopNames, std::vector<std::string>{"Default"});
    EXPECT_EQ(s.Desktops[0], DefaultDesktop());
    EXPECT_EQ(s.Desktops[0].CMPTop, 469);
    EXPECT_EQ(s.CurrentDesktop, 0);
}

TEST(NormalizeSettings, MendsWhatTheFileLeft) {
    Settings s;
    ScriptedUi ui;
    s.FillColor = 0;
    s.LabelSepX = 0;
    s.LabelSepY = 0;
    s.MinDistDiv = 5;
    s.LastDirs = 3;
    s.PlotPaths = {"a", "b", "c", "d", "e"};
    s.DesktopNames = {"Work", "default"};
    s.Desktops.resize(2);
    NormalizeSettings(s, ui);
    EXPECT_EQ(ui.Messages, std::vector<std::string>{
                               "NB! Color #1 is the same as fill color, choose another one!"});
    EXPECT_EQ(s.LabelSepX, 30);
    EXPECT_EQ(s.LabelSepY, 70);
    EXPECT_EQ(s.MinDistDiv, 10);
    EXPECT_EQ(s.PlotPaths, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.Desktops.size(), 2u);
    EXPECT_EQ(s.CurrentDesktop, 1);
}

TEST(NormalizeSettings, ReportsOnlyTheHighestClashOnce) {
    Settings s;
    ScriptedUi ui;
    s.ColorList = {0xFFFFFF, 0x0000FF, 0xFFFFFF, 0x00FF00};
    NormalizeSettings(s, ui);
    EXPECT_EQ(ui.Messages, std::vector<std::string>{
                               "NB! Color #3 is the same as fill color, choose another one!"});
    EXPECT_EQ(s.ColorList.size(), 4u);
}
