// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Equilibria window: one checkable item per chart series (the equilibria
// of the loaded plots), the components list that filters them by phase, the
// buttons that show, hide or invert all of them or their node symbols, and the
// pop-up menu of style commands for the selected equilibrium.
//
// The window is a view of AppState::EquilibriaView: it refills itself on
// chartChanged() and refreshes its checks on equilibriumStyled(). Every handler
// calls one core command from equilibria/equilibria_commands.h and then tells
// the controller; it keeps no state of its own.
#pragma once

#include "model/plot_model.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;

namespace gbx {

class AppController;
struct AppState;

// How an equilibrium item is drawn: bold in magenta when its equilibrium is
// selected (light magenta on the list's selected row); otherwise the list's own
// font and colours (colour invalid).
struct ItemLook {
    bool Bold = false;
    QColor Color;
};
ItemLook EquilibriumItemLook(const AppState& state, int row, bool isCurrentRow);

class EquilibriaWindow : public QWidget {
    Q_OBJECT
  public:
    explicit EquilibriaWindow(AppController& controller, QWidget* parent = nullptr);

    QListWidget* equilibriaList() const { return equilibria_; }
    QListWidget* componentsList() const { return components_; }
    QLabel* componentsCount() const { return componentsCount_; }
    QMenu* popupMenu() const { return menu_; }

    // Chooses a colour, preset with the current one; nothing on Cancel.
    // Replaced by tests.
    std::function<std::optional<QColor>(const QColor& current)> chooseColor;
    // Chooses the file to save a plot file as, starting in folder with name
    // proposed; asks before an existing file is replaced; nothing on Cancel.
    // Replaced by tests.
    std::function<std::optional<QString>(const QString& folder, const QString& name)>
        chooseSaveFile;
    // The entry selected in the Plot-files window's list (-1 for none); set by
    // the program's start-up.
    std::function<int()> selectedPlotFile = [] { return -1; };

  signals:
    // "Save GBX file as..." wrote a file and opened it afresh: every view of
    // the working folder has to follow.
    void plotFileReopened();

  public slots:
    // Both lists, the caption and the counter from the state (after a chart build).
    void refill();
    // The check marks from the state and a repaint of the items.
    void refreshChecks();

    void showAll();
    void hideAll();
    void invert();
    void showNodes();
    void hideNodes();
    void isolate(int component);

    // Commands of the pop-up menu on the selected item.
    void toggleSelected();
    void changeColor();
    void changeWidth(int width);
    void changeSymbol(int code);
    // "Save to a text file": "This plot" and "All plots".
    void saveThisPlotList();
    void saveAllPlotsList();
    // "Save GBX file as...".
    void savePlotFileAs();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    void equilibriumChanged(QListWidgetItem* item);
    void componentChanged(QListWidgetItem* item);
    bool equilibriaKey(int key, bool keypad);
    bool componentsKey(int key);
    // Refresh after a command that changed series (-1: several).
    void changed(int series);

    AppController& ctl_;
    QListWidget* equilibria_ = nullptr;
    QListWidget* components_ = nullptr;
    QLabel* componentsCount_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* selectAction_ = nullptr;
    QAction* colorAction_ = nullptr;
    QMenu* widthMenu_ = nullptr;
};

} // namespace gbx
