// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting of a ChartModel onto any QPainter: the screen widget, a QImage, an
// SVG generator, a PDF writer and the clipboard all go through render(), so
// what is exported is exactly what is shown. Its work is split by job:
// chart_layout.cpp measures the layout, chart_renderer.cpp paints it,
// chart_hit_test.cpp answers the click test, node_symbols.h draws the node
// symbols and chart_colors.h converts colours and texts.
//
// The renderer owns no data: it reads the model it is given on every call. A
// layout (plot area, value<->pixel maps, effective axis ranges) is computed
// from the model and the target size; the overlays and the click test use the
// same maps. Nothing here reacts to input; the widget does that.
#pragma once

#include "chart/chart_colors.h"
#include "chart/chart_model.h"
#include "chart/pixel_frame.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace gbx {

struct ChartLayout {
    QRectF plotArea;
    AxisMap x, y;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1; // effective ranges after automatic scaling
    // The same maps and area for the core functions that place overlays.
    PixelFrame frame() const {
        return {x, y, {plotArea.left(), plotArea.top(), plotArea.right(), plotArea.bottom()}};
    }
};

// Half the extent of a node symbol in pixels.
constexpr double PointerHalfSize = 4;

class ChartRenderer {
  public:
    using Hook = std::function<void(QPainter&, const ChartLayout&)>;

    void setModel(const ChartModel* model) { model_ = model; }
    const ChartModel* model() const { return model_; }
    void setAfterDraw(Hook hook) { afterDraw_ = std::move(hook); }
    void setBeforeAxes(Hook hook) { beforeAxes_ = std::move(hook); }

    // Layout for target; fonts are measured for device (the screen when null).
    ChartLayout layoutFor(const QRectF& target, const QPaintDevice* device = nullptr) const;

    // The legend as laid out for target: where it stands, which entries it
    // shows (from first on, shown of count) and the texts it writes, marks
    // included. It starts at legendFirst() when its entries do not all fit.
    struct LegendView {
        QRectF area;
        int first = 0, shown = 0, count = 0;
        std::vector<QString> texts;
    };
    LegendView legendFor(const QRectF& target, const QPaintDevice* device = nullptr) const;
    void setLegendFirst(int first) { legendFirst_ = std::max(0, first); }
    int legendFirst() const { return legendFirst_; }

    // The whole chart, then the after-draw hook.
    void render(QPainter& painter, const QRectF& target) const;
    // Everything but the after-draw hook, and the layout it used; then the
    // hook alone. A widget that keeps the first in an image repaints with the
    // second only. With seriesInstead, that hook paints (clipped to the plot
    // area) where the series would be drawn: a view moving a picture of them
    // while the axes change under the hand.
    ChartLayout renderContent(QPainter& painter, const QRectF& target,
                              const Hook* seriesInstead = nullptr) const;
    void paintAfterDraw(QPainter& painter, const ChartLayout& layout) const;
    bool hasBeforeAxes() const { return bool(beforeAxes_); }

    // Pixel distance from pos to the drawn line (or lone node) of series under
    // layout; infinity for an inactive series or one without points.
    double distanceToSeries(const ChartLayout& layout, const QPointF& pos, int series) const;
    // The active series nearest to pos within tolerance pixels inside the plot
    // area, or -1.
    int seriesAt(const ChartLayout& layout, const QPointF& pos, double tolerance) const;

    // Everything render() needs, measured once for one target (chart_frame.h,
    // private to the renderer's files: chart_layout.cpp measures it).
    struct Frame;

  private:
    // The series' lines and node symbols, in the plot area (clipped by the caller).
    void paintSeries(QPainter& painter, const ChartLayout& layout, bool callerClips) const;
    Frame computeFrame(const QRectF& target, const QPaintDevice* device) const;

    const ChartModel* model_ = nullptr;
    Hook afterDraw_;
    Hook beforeAxes_;
    int legendFirst_ = 0;
};

} // namespace gbx
