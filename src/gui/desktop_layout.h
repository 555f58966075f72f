// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Moving the windows as a desktop says, and reading the present layout back,
// over the screens this machine has. What a desktop holds and the rule that
// keeps windows on a screen are in config/desktops.h.
#pragma once

#include "config/desktops.h"

#include <array>
#include <vector>

class QWidget;

namespace gbx {

// The windows a desktop places; null for a window that does not exist.
class DesktopWindowSet {
  public:
    QWidget*& operator[](DesktopWindow w) { return windows_[std::size_t(w)]; }
    QWidget* operator[](DesktopWindow w) const { return windows_[std::size_t(w)]; }

  private:
    std::array<QWidget*, DesktopWindows.size()> windows_{};
};

// The available area of every screen, the primary one first.
std::vector<WindowBounds> AvailableScreens();

// Places every window of the set: bounds (or only the position, for the
// windows that size themselves) moved onto a screen where they lie out of
// reach; the desktop keeps its values. With visibility, a window that has an
// open flag is also shown or hidden by it.
void ApplyDesktopLayout(const DesktopWindowSet& windows, const tDesktop& desktop, bool visibility);

// The present layout: base, with every window of the set that exists written over it.
tDesktop CaptureDesktopLayout(const DesktopWindowSet& windows, const tDesktop& base);

} // namespace gbx
