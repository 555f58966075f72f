// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart widget: shows a ChartModel on screen and turns mouse input into
// signals (a click on a curve, the cursor position in axis values) and, when
// enabled, zooming and panning.
//
// A click is a press and release of the left button without moving more than
// a few pixels in between; only then is a curve clicked. With zooming on, a
// left-button drag draws a rectangle and zooms into it, the wheel (except over a
// legend that scrolls, where it scrolls the legend) zooms around
// the pointer and a right-button drag pans both axes; a left drag towards the
// upper left and a double click ask for the axes the settings give
// (zoomResetRequested), which the owner of the chart knows.
//
// Painting is done by ChartRenderer, the same code that draws the chart into
// images, SVG and PDF; overlays hook into it through setAfterDraw. The widget
// does not own the model: call update() after changing it.
//
// What the model draws is kept as a picture of the widget's size, with a
// fingerprint of the model: a repaint with nothing changed (a window moved
// over the chart, an overlay setting) paints the picture and the after-draw
// overlays only; a change of the model or of the size draws the picture anew.
// A chart with a before-axes hook is drawn whole every time (what that hook
// paints is not known to the widget).
//
// While a wheel zoom or a pan goes on, the curves are not drawn anew at every
// step: the plot area of the last picture shown (curves and overlays) is
// scaled and moved to the new axes, under freshly drawn axes, ticks and
// labels; SettleDelay after the last step (or when the button is released)
// everything is drawn sharp again.
#pragma once

#include "chart/chart_renderer.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>

#include <functional>
#include <optional>
#include <utility>

namespace gbx {

class ChartWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // Not owned. The non-const form also lets panning move the bottom axis.
    void setModel(const ChartModel* model);
    void setModel(ChartModel* model);
    const ChartModel* model() const { return renderer_.model(); }

    ChartLayout layout() const;               // of the widget's current size
    ChartRenderer::LegendView legend() const; // of the widget's current size
    ChartLayout layoutFor(const QRectF& target) const;
    // The one paint path: screen, QImage, SVG, PDF and the clipboard.
    void render(QPainter& painter, const QRectF& target) const;

    using AfterDraw = std::function<void(QPainter&, const ChartLayout&)>;
    void setAfterDraw(AfterDraw hook); // overlays, called at the end of render()
    using BeforeAxes = std::function<void(QPainter&, const ChartLayout&)>;
    void setBeforeAxes(BeforeAxes hook); // bands under the grid and the series

    // Nearest active series within tolerance pixels of pos, -1 for none.
    int seriesAt(const QPointF& pos, double tolerance = 4) const;
    double distanceToSeries(const QPointF& pos, int series) const;

    // Dragging with the right button pans the bottom axis (it becomes fixed).
    void setHorizontalPanning(bool on) { panning_ = on; }
    // Zooming and panning of both axes, as described above.
    void setZoomable(bool on) { zoomable_ = on; }
    // Whether a right-button drag (a pan) is going on.
    bool panning() const { return drag_.has_value(); }

    // Zoom factor of one notch of the wheel (a notch towards the screen zooms in).
    static constexpr double WheelZoom = 0.8;

    // How many times the model's picture was drawn (not taken from the kept
    // picture) since the widget was made.
    int contentDrawCount() const { return contentDraws_; }
    // Milliseconds after the last step of a zoom or pan before the chart is
    // drawn sharp again.
    static constexpr int SettleDelay = 200;
    // Whether the next repaint moves the last picture (a zoom or pan is going on).
    bool moving() const { return moving_; }

  signals:
    void seriesClicked(int series, QPoint pos); // left click on a curve
    void mouseMoved(double x, double y, bool insidePlot);
    void bottomAxisPanned();
    // A zoom or a pan changed the axes of the model (both are fixed now).
    void axesChanged();
    // Back to the axes the settings give: a drag to the upper left or a double click.
    void zoomResetRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // Fixes both axes at the given ranges, unless a range is empty or narrower
    // than the axis' smallest label step; true when they changed.
    bool zoomTo(double xMin, double xMax, double yMin, double yMax);

    // The kept picture, drawn anew when stale; false when it cannot serve.
    bool refreshPicture();
    // A step of a zoom or pan by the hand changed the axes: the last picture
    // shown is moved until the hand rests.
    void startMoving();
    void settle();
    // Paints the last picture shown, moved to the axes of now; false when it
    // cannot serve (something else than the axes changed).
    bool paintMoved(QPainter& painter);

    ChartRenderer renderer_;
    QImage picture_;
    ChartLayout pictureLayout_;
    // The last sharp picture shown, overlays included, and its layout; the
    // fingerprint the model has after the zoom or pan steps since.
    QImage shown_;
    ChartLayout shownLayout_;
    std::uint64_t movedKey_ = 0;
    bool moving_ = false;
    QTimer* settleTimer_ = nullptr;
    std::uint64_t pictureKey_ = 0;
    int contentDraws_ = 0;
    ChartModel* mutableModel_ = nullptr;
    bool panning_ = false;
    bool zoomable_ = false;
    // A right-button drag in progress: where it started and the ranges then.
    struct Drag {
        QPointF start;
        ChartLayout layout;
    };
    std::optional<Drag> drag_;
    // The left button is down: where it went down, and whether it has moved
    // far enough to be a drag (a rectangle) rather than a click.
    std::optional<QPointF> press_;
    bool rubberBand_ = false;
    QPointF rubberEnd_;
};

} // namespace gbx
