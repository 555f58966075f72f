// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gbx {

std::vector<WindowBounds> AvailableScreens() {
    std::vector<WindowBounds> screens;
    QList<QScreen*> list = QGuiApplication::screens();
    // The primary screen is moved to the front; removeAll before prepend keeps it from appearing
    // twice in the list.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        list.removeAll(primary);
        list.prepend(primary);
    }
    for (const QScreen* s : list) {
        const QRect r = s->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return screens;
}

void ApplyDesktopLayout(const DesktopWindowSet& windows, const tDesktop& desktop, bool visibility) {
    const std::vector<WindowBounds> screens = AvailableScreens();
    for (DesktopWindow which : DesktopWindows) {
        QWidget* w = windows[which];
        if (!w) continue;
        const WindowPlacement p = PlacementOf(desktop, which);
        WindowBounds b = p.Bounds;
        // A window with no stored size keeps its present size, which then only serves to test
        // whether it lies on a screen.
        if (!p.SizeStored) {
            b.Width = w->width();
            b.Height = w->height();
        }
        b = KeepOnScreen(b, screens);
        if (p.SizeStored)
            w->setGeometry(b.Left, b.Top, b.Width, b.Height);
        else
            w->move(b.Left, b.Top);
        // A desktop without an open flag for this window leaves its visibility as it is.
        if (visibility && p.Shown) w->setVisible(*p.Shown);
    }
}

tDesktop CaptureDesktopLayout(const DesktopWindowSet& windows, const tDesktop& base) {
    tDesktop d = base;
    for (DesktopWindow which : DesktopWindows) {
        const QWidget* w = windows[which];
        if (!w) continue;
        const bool sized = PlacementOf(d, which).SizeStored;
        // pos() is the frame's corner, which move() takes back in ApplyDesktopLayout; geometry()
        // excludes the frame and pairs with setGeometry(), so each kind of window round-trips
        // through the same pair of calls.
        const QRect g = sized ? w->geometry() : QRect(w->pos(), w->size());
        StorePlacement(d, which, {g.x(), g.y(), g.width(), g.height()}, w->isVisible());
    }
    return d;
}

} // namespace gbx
