// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "undo_actions.h"

#include "app_controller.h"

#include <QAction>
#include <QDateTime>
#include <QKeySequence>
#include <QMenu>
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
    // A redo gives back the view the undo found (see UndoStep).
    void redo() override {
        if (pushed_) {
            if (undone_)
                recorder_.apply(undone_->first, undone_->second);
            else
                recorder_.apply(step_.Before, step_.After);
        }
        undone_.reset();
        pushed_ = true;
    }
    void undo() override {
        ViewState found = recorder_.current();
        recorder_.apply(step_.After, step_.Before);
        undone_.emplace(recorder_.current(), std::move(found));
    }
    int id() const override { return axesOnly_ ? AxisStepId : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const ViewCommand*>(other);
        if (o->at_ - at_ > AxisMergeMilliseconds || o->text() != text()) return false;
        step_.After = o->step_.After;
        undone_.reset();
        at_ = o->at_;
        return true;
    }

  private:
    UndoRecorder& recorder_;
    UndoStep step_;
    std::optional<std::pair<ViewState, ViewState>> undone_;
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
    connect(&ctl_, &AppController::changed, this, &UndoRecorder::changed);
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

void UndoRecorder::changed(const ChangeSet& changes, ChangeOrigin origin) {
    if (applying_ || changes.Empty()) return;
    if (ctl_.state().Model.PlotFiles != plots_) {
        // Other plots: a fresh history, whoever brought them.
        restart();
        return;
    }
    if (origin == ChangeOrigin::User) {
        record();
        return;
    }
    // A load of the same plots, a refresh, a run, a session: no step; the
    // steps recorded stay and are taken from the state as it is now.
    kept_ = CaptureViewState(ctl_.state());
    hint_.clear();
}

void UndoRecorder::record() {
    ViewState now = CaptureViewState(ctl_.state());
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

void UndoRecorder::apply(const ViewState& from, const ViewState& to) {
    applying_ = true;
    AppState& st = ctl_.state();
    ctl_.run(ChangeOrigin::Undo,
             [&] { ApplyViewState(st, StepTarget(CaptureViewState(st), from, to)); });
    kept_ = CaptureViewState(st);
    emit applied();
    applying_ = false;
}

} // namespace gbx
