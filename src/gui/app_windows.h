// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows of the program, created hidden and wired to one another as the
// program runs them: the main window with its tool windows and pop-ups. The
// program (src/main.cpp) and the tests of the windows build them here, so a
// test meets the windows wired as the user does.
//
// Members are created in the order they are declared; a window's parent is
// the main window, so they close with it.
#pragma once

#include "about_window.h"
#include "app_controller.h"
#include "averages_window.h"
#include "avg_colors_window.h"
#include "cmp_window.h"
#include "equilibria_window.h"
#include "equilibrium_popup.h"
#include "find_popup.h"
#include "main_window.h"
#include "options_window.h"
#include "package_settings_window.h"
#include "plot_files_window.h"

namespace gbx {

class AppWindows {
  public:
    explicit AppWindows(AppController& controller);
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    MainWindow main;
    OptionsWindow options;
    PlotFilesWindow plotFiles;
    EquilibriaWindow equilibria;
    EquilibriumPopup popup;
    CmpWindow cmp;
    AvgColorsWindow avgColors;
    AveragesWindow averages;
    FindPopup find;
    PackageSettingsWindow packageSettings;
    AboutWindow about;
};

} // namespace gbx
