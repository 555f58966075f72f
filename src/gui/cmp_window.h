// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CMP-files window: the compositions chart of the working folder (one
// position per plot file on the Files axis, one series per phase variable) and,
// on the right, the Phases and Variables check lists and the buttons "Save
// X-scale", "Reset colors" and "Auto X-scale".
//
// The window is a view of AppState::CmpChart and AppState::CmpView: it refills
// its lists on folderChanged() and repaints the chart (the bands of the loaded
// plots, the scrolled Files axis) on chartChanged(). Every handler calls one
// core command from compositions/cmp_chart.h; the window keeps no state of its own.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace gbx {

class AppController;
class ChartWidget;

class CmpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit CmpWindow(AppController& controller, QWidget* parent = nullptr);

    ChartWidget* chart() const { return chart_; }
    QListWidget* phasesList() const { return phases_; }
    QListWidget* variablesList() const { return variables_; }
    QPushButton* saveScaleButton() const { return saveScale_; }
    QPushButton* resetColorsButton() const { return resetColors_; }
    QPushButton* autoScaleButton() const { return autoScale_; }

  public slots:
    // Both lists from the state and a repaint (after a folder load).
    void refill();
    // The Variables list from the state and a repaint (after a phase command).
    void refillVariables();

    void saveScale();
    void resetColors();
    void autoScale();

  protected:
    // Composition files dropped are charted after the folder's files.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Charts the composition files of a drop; names what is refused.
    void addDropped(const std::vector<std::string>& paths);
    void phaseChanged(QListWidgetItem* item);
    void phaseSelected(int row);
    void variableChanged(QListWidgetItem* item);

    AppController& ctl_;
    ChartWidget* chart_ = nullptr;
    QListWidget* phases_ = nullptr;
    QListWidget* variables_ = nullptr;
    QPushButton* saveScale_ = nullptr;
    QPushButton* resetColors_ = nullptr;
    QPushButton* autoScale_ = nullptr;
};

} // namespace gbx
