// The one place the windows share: the application state, the Ui, and the
// notifier signals. A window handler calls a core command, then tells the
// controller what changed; the views connect to its signals instead of
// calling each other.
#pragma once

#include "state/app_state.h"
#include "util/ui.h"

#include <QObject>

namespace gbx {

class AppController : public QObject {
    Q_OBJECT
  public:
    AppController(AppState& state, Ui& ui, QObject* parent = nullptr)
        : QObject(parent), state_(state), ui_(ui) {}

    AppState& state() { return state_; }
    Ui& ui() { return ui_; }

    void notifyChartChanged() { emit chartChanged(); }
    void notifyStyled(int series) { emit equilibriumStyled(series); }
    void notifyFolderChanged() { emit folderChanged(); }
    void notifyRepaint() { emit repaintRequested(); }
    void notifyAxesChanged() { emit axesChanged(); }
    void notifyAveragesChanged() { emit averagesChanged(); }
    void notifyWatchingChanged() { emit watchingChanged(); }

  signals:
    // The chart was rebuilt: series, the Equilibria lists, the Plot-files counters.
    void chartChanged();
    // One series changed its style or visibility (-1: several); repaint and refresh its item.
    void equilibriumStyled(int series);
    // The working folder or its plot-file list changed.
    void folderChanged();
    // Only a repaint of the charts is needed (settings of the overlays).
    void repaintRequested();
    // The range of an axis of the main chart changed (a zoom, an axis field);
    // repaint it and show the new ranges.
    void axesChanged();
    // The averages of the folder changed (simple averages computed, the
    // package's averages read back, their units switched): the table of
    // averages is rebuilt while it is shown.
    void averagesChanged();
    // Watching the working folder was switched on or off.
    void watchingChanged();

  private:
    AppState& state_;
    Ui& ui_;
};

} // namespace gbx
