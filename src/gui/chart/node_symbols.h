// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The node symbols of a series: the shapes of PointerStyle drawn around a
// point with the painter's pen and brush.
#pragma once

#include "chart/chart_model.h"

#include <QPointF>

class QPainter;

namespace gbx {

// The symbol of style centred on c, h pixels from its centre to its edge.
void DrawPointer(QPainter& painter, PointerStyle style, const QPointF& c, double h);

// Crosses and the star are lines only: drawn with the pen, never filled.
bool IsLineOnly(PointerStyle s);

} // namespace gbx
