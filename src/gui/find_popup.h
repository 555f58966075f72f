// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Find pop-up beside the table of averages: one row per mineral of the
// analyses the plot files were computed from, with the number of analyses of
// that mineral in the folder and the analysis of the selected table row.
// Clicking an analysis offers the folder's analyses of that mineral; choosing
// one finds the table row of exactly the chosen combination (rowFound).
//
// The rows are core data (compositions/find_grid.h); this is their view.
#pragma once

#include "compositions/find_grid.h"

#include <QPoint>
#include <QWidget>

#include <vector>

class QComboBox;
class QRect;
class QTableWidget;

namespace gbx {

struct AveragesTable;

// Where a pop-up of frame popup goes so that it leaves the rows of a table
// and the other windows (others) free: where it is when it covers none of
// them; else beside the window that holds the rows (frame window), on its
// right or else on its left, at the window's top, within screen, else above
// or below it: the first of these places that covers nothing, else the first
// that leaves at least the rows free; else where it is.
QPoint PlaceClearOf(const QRect& popup, const QRect& rows, const QRect& window, const QRect& screen,
                    const std::vector<QRect>& others = {});

class FindPopup : public QWidget {
    Q_OBJECT
  public:
    explicit FindPopup(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QComboBox* combo() const { return combo_; }
    const FindGrid& data() const { return data_; }

    // The mineral rows of a table just filled; table is searched until the next fill.
    void fill(const AveragesTable& table);
    // A table row was selected: its analyses in the "Analysis" column.
    void showAnalyses(const std::string& analyses);
    // Opens the choice of analyses over row's cell (row 0 is the first mineral).
    void openChoice(int row);
    // Chooses an analysis for row as the drop-down does, then searches.
    void choose(int row, const QString& analysis);
    // Moves out of the way of table's rows and of the other visible windows
    // but the main one (PlaceClearOf on table's screen).
    void keepClearOf(const QWidget* table);
    // The table the pop-up stands beside: each time the pop-up is shown it
    // keeps clear of it, and it moves along when the table's window moves.
    void attachTo(QWidget* table);

  signals:
    // The table row of the chosen combination (an index into the table's rows).
    void rowFound(int tableRow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void refillGrid();
    void fitToGrid();
    // The drop-down is left: a chosen entry stays in the cell; no search.
    void leaveChoice();

    FindGrid data_;
    const AveragesTable* table_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* combo_ = nullptr;
    int comboRow_ = -1;
    QWidget* attached_ = nullptr;
    QPoint tableWindowAt_; // where the table's window was last
};

} // namespace gbx
