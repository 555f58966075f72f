// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Averages window: the table of averages of the working folder (one kind
// of average of intersections beside the simple average, analyses and comment
// of every plot file), sortable by any column, with tick marks (the files of a
// batch run), comment editing, "Save TAB-file", and the Find pop-up beside it.
// Selecting a row opens its plot file on the chart; the Curves view beside
// the table (simple_curves_view.h) shows that file's curves.
//
// The table is core data (averages/averages_table.h); this window shows it and
// passes the user's actions to the core. refreshIfShown() is the one entry
// point for whatever changed the averages (simple averages, a run of the
// package, the units of the averages): it rebuilds the table while it is shown.
// The table always belongs to the working folder: when the folder (or its
// plot-file list) changes it is rebuilt, and a table shown again after such a
// change is rebuilt first. Only the menu's choice of a kind opens a file (the
// first row's); every other rebuild keeps the row of the loaded file selected
// and opens nothing.
#pragma once

#include "averages/averages_table.h"

#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QMenu;
class QPushButton;
class QTableWidget;

namespace gbx {

class AppController;
class FindPopup;
class SimpleCurvesView;

class AveragesWindow : public QWidget {
    Q_OBJECT
  public:
    AveragesWindow(AppController& controller, QWidget* parent = nullptr);

    void setFindPopup(FindPopup* popup);
    QTableWidget* table() const { return table_; }
    QMenu* popupMenu() const { return menu_; }
    // The Curves view beside the table: the selected file's curves.
    SimpleCurvesView* curvesView() const { return curves_; }
    const AveragesTable& data() const { return data_; }

    // While the window is shown: its rows in the order shown, each its file
    // name and whether it is ticked.
    std::optional<std::vector<std::pair<std::string, bool>>> shownRows() const;

  public slots:
    // Rebuilds the table for the current kind, selects the first row (which
    // opens its file) and shows the window with the Find pop-up.
    void showTable();
    // Rebuilds the shown table for the current folder and kind without opening
    // a file; nothing while the window is hidden.
    void refreshIfShown();
    void sortBy(int column);
    void editComment();
    void saveTabFile();
    // Ticks or unticks rows 0 .. the selected row (nothing without one), or all rows.
    void checkAbove(bool checked);
    void checkAll(bool checked);
    // Selects a row as the user would (opening its file); -1 clears the selection.
    void selectRow(int row);
    // Ticks exactly the rows of these files (a session's ticks).
    void setTicked(const std::vector<std::string>& files);

  signals:
    // A row was selected: its file (an entry of the plot-file list) should be opened.
    void fileChosen(int listIndex);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The table of the working folder, the loaded file's row selected; no
    // file is opened.
    void rebuild();
    // The widget from data_; the row of file keeps the selection, silently.
    void refill(const std::string& selectedFile);
    void rowSelected();
    // The Curves view for the file of row (-1: none).
    void showCurvesOf(int row);
    int selectedRow() const;

    AppController& ctl_;
    AveragesTable data_;
    QTableWidget* table_ = nullptr;
    QPushButton* save_ = nullptr;
    QMenu* menu_ = nullptr;
    FindPopup* find_ = nullptr;
    SimpleCurvesView* curves_ = nullptr;
    bool stale_ = false; // the folder changed while the window was hidden
};

} // namespace gbx
