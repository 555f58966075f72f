// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmp_window.h"

#include "app_controller.h"
#include "chart/chart_widget.h"
#include "commands/dropped_files.h"
#include "compositions/cmp_chart.h"
#include "dropped_paths.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace gbx {

namespace {

// Replaces the items of list by texts with their check marks; no signals.
void Fill(QListWidget* list, const std::vector<Abbreviation>& texts,
          const std::vector<bool>& checks, int current) {
    // The blocker keeps clear(), the new items and the check states from emitting itemChanged or
    // currentRowChanged, so mirroring the state never runs phaseChanged, phaseSelected or
    // variableChanged back into the core commands.
    const QSignalBlocker block(list);
    list->clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(FromCp1252(texts[i]), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A check vector shorter than the texts leaves the remaining items unchecked rather than
        // reading past its end.
        item->setCheckState(i < checks.size() && checks[i] ? Qt::Checked : Qt::Unchecked);
    }
    // Still under the blocker, so restoring the stored current row does not call ClickCmpPhase or
    // write SelectedVariable again.
    list->setCurrentRow(current);
}

} // namespace

CmpWindow::CmpWindow(AppController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctl_(controller) {
    setObjectName("CmpWindow");
    setWindowTitle("CMP-files");
    setMinimumSize(400, 180);
    resize(700, 400);

    chart_ = new ChartWidget(this);
    chart_->setObjectName("cmpChart");
    // The chart draws straight from AppState::CmpChart; the window only asks it to repaint after
    // each command changes that state.
    chart_->setModel(&ctl_.state().CmpChart);
    chart_->setHorizontalPanning(true);
    chart_->setCursor(Qt::CrossCursor);
    // Runs in the chart's before-axes hook. Each band's From and To go through the x scale, and
    // min/max order the two pixels, so a band whose To maps left of its From (pixels 300 and 120)
    // still gives the rectangle 120..300; intersecting with the plot area clips a band that is
    // scrolled partly out of view.
    chart_->setBeforeAxes([this](QPainter& painter, const ChartLayout& layout) {
        for (const CmpBand& band : CmpHighlightBands(ctl_.state())) {
            const double left = layout.x.toPixel(band.From);
            const double right = layout.x.toPixel(band.To);
            QRectF r(QPointF(std::min(left, right), layout.plotArea.top()),
                     QPointF(std::max(left, right), layout.plotArea.bottom()));
            painter.fillRect(r.intersected(layout.plotArea), ToQColor(band.Color));
        }
    });

    auto* panel = new QWidget(this);
    panel->setObjectName("cmpPanel");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel("Phases:", panel));
    phases_ = new QListWidget(panel);
    phases_->setObjectName("phasesList");
    column->addWidget(phases_, 1);
    column->addWidget(new QLabel("Variables:", panel));
    variables_ = new QListWidget(panel);
    variables_->setObjectName("variablesList");
    column->addWidget(variables_, 1);
    // Captures panel and column by reference, which is sound only because it is called within this
    // constructor; each button's clicked signal goes to the given member slot.
    auto addButton = [&](const char* name, const QString& caption, void (CmpWindow::*slot)()) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        column->addWidget(b);
        return b;
    };
    saveScale_ = addButton("saveScaleButton", "Save X-scale", &CmpWindow::saveScale);
    resetColors_ = addButton("resetColorsButton", "Reset colors", &CmpWindow::resetColors);
    autoScale_ = addButton("autoScaleButton", "Auto X-scale", &CmpWindow::autoScale);
    panel->setFixedWidth(110);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(chart_, 1);
    row->addWidget(panel);

    // Connected before the first refill(), which blocks signals while filling, so the initial fill
    // does not run any of these handlers.
    connect(phases_, &QListWidget::itemChanged, this, &CmpWindow::phaseChanged);
    connect(phases_, &QListWidget::currentRowChanged, this, &CmpWindow::phaseSelected);
    connect(variables_, &QListWidget::itemChanged, this, &CmpWindow::variableChanged);
    // The current variable is only stored in the state, with no command and no repaint, unlike a
    // current phase, which runs ClickCmpPhase and rebuilds the Variables list.
    connect(variables_, &QListWidget::currentRowChanged, this,
            [this](int r) { ctl_.state().CmpView.SelectedVariable = r; });

    setAcceptDrops(true);
    // A folder load rebuilds both lists; chartChanged and repaintRequested only repaint the chart
    // and leave the lists alone.
    connect(&ctl_, &AppController::folderChanged, this, &CmpWindow::refill);
    connect(&ctl_, &AppController::chartChanged, chart_, qOverload<>(&QWidget::update));
    connect(&ctl_, &AppController::repaintRequested, chart_, qOverload<>(&QWidget::update));
    // Shows whatever the state already holds when the window is created.
    refill();
}

