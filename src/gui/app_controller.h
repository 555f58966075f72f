// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place the windows share: the application state, the Ui, and the
// signals that tell the windows what changed.
//
// The flow of every change, whoever starts it (a user's action, an undo or
// redo, a session opened, a refresh of the watched folder, a package run):
//
//   window handler --run(origin, command)--> core command changes AppState
//   controller: change set = snapshot before vs. after (commands/change_set.h)
//   controller --changed(set, origin) and one signal per part--> every window
//   each window rebuilds what it shows from AppState alone
//
// A window never chooses which signals to send, and never keeps a copy of
// the state to rebuild from. The undo history listens to changed() and
// records steps of the origin User only.
#pragma once

#include "commands/change_set.h"
#include "state/app_state.h"
#include "util/ui.h"

#include <QObject>

#include <algorithm>
#include <utility>

namespace gbx {

// Who started a change. In a command run inside another, the stronger
// origin counts (a user's click that opens a file is a load).
enum class ChangeOrigin { User, Undo, Run, Refresh, Load, Session };

class AppController : public QObject {
    Q_OBJECT
  public:
    AppController(AppState& state, Ui& ui, QObject* parent = nullptr)
        : QObject(parent), state_(state), ui_(ui), last_(TakeSnapshot(state)) {}

    AppState& state() { return state_; }
    Ui& ui() { return ui_; }

    // Runs command (which changes the state through core commands) and tells
    // every window what it changed. Inside another run, the outer one tells.
    template <class F> ChangeSet run(ChangeOrigin origin, F&& command) {
        origin_ = depth_ == 0 ? origin : std::max(origin_, origin);
        ++depth_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        };
        {
            const Leave leave{depth_};
            std::forward<F>(command)();
        }
        if (depth_ > 0) return {};
        return sync(origin_);
    }
    template <class F> ChangeSet run(F&& command) {
        return run(ChangeOrigin::User, std::forward<F>(command));
    }

    // Tells the windows what changed since they were last told: for a widget
    // that changes the state it shows itself (the chart's zoom and pan).
    ChangeSet sync(ChangeOrigin origin = ChangeOrigin::User) {
        if (depth_ > 0) return {};
        StateSnapshot now = TakeSnapshot(state_);
        const ChangeSet c = ChangesBetween(last_, now);
        last_ = std::move(now);
        if (c.Has(ChangeFolder)) emit folderChanged();
        if (c.Has(ChangePlots)) emit chartChanged();
        if (c.Has(ChangeStyles)) emit equilibriumStyled(c.Series);
        if (c.Has(ChangeAxes)) emit axesChanged();
        if (c.Has(ChangeAverages | ChangeSimpleAverages | ChangeComments)) emit averagesChanged();
        if (c.Has(ChangeOverlays | ChangeSettings)) emit repaintRequested();
        if (c.Has(ChangeWatching)) emit watchingChanged();
        // Last: what follows every change (the undo history, the step buttons)
        // sees the windows rebuilt.
        emit changed(c, origin);
        return c;
    }

  signals:
    // Every change, with what it touched and who started it (after the others).
    void changed(const gbx::ChangeSet& changes, gbx::ChangeOrigin origin);
    // The chart was rebuilt: series, the Equilibria lists, the Plot-files counters.
    void chartChanged();
    // Series changed their style or visibility (the one series, -1: several).
    void equilibriumStyled(int series);
    // The working folder or its plot-file list changed.
    void folderChanged();
    // Settings of the overlays or others: a repaint of the charts.
    void repaintRequested();
    // The range of an axis of the main chart changed (a zoom, an axis field).
    void axesChanged();
    // The averages of the folder, its simple averages or comments changed.
    void averagesChanged();
    // Watching the working folder was switched on or off.
    void watchingChanged();

  private:
    AppState& state_;
    Ui& ui_;
    StateSnapshot last_;
    int depth_ = 0;
    ChangeOrigin origin_ = ChangeOrigin::User;
};

} // namespace gbx
