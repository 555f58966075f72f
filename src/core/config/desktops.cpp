// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/desktops.h"

#include "util/text.h"
#include "util/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gbx {

namespace {

// The fields of one window in a desktop; null where the desktop has none.
struct Fields {
    // Pointers into one tDesktop. Width and Height are null for windows whose size is not stored,
    // and Shown is null for windows without a shown flag.
    int *Left, *Top, *Width, *Height;
    bool* Shown;
};

// Main and Averages have no shown flag, Options has no size, and Find has only a position. A value
// outside the listed cases gives all null.
Fields FieldsOf(tDesktop& d, DesktopWindow w) {
    switch (w) {
    case DesktopWindow::Main:
        return {&d.MainLeft, &d.MainTop, &d.MainWidth, &d.MainHeight, nullptr};
    case DesktopWindow::Equilibria:
        return {&d.EquLeft, &d.EquTop, &d.EquWidth, &d.EquHeight, &d.ShowEquil};
    case DesktopWindow::PlotFiles:
        return {&d.FileLeft, &d.FileTop, &d.FileWidth, &d.FileHeight, &d.ShowFiles};
    case DesktopWindow::Cmp:
        return {&d.CMPLeft, &d.CMPTop, &d.CMPWidth, &d.CMPHeight, &d.ShowCMP};
    case DesktopWindow::Options:
        return {&d.OptLeft, &d.OptTop, nullptr, nullptr, &d.ShowOpt};
    case DesktopWindow::Averages:
        return {&d.AvgLeft, &d.AvgTop, &d.AvgWidth, &d.AvgHeight, nullptr};
    case DesktopWindow::Find:
        return {&d.FindLeft, &d.FindTop, nullptr, nullptr, nullptr};
    }
    return {nullptr, nullptr, nullptr, nullptr, nullptr};
}

// Pixels of overlap of [a, a + la) and [b, b + lb).
long long Overlap(long long a, long long la, long long b, long long lb) {
    // Example: [0, 100) and [50, 150) overlap by 50. Disjoint ranges give 0.
    return std::max(0LL, std::min(a + la, b + lb) - std::max(a, b));
}

// Gap between [a, a + la) and [b, b + lb), 0 when they overlap.
long long Gap(long long a, long long la, long long b, long long lb) {
    // Example: [0, 10) and [15, 20) have a gap of 5, in either order.
    if (a + la <= b) return b - (a + la);
    if (b + lb <= a) return a - (b + lb);
    return 0;
}

} // namespace

WindowPlacement PlacementOf(const tDesktop& desktop, DesktopWindow window) {
    // FieldsOf takes a non-const desktop, so it works on a copy. When the window has no shown
    // flag, Shown keeps the WindowPlacement default.
    tDesktop copy = desktop;
    const Fields f = FieldsOf(copy, window);
    WindowPlacement p;
    p.Bounds.Left = *f.Left;
    p.Bounds.Top = *f.Top;
    p.SizeStored = f.Width != nullptr;
    if (p.SizeStored) {
        p.Bounds.Width = *f.Width;
        p.Bounds.Height = *f.Height;
    }
    if (f.Shown) p.Shown = *f.Shown;
    return p;
}

void StorePlacement(tDesktop& desktop, DesktopWindow window, const WindowBounds& bounds,
                    bool shown) {
    // Width, Height and shown are dropped for windows that do not store them.
    const Fields f = FieldsOf(desktop, window);
    *f.Left = bounds.Left;
    *f.Top = bounds.Top;
    if (f.Width) {
        *f.Width = bounds.Width;
        *f.Height = bounds.Height;
    }
    if (f.Shown) *f.Shown = shown;
}

std::vector<std::string> DesktopMenuCaptions(const Settings& settings) {
    // Names are turned into UTF-8 for the menu. The save item comes last, so item i below it is
    // desktop i.
    std::vector<std::string> captions;
    for (const std::string& name : settings.DesktopNames)
        captions.push_back(Cp1252ToUtf8(name));
    captions.push_back("<&Save desktop>");
    return captions;
}

std::optional<SavedDesktop> SaveDesktop(Settings& settings, Ui& ui, const tDesktop& layout) {
    auto& names = settings.DesktopNames;
    const int current = settings.CurrentDesktop;
    // The current desktop's name is offered. An out-of-range CurrentDesktop offers an empty text.
    const std::string preset =
        current >= 0 && std::size_t(current) < names.size() ? names[std::size_t(current)] : "";
    const auto answer = ui.askText("Save desktop", "Enter the name:", Cp1252ToUtf8(preset));
    // Cancelled: neither names nor desktops change.
    if (!answer) return std::nullopt;
    // Names are kept as the settings file keeps them: trimmed, Windows-1252.
    std::string name = Trim(Utf8ToCp1252(*answer));
    if (name.empty()) name = "Default";
    SavedDesktop saved;
    // A name matching an existing one, ignoring case, overwrites that desktop and keeps the stored
    // spelling.
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& n) { return EqualsNoCase(n, name); });
    if (it != names.end()) {
        saved.Index = int(it - names.begin());
    } else {
        names.push_back(name);
        settings.Desktops.emplace_back();
        saved.Index = int(names.size()) - 1;
        saved.Added = true;
    }
    // Keeps Desktops exactly as long as DesktopNames, even if they differed before, so the index
    // is valid.
    settings.Desktops.resize(names.size());
    settings.Desktops[std::size_t(saved.Index)] = layout;
    settings.CurrentDesktop = saved.Index;
    return saved;
}

WindowBounds KeepOnScreen(const WindowBounds& window, const std::vector<WindowBounds>& screens) {
    if (screens.empty()) return window;
    // Negative sizes count as 0. Visible enough means at least 40 pixels across and 20 down on one
    // screen, or the whole window when it is smaller.
    const long long w = std::max(0, window.Width), h = std::max(0, window.Height);
    const long long needX = std::min(40LL, w), needY = std::min(20LL, h);
    for (const WindowBounds& s : screens) {
        // Measured over at least one pixel, so a zero-size window still counts when its corner
        // lies on a screen.
        const long long ox = Overlap(window.Left, std::max(w, 1LL), s.Left, s.Width);
        const long long oy = Overlap(window.Top, std::max(h, 1LL), s.Top, s.Height);
        if (ox > 0 && oy > 0 && ox >= needX && oy >= needY) return window;
    }
    const WindowBounds* nearest = &screens[0];
    double best = std::numeric_limits<double>::infinity();
    for (const WindowBounds& s : screens) {
        const double gx = double(Gap(window.Left, w, s.Left, s.Width));
        const double gy = double(Gap(window.Top, h, s.Top, s.Height));
        const double d = std::hypot(gx, gy);
        // The strict comparison keeps the first screen on a tie.
        if (d < best) best = d, nearest = &s;
    }
    const WindowBounds& s = *nearest;
    WindowBounds moved = window;
    // Example: an 800x600 window at Left -790 on a 1920-wide screen at 0 overlaps only 10 pixels,
    // so it is moved. Its size fits, and Left is clamped into [0, 1120], giving 0. A window larger
    // than the screen is shrunk to the screen first.
    moved.Width = int(std::min<long long>(w, std::max(0, s.Width)));
    moved.Height = int(std::min<long long>(h, std::max(0, s.Height)));
    moved.Left = std::clamp(window.Left, s.Left, s.Left + s.Width - moved.Width);
    moved.Top = std::clamp(window.Top, s.Top, s.Top + s.Height - moved.Height);
    return moved;
}

} // namespace gbx
