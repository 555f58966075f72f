#include "undo_actions.h"

#include "app_controller.h"

#include <QAction>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

namespace gbx {

namespace {

// Steps of the axes alone that follow each other this quickly (a drag, turns
// of the wheel) are one zoom.
constexpr qint64 AxisMergeMilliseconds = 800;
constexpr int AxisStepId = 1;

class ViewCommand : public QUndoCommand {
  public:
    ViewCommand(UndoRecorder& recorder, UndoStep step, bool axesOnly)
        : QUndoCommand(QString::fromStdString(step.Name)), recorder_(recorder),
          step_(std::move(step)), axesOnly_(axesOnly), at_(QDateTime::currentMSecsSinceEpoch()) {}

    // The action has been done already when the step is pushed.
    void redo() override {
        if (pushed_) recorder_.apply(step_.After);
        pushed_ = true;
    }
    void undo() override { recorder_.apply(step_.Before); }
    int id() const override { return axesOnly_ ? AxisStepId : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const ViewCommand*>(other);
        if (o->at_ - at_ > AxisMergeMilliseconds || o->text() != text()) return false;
        step_.After = o->step_.After;
        at_ = o->at_;
        return true;
    }

  private:
    UndoRecorder& recorder_;
    UndoStep step_;
    bool axesOnly_;
    qint64 at_;
    bool pushed_ = false;
};

bool AxesOnly(const ViewState& a, const ViewState& b) {
    ViewState x = a;
    x.Bottom = b.Bottom;
    x.Left = b.Left;
    return x == b;
}

} // namespace

UndoRecorder::UndoRecorder(AppController& controller, QObject* parent)
    : QObject(parent), ctl_(controller), stack_(new QUndoStack(this)) {
    restart();
    for (auto signal : {&AppController::chartChanged, &AppController::repaintRequested,
                        &AppController::axesChanged, &AppController::averagesChanged,
                        &AppController::folderChanged})
        connect(&ctl_, signal, this, &UndoRecorder::schedule);
    connect(&ctl_, &AppController::equilibriumStyled, this, &UndoRecorder::schedule);
}

void UndoRecorder::addActions(QMenu* menu) {
    undo_ = stack_->createUndoAction(menu, "&Undo");
    undo_->setObjectName("undoAction");
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = stack_->createRedoAction(menu, "&Redo");
    redo_->setObjectName("redoAction");
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const QString note = "Changes to the chart are undone; files written are not.";
    undo_->setToolTip(note);
    redo_->setToolTip(note);
    // The keys work from every window of the program, the tool windows too.
    undo_->setShortcutContext(Qt::ApplicationShortcut);
    redo_->setShortcutContext(Qt::ApplicationShortcut);
    menu->setToolTipsVisible(true);
    menu->addAction(undo_);
    menu->addAction(redo_);
}

void UndoRecorder::schedule() {
    if (applying_) return;
    // Other plots: a fresh history, taken from their state once the event
    // that loaded them (and built their chart) has ended.
    if (ctl_.state().Model.PlotFiles != plots_) {
        restart();
        loading_ = true;
    }
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, &UndoRecorder::recordNow);
}

void UndoRecorder::recordNow() {
    pending_ = false;
    const AppState& state = ctl_.state();
    if (loading_ || state.Model.PlotFiles != plots_) {
        restart();
        loading_ = false;
        return;
    }
    ViewState now = CaptureViewState(state);
    auto step = StepBetween(kept_, now, hint_.toStdString());
    hint_.clear();
    if (!step) return;
    const bool axesOnly = AxesOnly(step->Before, step->After);
    kept_ = std::move(now);
    stack_->push(new ViewCommand(*this, std::move(*step), axesOnly));
}

void UndoRecorder::restart() {
    stack_->clear();
    kept_ = CaptureViewState(ctl_.state());
    plots_ = ctl_.state().Model.PlotFiles;
    hint_.clear();
}

void UndoRecorder::apply(const ViewState& view) {
    applying_ = true;
    ApplyViewState(ctl_.state(), view);
    kept_ = CaptureViewState(ctl_.state());
    ctl_.notifyChartChanged();
    ctl_.notifyStyled(-1);
    ctl_.notifyAxesChanged();
    ctl_.notifyAveragesChanged();
    ctl_.notifyRepaint();
    emit applied();
    applying_ = false;
}

} // namespace gbx
