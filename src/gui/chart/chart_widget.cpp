// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_widget.h"

#include "chart/drawn_content.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace gbx {

// Paints a ChartModel through ChartRenderer and turns mouse and wheel input into signals and
// changes of the model's axes. The model's content is kept as an image tagged with
// DrawnContentHash, and paintEvent shows that image with the after-draw overlays on top; when no
// image can serve, it draws everything through render. Zoom and pan steps go through zoomTo and
// then startMoving, so the next repaints scale the last image shown through paintMoved. The
// single-shot settle timer, or a right-button release, calls settle to draw sharp again. Left
// drags live in press_ and rubberBand_, right drags in drag_.
ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    settleTimer_ = new QTimer(this);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(SettleDelay);
    connect(settleTimer_, &QTimer::timeout, this, &ChartWidget::settle);
}

// With a const model mutableModel_ is null, so zoomTo refuses and no right-button drag starts.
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

ChartRenderer::LegendView ChartWidget::legend() const {
    return renderer_.legendFor(QRectF(rect()), this);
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

bool ChartWidget::refreshPicture() {
    // What the before-axes hook paints cannot be kept, so the caller draws the whole chart through
    // render instead.
    if (renderer_.hasBeforeAxes()) return false;
    const qreal ratio = devicePixelRatioF();
    // The image is in device pixels: a 300x200 widget at ratio 1.5 gives 450x300.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels.isEmpty()) return false;
    // The fingerprint covers the model and the legend's first entry, so scrolling the legend also
    // draws the image anew.
    const std::uint64_t key =
        renderer_.model() ? DrawnContentHash(*renderer_.model(), renderer_.legendFirst()) : 0;
    if (!picture_.isNull() && picture_.size() == pixels && picture_.devicePixelRatio() == ratio &&
        key == pictureKey_)
        return true;
    // The format is opaque, which fits the widget's WA_OpaquePaintEvent: every pixel is painted.
    picture_ = QImage(pixels, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    // Text is measured as on the widget, so the layout matches layout().
    picture_.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    picture_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&picture_);
    // renderContent returns the layout it used, kept for the overlays and for moving the image
    // later.
    pictureLayout_ = renderer_.renderContent(painter, QRectF(rect()));
    pictureKey_ = key;
    ++contentDraws_;
    return true;
}

void ChartWidget::startMoving() {
    // Moving only starts once a sharp image has been shown, since there is nothing to move before
    // that.
    if (!moving_ && !shown_.isNull()) moving_ = true;
    if (moving_) {
        // Taken after this step's change of the axes, so paintMoved can tell whether anything else
        // changed since. Restarting the timer at each step puts settle SettleDelay after the last
        // step.
        movedKey_ =
            renderer_.model() ? DrawnContentHash(*renderer_.model(), renderer_.legendFirst()) : 0;
        settleTimer_->start();
    }
}

void ChartWidget::settle() {
    // The timer is stopped because settle is also called directly on a right-button release.
    settleTimer_->stop();
    if (!moving_) return;
    moving_ = false;
    update();
}

bool ChartWidget::paintMoved(QPainter& painter) {
    const ChartModel* m = renderer_.model();
    // The moved image is refused when the size changed or the fingerprint differs from the one
    // taken at the last step.
    if (!m || shown_.isNull() || shown_.size() != (QSizeF(size()) * devicePixelRatioF()).toSize() ||
        DrawnContentHash(*m, renderer_.legendFirst()) != movedKey_)
        return false;
    // Old pixel -> value -> new pixel, on each axis.
    const ChartLayout now = layout();
    const ChartLayout& then = shownLayout_;
    // An axis maps a value to pixel a + b·value, so the old pixel is mapped to the new one. For
    // example, then a=50, b=2 and now a=50, b=4 give sx=2 and a shift of -50: old pixel 60 (value
    // 5) becomes 70 = 50 + 4·5.
    const double sx = now.x.b / then.x.b, sy = now.y.b / then.y.b;
    const QTransform move(sx, 0, 0, sy, now.x.a - sx * then.x.a, now.y.a - sy * then.y.a);
    // Captures by reference; this is only valid because renderContent runs it before paintMoved
    // returns.
    const ChartRenderer::Hook moved = [&](QPainter& p, const ChartLayout&) {
        // (inside the frame of the plot area, which stays where it is)
        const QRectF area = then.plotArea.adjusted(1, 1, -1, -1);
        const qreal ratio = shown_.devicePixelRatio();
        p.setTransform(move, true);
        // The source rectangle is in shown_'s device pixels, hence the ratio.
        p.drawImage(area, shown_, QRectF(area.topLeft() * ratio, area.size() * ratio));
    };
    renderer_.renderContent(painter, QRectF(rect()), &moved);
    return true;
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (moving_ && paintMoved(painter)) {
        // (the moved picture is shown until the hand rests)
    } else if (!refreshPicture()) {
        // Drawn whole, nothing is kept, so a later zoom step has no fresh image to move.
        moving_ = false;
        ++contentDraws_;
        renderer_.render(painter, QRectF(rect()));
    } else {
        moving_ = false;
        // What is shown is kept, to be moved by the next zoom or pan.
        shown_ = picture_;
        {
            QPainter onShown(&shown_);
            renderer_.paintAfterDraw(onShown, pictureLayout_);
        }
        shownLayout_ = pictureLayout_;
        painter.drawImage(QPointF(0, 0), shown_);
    }
    if (rubberBand_ && press_) {
        // The zoom rectangle is drawn on screen only, never into exports.
        const ChartModel* m = model();
        // The model's pen colour is used, or 0 when there is no model.
        painter.setPen(QPen(ToQColor(m ? m->PenColor : 0), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(*press_, rubberEnd_).normalized());
    }
}

namespace {

// Pixels the pointer may move between press and release of a click.
constexpr double ClickSlop = 4;

// For example, 3 pixels right and 3 down is still a click; 5 right is a drag.
bool Moved(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) > ClickSlop || std::abs(a.y() - b.y()) > ClickSlop;
}

} // namespace

bool ChartWidget::zoomTo(double xMin, double xMax, double yMin, double yMax) {
    if (!mutableModel_) return false;
    ChartAxis& bottom = mutableModel_->Bottom;
    ChartAxis& left = mutableModel_->Left;
    auto usable = [](double lo, double hi, const ChartAxis& axis) {
        // Reversed or empty ranges always fail the second test. It also rejects ranges too narrow
        // for doubles: at lo=1e6 a width of 1e-7 is below 1e-12·1e6.
        return std::isfinite(lo) && std::isfinite(hi) && hi - lo >= axis.Increment &&
               hi - lo > 1e-12 * std::max(std::abs(lo), std::abs(hi));
    };
    // Either axis being rejected leaves both unchanged.
    if (!usable(xMin, xMax, bottom) || !usable(yMin, yMax, left)) return false;
    for (auto [axis, lo, hi] : {std::tuple{&bottom, xMin, xMax}, std::tuple{&left, yMin, yMax}}) {
        SetAutomatic(*axis, false);
        axis->Minimum = lo;
        axis->Maximum = hi;
    }
    update();
    emit axesChanged();
    return true;
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (event->button() == Qt::LeftButton) {
        press_ = pos;
        rubberBand_ = false;
    } else if (event->button() == Qt::RightButton && (panning_ || zoomable_) && mutableModel_) {
        // The layout at the press is kept, so each move is measured from the start and not added
        // up step by step.
        drag_ = Drag{pos, layout()};
    }
    QWidget::mousePressEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (drag_ && mutableModel_ && (event->buttons() & Qt::RightButton)) {
        const ChartLayout& l = drag_->layout;
        // Pixel offset turned into axis units: at b=2 pixels per unit a 40-pixel move gives dx=20,
        // and the range shifts by 20 so the content follows the pointer.
        const double dx = (pos.x() - drag_->start.x()) / l.x.b;
        if (zoomable_) {
            const double dy = (pos.y() - drag_->start.y()) / l.y.b;
            // Moving only starts when zoomTo accepted the ranges.
            if (zoomTo(l.xMin - dx, l.xMax - dx, l.yMin - dy, l.yMax - dy)) startMoving();
        } else {
            // Panning only the bottom axis skips zoomTo's range checks and emits bottomAxisPanned,
            // not axesChanged.
            ChartAxis& bottom = mutableModel_->Bottom;
            SetAutomatic(bottom, false);
            bottom.Minimum = l.xMin - dx;
            bottom.Maximum = l.xMax - dx;
            startMoving();
            update();
            emit bottomAxisPanned();
        }
    }
    if (press_ && zoomable_ && (event->buttons() & Qt::LeftButton) &&
        (rubberBand_ || Moved(*press_, pos))) {
        rubberBand_ = true;
        rubberEnd_ = pos;
        update();
    }
    const ChartLayout l = layout();
    // Reported even outside the plot area, with insidePlot telling which.
    emit mouseMoved(l.x.toValue(pos.x()), l.y.toValue(pos.y()), l.plotArea.contains(pos));
    QWidget::mouseMoveEvent(event);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && drag_) {
        drag_.reset();
        // Settling at once draws the chart sharp without waiting for the timer.
        settle();
    }
    if (event->button() == Qt::LeftButton && press_) {
        const QPointF start = *press_;
        const QPointF end = event->position();
        const bool dragged = rubberBand_;
        press_.reset();
        rubberBand_ = false;
        // A click only when no rectangle was started; the curve is looked up at the press
        // position.
        if (!dragged && !Moved(start, end)) {
            const int s = seriesAt(start);
            if (s >= 0) emit seriesClicked(s, start.toPoint());
        } else if (dragged) {
            update();
            // Only a drag going both left and up asks for a reset.
            if (end.x() < start.x() && end.y() < start.y()) {
                emit zoomResetRequested();
            } else {
                const ChartLayout l = layout();
                // The rectangle is cut to the plot area and must be at least 2 pixels each way.
                // Its bottom edge gives yMin and its top edge gives yMax.
                const QRectF r = QRectF(start, end).normalized().intersected(l.plotArea);
                if (r.width() >= 2 && r.height() >= 2)
                    zoomTo(l.x.toValue(r.left()), l.x.toValue(r.right()), l.y.toValue(r.bottom()),
                           l.y.toValue(r.top()));
            }
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press of a double click starts no drag and makes no click.
    if (event->button() == Qt::LeftButton && zoomable_) {
        // Clearing press_ makes the release that follows skip the click and the rectangle.
        press_.reset();
        emit zoomResetRequested();
    }
    event->accept();
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
    // Over a legend that does not show every entry the wheel scrolls it.
    const auto legend = this->legend();
    // The legend is scrolled only while some entries are hidden and the pointer is over it.
    if (legend.shown < legend.count && legend.area.contains(event->position())) {
        // 120 units per notch; integer division drops partial deltas, so 60 gives no step.
        const int steps = event->angleDelta().y() / 120;
        // For example, 7 entries shown give a step of 3. One notch of +120 moves the first entry
        // back by 3, kept within 0 and count-1.
        const int step = std::max(1, legend.shown / 2);
        renderer_.setLegendFirst(std::clamp(legend.first - steps * step, 0, legend.count - 1));
        update();
        event->accept();
        return;
    }
    const double notches = event->angleDelta().y() / 120.0;
    if (!zoomable_ || !mutableModel_ || notches == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const ChartLayout l = layout();
    const QRectF& area = l.plotArea;
    // The centre is kept inside the plot area, so a wheel over the axes zooms about its nearest
    // edge.
    const QPointF pos(std::clamp(event->position().x(), area.left(), area.right()),
                      std::clamp(event->position().y(), area.top(), area.bottom()));
    // One notch of +120 gives k=0.8 (zoom in) and -120 gives 1.25.
    const double k = std::pow(WheelZoom, notches);
    const double cx = l.x.toValue(pos.x()), cy = l.y.toValue(pos.y());
    // The value under the pointer stays put: a range of 0..10 about cx=2 with k=0.8 becomes
    // 0.4..8.4.
    if (zoomTo(cx - (cx - l.xMin) * k, cx + (l.xMax - cx) * k, cy - (cy - l.yMin) * k,
               cy + (l.yMax - cy) * k))
        startMoving();
    event->accept();
}

} // namespace gbx
