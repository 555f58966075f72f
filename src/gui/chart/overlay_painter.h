// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paints the main chart's overlays: the curve numbers and the marks of
// averages with their legends, as computed by the core (chart/overlay_marks.h,
// chart/overlay_layout.h). Installed as the chart's after-draw hook by the main
// window and by the headless renderer, so the window, the clipboard and the
// exported pictures show the same overlays.
#pragma once

#include "chart/chart_renderer.h"

#include <QColor>
#include <QPen>
#include <QRectF>

class QPainter;

namespace gbx {

struct AppState;

// Paints over a rendered chart of state.Chart laid out by layout. Records in
// DTRangeShown the classes that received an average.
void PaintOverlays(QPainter& painter, const ChartLayout& layout, AppState& state);

// An ellipse inscribed in box through the painter, filled (solid, or a
// diagonal cross-hatch) and outlined with outline: the way of every picture
// the overlays can not draw into the pixels themselves.
void PaintPolygonEllipse(QPainter& painter, const QRectF& box, const QColor& fill, bool hatched,
                         const QPen& outline);

} // namespace gbx
