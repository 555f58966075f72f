// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The style commands shared by the Equilibria window's pop-up menu and the
// equilibrium pop-up: "Select", "Change color", "Change width" 1..4 and
// "Change symbol" with the nine symbol captions.
#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace gbx {

struct StyleMenu {
    QAction* Select = nullptr;
    QAction* Color = nullptr;
    QMenu* Width = nullptr;
    QMenu* Symbol = nullptr;
};

StyleMenu AddStyleCommands(QMenu* menu, QObject* context, std::function<void()> select,
                           std::function<void()> color, std::function<void(int)> width,
                           std::function<void(int)> symbol);

} // namespace gbx
