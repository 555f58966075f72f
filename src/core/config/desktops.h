// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Desktops: named layouts of the windows (which tool windows are open and
// where each window stands), saved under a name asked from the user and applied
// from the Windows menu; "Default" is applied at start-up.
//
// This unit knows the desktop record and the screens as plain rectangles; the
// windows themselves are moved by the GUI. Bounds are screen pixels.
#pragma once

#include "config/settings.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace gbx {

class Ui;

// The windows a desktop places, in the order they are applied.
enum class DesktopWindow { Main, Equilibria, PlotFiles, Cmp, Options, Averages, Find };
inline constexpr std::array<DesktopWindow, 7> DesktopWindows = {
    DesktopWindow::Main,    DesktopWindow::Equilibria, DesktopWindow::PlotFiles, DesktopWindow::Cmp,
    DesktopWindow::Options, DesktopWindow::Averages,   DesktopWindow::Find};

struct WindowBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const WindowBounds&) const = default;
};

// What a desktop holds for one window.
struct WindowPlacement {
    WindowBounds Bounds;       // Width and Height are 0 where SizeStored is false
    bool SizeStored = true;    // false: only the position (the window keeps its size)
    std::optional<bool> Shown; // the open flag; none for windows a desktop never opens or closes
};
WindowPlacement PlacementOf(const tDesktop& desktop, DesktopWindow window);
// Stores a window's present bounds (only the position where the desktop keeps
// no size) and, where the desktop has one, its open flag.
void StorePlacement(tDesktop& desktop, DesktopWindow window, const WindowBounds& bounds,
                    bool shown);

// The captions of the desktop part of the Windows menu: one per desktop (its
// name, UTF-8), then "<&Save desktop>".
std::vector<std::string> DesktopMenuCaptions(const Settings& settings);

// Asks for a name ("Save desktop", "Enter the name:", preset to the current
// desktop's name) and stores layout under it: an empty name is "Default"; a
// name met already (without regard to case) overwrites that desktop, another
// one is appended. The saved desktop becomes current. Nothing on Cancel.
struct SavedDesktop {
    int Index = 0;
    bool Added = false; // a new desktop: the menu needs rebuilding
};
std::optional<SavedDesktop> SaveDesktop(Settings& settings, Ui& ui, const tDesktop& layout);

// Stored bounds that leave a window out of reach (a desktop saved with a second
// monitor that is gone) are moved onto the nearest screen, shrunk to it where
// the window is larger. A window of which a piece of at least 40 by 20 pixels
// (its whole size when smaller) lies on one screen stays where it is. Without
// screens nothing moves.
WindowBounds KeepOnScreen(const WindowBounds& window, const std::vector<WindowBounds>& screens);

} // namespace gbx
