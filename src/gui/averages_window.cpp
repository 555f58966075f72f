// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages_window.h"

#include "app_controller.h"
#include "averages/side_information.h"
#include "chart/chart_renderer.h"
#include "commands/curves_view.h"
#include "find_popup.h"
#include "simple_curves_view.h"
#include "util/files.h"

#include <algorithm>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace gbx {

namespace {
// Initial widths of the columns ("Comments" takes the rest); 0 for the
// default. "File" also holds the tick box.
constexpr std::array<int, AvgTableColumns> ColumnWidths = {90, 40, 55, 0,  55, 0,
                                                           55, 55, 0,  60, 60, 0};
// Width given to each column whose entry in ColumnWidths is 0: column 3, for one, starts 50 pixels
// wide.
constexpr int DefaultWidth = 50;
} // namespace

// The table only shows data_; each rebuild fills data_ from the state's folder and then refill
// recreates the items, while the curves view beside it in the splitter follows the selected row.
AveragesWindow::AveragesWindow(AppController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ctl_(controller) {
    setObjectName("AveragesWindow");
    setWindowTitle("Averages");
    setMinimumSize(130, 125);
    resize(1100, 320);

    table_ = new QTableWidget(0, AvgTableColumns, this);
    table_->setObjectName("averagesTable");
    table_->verticalHeader()->hide();
    // A row is the font's height plus 4 pixels: with a 16-pixel font, rows are 20 pixels high.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(20);
    for (int c = 0; c < AvgTableColumns; ++c)
        table_->setColumnWidth(c, ColumnWidths[std::size_t(c)] ? ColumnWidths[std::size_t(c)]
                                                               : DefaultWidth);
    // The selection stays visible when the window loses the focus.
    QPalette p = table_->palette();
    // Copies the Active highlight colours into the Inactive group.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    table_->setPalette(p);

    auto* panel = new QWidget(this);
    panel->setObjectName("averagesPanel");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 4);
    row->addStretch();
    save_ = new QPushButton("Save TAB-file", panel);
    save_->setObjectName("saveTabButton");
    row->addWidget(save_);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("averagesSplitter");
    split->setChildrenCollapsible(true);
    split->addWidget(table_);
    curves_ = new SimpleCurvesView(ctl_, split);
    split->addWidget(curves_);
    // The table and the curves share any extra width 3 to 2: 500 spare pixels give 300 to the
    // table and 200 to the curves.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(split, 1);
    column->addWidget(panel);

    menu_ = new QMenu(this);
    menu_->setObjectName("averagesMenu");
    // Adds a menu action with an object name and runs slot when it is triggered.
    auto item = [this](const char* name, const char* caption, auto slot) {
        QAction* a = menu_->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
    };
    item("checkAboveAction", "Check all above", [this] { checkAbove(true); });
    item("uncheckAboveAction", "Uncheck all above", [this] { checkAbove(false); });
    item("checkAllAction", "Check all", [this] { checkAll(true); });
    item("uncheckAllAction", "Uncheck all", [this] { checkAll(false); });

    connect(table_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(table_->viewport()->mapToGlobal(pos)); });
    // A click on a caption sorts the rows by that column, and the same file stays selected.
    connect(header, &QHeaderView::sectionClicked, this, &AveragesWindow::sortBy);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &AveragesWindow::rowSelected);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &AveragesWindow::editComment);
    // Only the tick box of column 0 is written back to data_; refill fills the table with signals
    // blocked, so setting the ticks there writes nothing back.
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 0 || item->row() >= int(data_.Rows.size())) return;
        data_.Rows[std::size_t(item->row())].Checked = item->checkState() == Qt::Checked;
    });
    connect(save_, &QPushButton::clicked, this, &AveragesWindow::saveTabFile);
    connect(&ctl_, &AppController::averagesChanged, this, &AveragesWindow::refreshIfShown);
    connect(&ctl_, &AppController::folderChanged, this, [this] {
        // A hidden table is rebuilt when it is shown again.
        stale_ = !data_.Folder.empty();
        refreshIfShown();
    });
}

void AveragesWindow::setFindPopup(FindPopup* popup) {
    find_ = popup;
    // The popup is attached to the table, and a row it finds is selected as a click would select
    // it, which opens the file.
    find_->attachTo(table_);
    connect(find_, &FindPopup::rowFound, this, &AveragesWindow::selectRow);
}

