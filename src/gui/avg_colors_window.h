// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Avg colors window: the dT(max) classes of averages, one checkable item
// per class drawn in the class's colour, and the field and buttons that add,
// change and delete classes. The tick marks choose which classes the ranged
// view of the averages draws; every change repaints the chart at once.
//
// The handlers call the commands of averages/dt_classes.h and then ask the
// controller for a repaint; the tick marks live in AppState::Overlay.
#pragma once

#include "model/plot_model.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace gbx {

class AppController;

class AvgColorsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AvgColorsWindow(AppController& controller, QWidget* parent = nullptr);

    QListWidget* classList() const { return list_; }
    QLineEdit* limitEdit() const { return limit_; }

    // Chooses a colour, preset with the current one; nothing on Cancel.
    // Replaced by tests.
    std::function<std::optional<QColor>(const QColor& current)> chooseColor;

  public slots:
    // One item per class, from the settings, ticked as the state says.
    void refill();
    void addClass();
    void editClass();
    void deleteClass();

  private:
    // Reads the limit typed in (refused with a message when it is not a whole
    // number), asks for the colour, applies them and shows the result.
    void changeClass(const std::function<int(int limit, TColor color)>& apply);
    // Refills the list, selects row and repaints the chart.
    void changed(int row);
    void select(int row);
    void itemClicked(int row);
    void tickChanged(QListWidgetItem* item);

    AppController& ctl_;
    QListWidget* list_ = nullptr;
    QLineEdit* limit_ = nullptr;
    QColor dialogColor_ = Qt::white; // the colour dialog starts from the last clicked class
};

} // namespace gbx
