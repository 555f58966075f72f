#include "chart/chart_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace gbx {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartWidget::setModel(const ChartModel* model) {
    renderer_.setModel(model);
    mutableModel_ = nullptr;
    update();
}

void ChartWidget::setModel(ChartModel* model) {
    renderer_.setModel(model);
    mutableModel_ = model;
    update();
}

ChartLayout ChartWidget::layout() const {
    return renderer_.layoutFor(QRectF(rect()), this);
}

ChartLayout ChartWidget::layoutFor(const QRectF& target) const {
    return renderer_.layoutFor(target, this);
}

void ChartWidget::render(QPainter& painter, const QRectF& target) const {
    renderer_.render(painter, target);
}

void ChartWidget::setAfterDraw(AfterDraw hook) {
    renderer_.setAfterDraw(std::move(hook));
    update();
}

void ChartWidget::setBeforeAxes(BeforeAxes hook) {
    renderer_.setBeforeAxes(std::move(hook));
    update();
}

int ChartWidget::seriesAt(const QPointF& pos, double tolerance) const {
    return renderer_.seriesAt(layout(), pos, tolerance);
}

double ChartWidget::distanceToSeries(const QPointF& pos, int series) const {
    return renderer_.distanceToSeries(layout(), pos, series);
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_.render(painter, QRectF(rect()));
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (event->button() == Qt::LeftButton) {
        const int s = seriesAt(pos);
        if (s >= 0) emit seriesClicked(s, pos.toPoint());
    } else if (event->button() == Qt::RightButton && panning_ && mutableModel_) {
        const ChartLayout l = layout();
        drag_ = Drag{pos.x(), l.xMin, l.xMax, l.x.b};
    }
    QWidget::mousePressEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (drag_ && mutableModel_ && (event->buttons() & Qt::RightButton)) {
        const double shift = (pos.x() - drag_->startX) / drag_->pixelsPerUnit;
        ChartAxis& bottom = mutableModel_->Bottom;
        bottom.Automatic = false;
        bottom.Minimum = drag_->min - shift;
        bottom.Maximum = drag_->max - shift;
        update();
        emit bottomAxisPanned();
    }
    const ChartLayout l = layout();
    emit mouseMoved(l.x.toValue(pos.x()), l.y.toValue(pos.y()), l.plotArea.contains(pos));
    QWidget::mouseMoveEvent(event);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) drag_.reset();
    QWidget::mouseReleaseEvent(event);
}

} // namespace gbx
