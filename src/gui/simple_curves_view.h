// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Curves view beside the table of averages: for the plot file of the
// selected row, every curve its simple average rests on, with its number and
// reaction, its distance from the average and how far hiding it moves the
// average, the largest shift first; then the file's hidden equilibria, greyed.
// Below, the jackknife deviations of the average.
//
// A click on a curve hides it on the chart (a hidden one is shown again), as
// the Equilibria window's check box does, and computes that file's simple
// average again; Ctrl+click shows the average without it on the chart for a
// comparison, hiding nothing (Ctrl+click again, or any other click, ends it).
// What it shows is built from the state alone at every change
// (commands/curves_view.h); a click goes through the controller as a command.
#pragma once

#include "commands/curves_view.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace gbx {

class AppController;

class SimpleCurvesView : public QWidget {
    Q_OBJECT
  public:
    // Columns of the list.
    enum Column { ColNumber, ColEquilibrium, ColDistance, ColShift, ColXm, ColYm, ColumnCount };

    explicit SimpleCurvesView(AppController& controller, QWidget* parent = nullptr);

    QTreeWidget* list() const { return list_; }
    QLabel* summary() const { return summary_; }
    // What the view shows now, built from the state (commands/curves_view.h).
    const CurvesViewContent& content() const { return content_; }

    // Shows the curves of entry index of the plot-file list (-1: none).
    void showFile(int index);
    // Builds the view again from the state.
    void refresh();

    // What a click on the row of curve number does: with compare, the
    // comparison on the chart; otherwise hiding or showing the equilibrium.
    void toggleCurve(int number, bool hiddenRow = false);
    void compareCurve(int number);

  private:
    void fill();
    void clicked(QTreeWidgetItem* item);
    void endComparison();

    AppController& ctl_;
    int index_ = -1;
    CurvesViewContent content_; // derived from the state at the last change, never edited
    int compared_ = 0;          // the number of the curve compared, 0 for none
    QLabel* caption_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace gbx
