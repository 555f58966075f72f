// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/node_symbols.h"

#include <QPainter>

namespace gbx {

void DrawPointer(QPainter& painter, PointerStyle style, const QPointF& c, double h) {
    const double x = c.x(), y = c.y();
    switch (style) {
    case PointerStyle::Circle:
        painter.drawEllipse(c, h, h);
        break;
    case PointerStyle::Rectangle:
        painter.drawRect(QRectF(x - h, y - h, 2 * h, 2 * h));
        break;
    case PointerStyle::Triangle: {
        // Apex at smaller y, base at larger y: with h = 3 around (10, 10) the corners are (10, 7),
        // (13, 13) and (7, 13). DownTriangle mirrors this.
        const QPointF pts[] = {{x, y - h}, {x + h, y + h}, {x - h, y + h}};
        painter.drawPolygon(pts, 3);
        break;
    }
    case PointerStyle::DownTriangle: {
        const QPointF pts[] = {{x - h, y - h}, {x + h, y - h}, {x, y + h}};
        painter.drawPolygon(pts, 3);
        break;
    }
    case PointerStyle::Diamond: {
        const QPointF pts[] = {{x, y - h}, {x + h, y}, {x, y + h}, {x - h, y}};
        painter.drawPolygon(pts, 4);
        break;
    }
    // Cross and DiagCross draw two lines each and Star draws all four, so the brush plays no part
    // in them.
    case PointerStyle::Cross:
        painter.drawLine(QPointF(x - h, y), QPointF(x + h, y));
        painter.drawLine(QPointF(x, y - h), QPointF(x, y + h));
        break;
    case PointerStyle::DiagCross:
        painter.drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
        painter.drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
        break;
    case PointerStyle::Star:
        painter.drawLine(QPointF(x - h, y), QPointF(x + h, y));
        painter.drawLine(QPointF(x, y - h), QPointF(x, y + h));
        painter.drawLine(QPointF(x - h, y - h), QPointF(x + h, y + h));
        painter.drawLine(QPointF(x - h, y + h), QPointF(x + h, y - h));
        break;
    case PointerStyle::SmallDot:
        painter.drawEllipse(c, 1.2, 1.2);
        break;
    }
}

// Exactly the three styles that DrawPointer draws with drawLine alone.
bool IsLineOnly(PointerStyle s) {
    return s == PointerStyle::Cross || s == PointerStyle::DiagCross || s == PointerStyle::Star;
}

} // namespace gbx
