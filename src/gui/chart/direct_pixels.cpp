// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/direct_pixels.h"

#include "chart/line_raster.h"

#include <QRegion>

namespace gbx {

// Finds the image under a painter and its device transform when chart code may write pixels
// directly, and gives DirectClipOf the pixel rectangle those writes must stay in. A DirectPixels
// without an image means painting through the painter, and DirectClipOf then gives nothing.
DirectPixels DirectPixelsOf(const QPainter& painter) {
    DirectPixels d;
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return d;
    auto* image = static_cast<QImage*>(device);
    const QTransform t = painter.deviceTransform();
    // The test !(m11 > 0) also rejects mirrored and NaN scales.
    if (!LineBatch::Supports(*image) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || t.type() > QTransform::TxScale || t.m11() != t.m22() ||
        !(t.m11() > 0))
        return d;
    d.image = image;
    d.transform = t;
    d.scale = t.m11();
    return d;
}

std::optional<QRect> DirectClipOf(const QPainter& painter, const DirectPixels& direct) {
    if (!direct.image) return std::nullopt;
    const QRect whole = direct.image->rect();
    if (!painter.hasClipping()) return whole;
    const QRegion clip = painter.clipRegion();
    // A clip of several rectangles cannot be kept to, so nothing is drawn directly.
    if (clip.rectCount() != 1) return std::nullopt;
    return direct.transform.mapRect(clip.boundingRect()).intersected(whole);
}

} // namespace gbx
