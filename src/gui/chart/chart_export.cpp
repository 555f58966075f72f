// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_export.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace gbx {

QByteArray ChartSvg(const ChartPaint& paint, QSize size) {
    QBuffer buffer;
    // The buffer must be open for writing before the generator writes into it.
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QStringLiteral("GBX_View chart"));
        QPainter painter(&svg);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return buffer.data();
}

QImage BlankChartBitmap(QSize size) {
    QImage image(size, QImage::Format_RGB32); // opaque: the fast line drawing and PNG path
    image.fill(Qt::white);
    return image;
}

QImage ChartBitmap(const ChartPaint& paint, QImage blank) {
    {
        QPainter painter(&blank);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(blank.size())));
    }
    return blank;
}

QImage ChartBitmap(const ChartPaint& paint, QSize size) {
    // Makes a white opaque bitmap and paints the chart on it.
    return ChartBitmap(paint, BlankChartBitmap(size));
}

} // namespace gbx
