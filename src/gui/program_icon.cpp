// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace gbx {

// Renders the built-in SVG resource, scaled to fill a transparent square of size by size pixels,
// with anti-aliasing.
QPixmap ProgramPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/gbx-view.svg"));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    // One pixmap per size lets Qt pick the closest one wherever the icon is drawn.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ProgramPicture(size));
    return icon;
}

} // namespace gbx