// Nothing while the window is hidden; otherwise each row's file and tick, in the order shown.
std::optional<std::vector<std::pair<std::string, bool>>> AveragesWindow::shownRows() const {
    if (!isVisible()) return std::nullopt;
    std::vector<std::pair<std::string, bool>> rows;
    for (const AvgTableRow& r : data_.Rows)
        rows.emplace_back(r.File, r.Checked);
    return rows;
}

namespace {
// The loaded file's name when it lies in the working folder (a reference
// plot from another folder has no row).
std::string LoadedInFolder(const AppState& st) {
    if (!st.Model.PlotFiles.empty() && FolderOf(st.Model.PlotFiles.back()) == st.Model.WorkDir)
        return FileNameOf(st.Model.PlotFiles.back());
    return {};
}
} // namespace

void AveragesWindow::showTable() {
    // Fills from the state, shows the table with no row selected yet, and then selects row 0
    // below, which opens the folder's first file.
    FillAveragesTable(ctl_.state().Folder, ctl_.state().Model.WorkDir, data_);
    stale_ = false;
    refill(std::string());
    setWindowTitle(QString::fromStdString(AveragesCaption(ctl_.state().Folder.CurrentKind)));
    show();
    raise();
    if (find_) {
        find_->fill(data_);
        // Shown, it keeps clear of the table's rows and the other windows
        // (also when it was shown already).
        find_->show();
        find_->keepClearOf(table_);
    }
    // Like any selection this opens the file: the first of the folder (when
    // it is on the chart alone already it stays as shown, zoom and all).
    if (!data_.Rows.empty()) selectRow(0);
}

void AveragesWindow::refreshIfShown() {
    if (isVisible()) rebuild();
}

// Unlike showTable, this neither shows the window nor opens a file: it refills and keeps the
// loaded file's row selected.
void AveragesWindow::rebuild() {
    const AppState& st = ctl_.state();
    FillAveragesTable(st.Folder, st.Model.WorkDir, data_);
    stale_ = false;
    // The loaded file's row stays selected (a reference plot from another
    // folder has none).
    refill(LoadedInFolder(st));
    setWindowTitle(QString::fromStdString(AveragesCaption(st.Folder.CurrentKind)));
    if (find_) {
        find_->fill(data_);
        const int r = selectedRow();
        // The popup shows the analyses of the selected row; with none selected it keeps what it
        // showed.
        if (r >= 0) find_->showAnalyses(data_.Rows[std::size_t(r)].Text(ColAnalyses));
    }
}

// stale_ is set by folderChanged while the window is hidden.
void AveragesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again (by a desktop, say) after the folder changed while hidden.
    if (stale_) rebuild();
}

