// Undo and redo of what the user does to the chart, on Qt's undo stack.
//
// The recorder keeps the view state as it was after the last user action.
// Every notifier signal of the controller (a window has run a command) asks
// for a look once the event that caused it has been handled: the present view
// state is compared with the kept one and, when it differs, one step is
// pushed, named by what changed. So one user action is one step whatever the
// number of signals it sends, and no window needs to know about undo.
//
// Another set of plots loaded starts a fresh history; files written are not
// part of the view state and are never undone.
#pragma once

#include "commands/view_state.h"

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;
class QUndoStack;

namespace gbx {

class AppController;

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
    // Records what changed now, without waiting for the event to end.
    void recordNow();
    // The present state is the start of a fresh history.
    void restart();

    // Puts a state back and refreshes every view (undo and redo).
    void apply(const ViewState& view);

  signals:
    // A state was put back: windows that show settings fill their controls again.
    void applied();

  private:
    void schedule();

    AppController& ctl_;
    QUndoStack* stack_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    ViewState kept_;
    std::vector<std::string> plots_; // the plot files kept_ belongs to
    QString hint_;
    bool pending_ = false;
    bool loading_ = false; // other plots came in the event being handled
    bool applying_ = false;
};

} // namespace gbx
