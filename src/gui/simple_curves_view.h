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
// The diagnostics are core data (averages/simple_diagnostics.h).
#pragma once

#include "averaging/simple_diagnostics.h"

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
    const std::optional<SimpleDiagnostics>& diagnostics() const { return diagnostics_; }

    // Shows the curves of entry index of the plot-file list (-1: none).
    void showFile(int index);
    // Computes the shown file's diagnostics again (the hidden equilibria changed).
    void refresh();

    // What a click on the row of curve number does: with compare, the
    // comparison on the chart; otherwise hiding or showing the equilibrium.
    void toggleCurve(int number);
    void compareCurve(int number);

  private:
    void fill();
    void clicked(QTreeWidgetItem* item);
    void endComparison();
    // Whether the chart shows the file alone, so that its curve numbers are
    // the chart's series.
    bool fileAloneOnChart() const;

    AppController& ctl_;
    int index_ = -1;
    std::optional<SimpleDiagnostics> diagnostics_;
    int compared_ = 0; // the number of the curve compared, 0 for none
    bool toggling_ = false; // a click of ours is being told to the other windows
    QLabel* caption_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace gbx
