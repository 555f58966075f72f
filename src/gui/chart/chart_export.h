// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart as a picture: the SVG and the bitmap that Copy puts on the
// clipboard and that --render writes, drawn by the chart's one paint path at
// the given size in pixels, so that they lay out as the screen does.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;

namespace gbx {

// Draws the chart into target (ChartRenderer::render, ChartWidget::render).
using ChartPaint = std::function<void(QPainter& painter, const QRectF& target)>;

// The chart as SVG bytes; the view box is size in pixels.
QByteArray ChartSvg(const ChartPaint& paint, QSize size);

// The chart on an opaque white bitmap (Format_RGB32) of size.
QImage ChartBitmap(const ChartPaint& paint, QSize size);

// The blank bitmap ChartBitmap paints on, and the chart painted on one made
// beforehand (for example on another thread while the files are read).
QImage BlankChartBitmap(QSize size);
QImage ChartBitmap(const ChartPaint& paint, QImage blank);

} // namespace gbx
