// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small borderless window that opens next to a curve clicked on the chart:
// the series title, bold, in the series colour. A right click on it opens the
// style commands for that series ("Select", "Change color", "Change width",
// "Change symbol", "Hide"); a left click, or a click anywhere else, closes it.
//
// It keeps only the index of the clicked series; the commands are the core's
// (equilibria/equilibria_commands.h), and the controller tells the other views.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace gbx {

class AppController;
class ChartWidget;

class EquilibriumPopup : public QWidget {
    Q_OBJECT
  public:
    explicit EquilibriumPopup(AppController& controller, QWidget* parent = nullptr);

    // Opens this window whenever a curve of chart is clicked.
    void attachTo(ChartWidget* chart);

    int clickedSeries() const { return clickedSeries_; }
    QLabel* label() const { return label_; }
    QMenu* menu() const { return menu_; }

    // Chooses a colour, preset with the current one; nothing on Cancel.
    // Replaced by tests.
    std::function<std::optional<QColor>(const QColor& current)> chooseColor;

  public slots:
    // Opens the window for series with its top-left corner near globalPos, the
    // point clicked on the chart in screen coordinates.
    void showFor(int series, const QPoint& globalPos);

    void toggleSelected();
    void changeColor();
    void changeWidth(int width);
    void changeSymbol(int code);
    void hideSeries();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AppController& ctl_;
    QLabel* label_ = nullptr;
    QMenu* menu_ = nullptr;
    int clickedSeries_ = -1;
};

} // namespace gbx