void AveragesWindow::refill(const std::string& selectedFile) {
    // With signals blocked, neither the ticks nor the selection set here reach itemChanged or
    // rowSelected, so no file opens; showCurvesOf at the end updates the curves directly.
    const QSignalBlocker block(table_);
    table_->clearContents();
    table_->setRowCount(int(data_.Rows.size()));
    for (int c = 0; c < AvgTableColumns; ++c)
        table_->setHorizontalHeaderItem(
            c, new QTableWidgetItem(FromCp1252(data_.Captions[std::size_t(c)])));
    // The sort mark widens a caption: a narrow column grows to show it whole.
    QHeaderView* header = table_->horizontalHeader();
    const int sorted = data_.SortedColumn;
    // Neither column 0 nor the stretched last column is resized; a sorted column may grow but
    // never shrinks, since it takes the larger of its width and its hint.
    if (sorted > 0 && sorted < AvgTableColumns - 1)
        header->resizeSection(
            sorted, std::max(header->sectionSize(sorted), header->sectionSizeHint(sorted)));
    int selected = -1;
    for (std::size_t r = 0; r < data_.Rows.size(); ++r) {
        const AvgTableRow& row = data_.Rows[r];
        for (int c = 0; c < AvgTableColumns; ++c) {
            auto* item = new QTableWidgetItem(FromCp1252(row.Text(c)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Column 0 carries the tick box; the columns before ColAnalyses are right-aligned, and
            // the rest keep the default alignment.
            if (c == 0) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
            } else if (c < ColAnalyses) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table_->setItem(int(r), c, item);
        }
        // When several rows hold the same file, the last of them is selected.
        if (!selectedFile.empty() && row.File == selectedFile) selected = int(r);
    }
    if (selected >= 0) {
        table_->selectRow(selected);
        table_->scrollToItem(table_->item(selected, 0));
    }
    showCurvesOf(selected);
}

void AveragesWindow::showCurvesOf(int row) {
    // The row's place in the folder's plot-file list, or -1 for a row out of range: -1 gives -1.
    const int index = row >= 0 && row < int(data_.Rows.size())
                          ? FindInPlotFileList(ctl_.state().Folder.PlotFileList,
                                               data_.Rows[std::size_t(row)].File)
                          : -1;
    curves_->showFile(index);
}

int AveragesWindow::selectedRow() const {
    // With single selection there is at most one selected row; -1 when there is none.
    const auto rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void AveragesWindow::selectRow(int row) {
    // The unblocked clearSelection reaches rowSelected, which finds no selected row and returns.
    if (row < 0 || row >= table_->rowCount()) {
        table_->clearSelection();
        return;
    }
    {
        // One selection, one action: the signal of the change is not needed.
        const QSignalBlocker block(table_);
        table_->clearSelection();
        table_->selectRow(row);
        // The current cell moves too, so the arrow keys go on from this row.
        table_->setCurrentCell(row, 0);
    }
    table_->scrollToItem(table_->item(row, 0));
    // The signals were blocked above, so rowSelected runs once, here.
    rowSelected();
}

void AveragesWindow::rowSelected() {
    const int r = selectedRow();
    // A table row beyond data_ is ignored.
    if (r < 0 || r >= int(data_.Rows.size())) return;
    const AvgTableRow& row = data_.Rows[std::size_t(r)];
    if (find_) find_->showAnalyses(row.Text(ColAnalyses));
    const int index = FindInPlotFileList(ctl_.state().Folder.PlotFileList, row.File);
    // A file already alone on the chart is not read again: its zoom stays.
    if (index >= 0 && !FileAloneOnChart(ctl_.state(), index)) emit fileChosen(index);
    // After the file is on the chart, so that its hidden equilibria are listed.
    curves_->showFile(index);
}

void AveragesWindow::sortBy(int column) {
    const int r = selectedRow();
    // The file is taken before sorting moves the rows; refill then selects it at its new place.
    const std::string file = r >= 0 ? data_.Rows[std::size_t(r)].File : std::string();
    SortAveragesTable(data_, column);
    refill(file);
}

void AveragesWindow::editComment() {
    const int r = selectedRow();
    // When EditRowComment returns false, nothing changed and nothing is told.
    if (!EditRowComment(ctl_.state().Folder, ctl_.state().Model.WorkDir, data_, r, ctl_.ui()))
        return;
    // sync tells every window about the new comment; the cell is then set from data_ with signals
    // blocked, so itemChanged is not raised.
    ctl_.sync();
    const QSignalBlocker block(table_);
    table_->item(r, ColComments)->setText(FromCp1252(data_.Rows[std::size_t(r)].Text(ColComments)));
}

void AveragesWindow::saveTabFile() {
    SaveAveragesTab(ctl_.state().Folder, ctl_.state().Model.WorkDir, data_, ctl_.ui());
}

void AveragesWindow::checkAbove(bool checked) {
    const int r = selectedRow();
    if (r < 0) return;
    // Ticks or unticks rows 0 to r, the selected row included, and keeps that row selected.
    CheckRowsUpTo(data_, r, checked);
    refill(data_.Rows[std::size_t(r)].File);
}

// Ticks exactly the rows whose file is in files and unticks every other row; a file listed twice
// changes nothing.
void AveragesWindow::setTicked(const std::vector<std::string>& files) {
    const int r = selectedRow();
    for (AvgTableRow& row : data_.Rows)
        row.Checked = std::find(files.begin(), files.end(), row.File) != files.end();
    refill(r >= 0 ? data_.Rows[std::size_t(r)].File : std::string());
}

void AveragesWindow::checkAll(bool checked) {
    const int r = selectedRow();
    // Passing the last row's index covers every row; an empty table passes -1.
    CheckRowsUpTo(data_, int(data_.Rows.size()) - 1, checked);
    refill(r >= 0 ? data_.Rows[std::size_t(r)].File : std::string());
}

void AveragesWindow::closeEvent(QCloseEvent* event) {
    // The find popup goes with the table; showTable shows it again.
    if (find_) find_->hide();
    QWidget::closeEvent(event);
}

} // namespace gbx
