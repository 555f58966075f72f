// Paints the main chart's overlays: the curve numbers and the marks of
// averages with their legends, as computed by the core (chart/overlay_marks.h,
// chart/overlay_layout.h). Installed as the chart's after-draw hook by the main
// window and by the headless renderer, so the window, the clipboard and the
// exported pictures show the same overlays.
#pragma once

#include "chart/chart_renderer.h"

class QPainter;

namespace gbx {

struct AppState;

// Paints over a rendered chart of state.Chart laid out by layout. Records in
// DTRangeShown the classes that received an average.
void PaintOverlays(QPainter& painter, const ChartLayout& layout, AppState& state);

} // namespace gbx
