// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The image under a painter, when the chart's own pixel code may draw into it
// directly instead of through the painter: a 32-bit image the code supports,
// painted source-over at full opacity through a transform that only scales
// both axes alike and moves. The painter draws into an image at once, so the
// two may take turns on the same pixels.
#pragma once

#include <QPainter>
#include <QRect>
#include <QTransform>

#include <optional>

namespace gbx {

struct DirectPixels {
    QImage* image = nullptr; // none: paint through the painter
    QTransform transform;    // logical coordinates to image pixels
    double scale = 1;
};

DirectPixels DirectPixelsOf(const QPainter& painter);

// The pixels the painter may paint, in image pixels: the whole image when it
// clips nothing, the clip when that is one rectangle, else nothing.
std::optional<QRect> DirectClipOf(const QPainter& painter, const DirectPixels& direct);

} // namespace gbx