// Phases first, then the Variables list, whose refill also repaints the chart.
void CmpWindow::refill() {
    const CmpLists& l = ctl_.state().CmpView;
    Fill(phases_, l.PhaseItems, l.PhaseChecked, l.SelectedPhase);
    refillVariables();
}

void CmpWindow::refillVariables() {
    const CmpLists& l = ctl_.state().CmpView;
    Fill(variables_, l.VariableItems, l.VariableChecked, l.SelectedVariable);
    chart_->update();
}

// Ticking a box also makes that phase the current row, under a blocker so phaseSelected and
// ClickCmpPhase do not run as well; the Variables list is then rebuilt from the state the command
// changed.
void CmpWindow::phaseChanged(QListWidgetItem* item) {
    const int row = phases_->row(item);
    CheckCmpPhase(ctl_.state(), row, item->checkState() == Qt::Checked);
    {
        const QSignalBlocker block(phases_);
        phases_->setCurrentRow(row);
    }
    refillVariables();
}

void CmpWindow::phaseSelected(int row) {
    // currentRowChanged reports -1 when no row is current; there is no phase to click then.
    if (row < 0) return;
    ClickCmpPhase(ctl_.state(), row);
    refillVariables();
}

void CmpWindow::variableChanged(QListWidgetItem* item) {
    CheckCmpVariable(ctl_.state(), variables_->row(item), item->checkState() == Qt::Checked);
    chart_->update();
}

// The controller's ui is passed so the command can report to the user; the chart is not repainted
// here.
void CmpWindow::saveScale() {
    SaveCmpXScale(ctl_.state(), ctl_.ui());
}

void CmpWindow::resetColors() {
    ResetCmpColors(ctl_.state());
    chart_->update();
}

void CmpWindow::autoScale() {
    AutoCmpXScale(ctl_.state());
    chart_->update();
}

void CmpWindow::dragEnterEvent(QDragEnterEvent* event) {
    AcceptLocalPaths(event);
}

void CmpWindow::dragMoveEvent(QDragMoveEvent* event) {
    AcceptLocalPaths(event);
}

void CmpWindow::dropEvent(QDropEvent* event) {
    // The drop is accepted only when it carries local paths; one without any ends here.
    const std::vector<std::string> paths = AcceptLocalPaths(event);
    if (paths.empty()) return;
    // Read once the drop is over, so that a message does not hold up the drag.
    QTimer::singleShot(0, this, [this, paths] { addDropped(paths); });
}

// PlanCompositionDrop splits the paths into accepted and refused; each accepted path becomes a
// column in drop order, the lists are refilled only if anything was added, and all refused paths
// are named in one message.
void CmpWindow::addDropped(const std::vector<std::string>& paths) {
    const DropPlan plan = PlanCompositionDrop(paths);
    for (const std::string& path : plan.Accepted)
        AddCompositionColumn(ctl_.state(), ctl_.ui(), path);
    if (!plan.Accepted.empty()) refill();
    if (const std::string refused = RefusedDropMessage(plan); !refused.empty())
        ctl_.ui().message(refused);
}

} // namespace gbx
