// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style_menu.h"

#include "commands/equilibria_commands.h"

#include <QMenu>

namespace gbx {

// Each action is tied to context, so its callback is no longer called once context is destroyed.
StyleMenu AddStyleCommands(QMenu* menu, QObject* context, std::function<void()> select,
                           std::function<void()> color, std::function<void(int)> width,
                           std::function<void(int)> symbol) {
    StyleMenu m;
    m.Select = menu->addAction("Select", context, select);
    m.Color = menu->addAction("Change color", context, color);
    m.Width = menu->addMenu("Change width");
    for (int w = 1; w <= 4; ++w)
        m.Width->addAction(QString::number(w), context, [width, w] { width(w); });
    m.Symbol = menu->addMenu("Change symbol");
    // Each symbol entry passes its index in SymbolCaptions, from 0, to symbol.
    for (int code = 0; code < int(SymbolCaptions.size()); ++code)
        m.Symbol->addAction(SymbolCaptions[std::size_t(code)], context,
                            [symbol, code] { symbol(code); });
    return m;
}

} // namespace gbx
