// The chart widget: shows a ChartModel on screen and turns mouse input into
// signals (a click on a curve, the cursor position in axis values) and, when
// enabled, horizontal panning with the right button.
//
// Painting is done by ChartRenderer, the same code that draws the chart into
// images, SVG and PDF; overlays hook into it through setAfterDraw. The widget
// does not own the model and keeps nothing of it: call update() after changing it.
#pragma once

#include "chart/chart_renderer.h"

#include <QWidget>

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

    ChartLayout layout() const; // of the widget's current size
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

  signals:
    void seriesClicked(int series, QPoint pos); // left click on a curve
    void mouseMoved(double x, double y, bool insidePlot);
    void bottomAxisPanned();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ChartRenderer renderer_;
    ChartModel* mutableModel_ = nullptr;
    bool panning_ = false;
    // A right-button drag in progress: where it started and the range then.
    struct Drag {
        double startX;
        double min, max;
        double pixelsPerUnit;
    };
    std::optional<Drag> drag_;
};

} // namespace gbx
