// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo of what the user does to the chart, on Qt's undo stack.
//
// The recorder keeps the view state as it was after the last change. Every
// change the controller tells (AppController::changed) is looked at by its
// origin: a user's action that changed the view state is one step, named by
// what changed; a load, a refresh from disk, a package run or an opened
// session never is a step: other plots start a fresh history, anything else
// keeps it and only moves the kept state on. An undo or redo sets only what
// its step changed (StepTarget), so it never takes back a change from disk,
// and it writes no file.
#pragma once

#include "app_controller.h"
#include "commands/view_state.h"

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QUndoStack;

namespace gbx {

class UndoRecorder : public QObject {
    Q_OBJECT
  public:
    explicit UndoRecorder(AppController& controller, QObject* parent = nullptr);

    QUndoStack* stack() const { return stack_; }
    // Fills menu with Undo and Redo (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y).
    void addActions(QMenu* menu);
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

    // The next step is named name (a zoom of the chart widget says "zoom").
    void nameNextStep(const QString& name) { hint_ = name; }
    // The present state is the start of a fresh history.
    void restart();

    // The view state as it is now.
    ViewState current() const { return CaptureViewState(ctl_.state()); }
    // Takes the step from `from` to `to` from the present state (undo and redo).
    void apply(const ViewState& from, const ViewState& to);

  signals:
    // A state was put back: windows that show settings fill their controls again.
    void applied();

  private:
    void changed(const ChangeSet& changes, ChangeOrigin origin);
    void record();

    AppController& ctl_;
    QUndoStack* stack_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    ViewState kept_;
    std::vector<std::string> plots_; // the plot files kept_ belongs to
    QString hint_;
    bool applying_ = false;
};

} // namespace gbx
