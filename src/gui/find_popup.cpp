// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "find_popup.h"

#include "averages/averages_table.h"
#include "chart/chart_renderer.h"
#include "util/text.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRect>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace gbx {

namespace {
// Height of every grid row and of the header; fitToGrid computes the window's height from it.
constexpr int RowHeight = 21;
// Starting widths of the two columns; fitToGrid only ever widens them.
constexpr int MineralWidth = 50;
constexpr int AnalysisWidth = 70;
} // namespace

// Tries the four places in order twice: first requiring the frame to fit the screen and cover no
// other window, then, only when the current place covers the rows, requiring just that it fits the
// screen.
QPoint PlaceClearOf(const QRect& popup, const QRect& rows, const QRect& window, const QRect& screen,
                    const std::vector<QRect>& others) {
    auto coversOthers = [&others](const QRect& r) {
        return std::any_of(others.begin(), others.end(),
                           [&r](const QRect& o) { return r.intersects(o); });
    };
    if (!popup.intersects(rows) && !coversOthers(popup)) return popup.topLeft();
    constexpr int Gap = 4;
    const int w = popup.width(), h = popup.height();
    // The window's top held within the screen, so a place beside the window fits vertically:
    // screen rows 0..1079, h 300, window top 900 give top 780. std::max keeps the upper bound from
    // falling below the lower when the pop-up is taller than the screen.
    const int top =
        std::clamp(window.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h));
    const int left =
        std::clamp(window.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - w));
    // Right of the window, left of it, above it and below it, each Gap px away; QRect's right()
    // and bottom() are the last pixel inside, hence the +1.
    const QPoint places[] = {{window.right() + 1 + Gap, top},
                             {window.left() - Gap - w, top},
                             {left, window.top() - Gap - h},
                             {left, window.bottom() + 1 + Gap}};
    for (const QPoint& p : places)
        if (screen.contains(QRect(p, popup.size())) && !coversOthers(QRect(p, popup.size())))
            return p;
    // No place is free of everything; a pop-up that covered only other windows, not the rows,
    // stays where it is.
    if (!popup.intersects(rows)) return popup.topLeft();
    // It covers the rows: the first place on the screen wins, even if it covers other windows.
    for (const QPoint& p : places)
        if (screen.contains(QRect(p, popup.size()))) return p;
    return popup.topLeft();
}

// A tool window kept on top; CustomizeWindowHint with WindowTitleHint gives a title bar without
// the default window buttons.
FindPopup::FindPopup(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("FindPopup");
    setWindowTitle("Find");

    grid_ = new QTableWidget(this);
    grid_->setObjectName("findGrid");
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({"Mineral", "Analysis"});
    grid_->verticalHeader()->hide();
    // Rows keep exactly RowHeight, which the height computed in fitToGrid relies on.
    grid_->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid_->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid_->horizontalHeader()->setFixedHeight(RowHeight);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setColumnWidth(0, MineralWidth);
    grid_->setColumnWidth(1, AnalysisWidth);
    grid_->setShowGrid(false);
    grid_->setFrameShape(QFrame::NoFrame);
    // No scroll bars: fitToGrid makes the grid as large as its content.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A selected cell looks like any other: the choice is the drop-down's.
    QPalette p = grid_->palette();
    p.setColor(QPalette::Highlight, p.color(QPalette::Base));
    p.setColor(QPalette::HighlightedText, Qt::black);
    grid_->setPalette(p);

    // A child of the viewport, so openChoice can place it with the cell rectangles, which are in
    // viewport coordinates.
    combo_ = new QComboBox(grid_->viewport());
    combo_->setObjectName("analysisChoice");
    combo_->setMaxVisibleItems(20);
    combo_->hide();
    // The filter lets eventFilter see the drop-down lose the focus.
    combo_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);

    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Only the Analysis column opens the choice; Mineral cells cannot be selected.
        if (column == 1) openChoice(row);
    });
    connect(combo_, &QComboBox::activated, this,
            [this](int index) { choose(comboRow_, combo_->itemText(index)); });
    // Builds the empty grid and sizes the window to its header alone.
    refillGrid();
}

void FindPopup::fill(const AveragesTable& table) {
    // Only the address is kept, so table must stay alive while choose may search it, until the
    // next fill.
    table_ = &table;
    data_ = FillFindGrid(table);
    // An open drop-down belongs to the old rows, so it is hidden without writing anything back.
    combo_->hide();
    refillGrid();
}

void FindPopup::showAnalyses(const std::string& analyses) {
    // Only the texts change, so the grid keeps its rows and column widths.
    ShowRowAnalyses(data_, analyses);
    for (int r = 0; r < grid_->rowCount(); ++r)
        grid_->item(r, 1)->setText(FromCp1252(data_.Chosen[std::size_t(r)]));
}

void FindPopup::refillGrid() {
    grid_->setRowCount(int(data_.Minerals.size()));
    for (std::size_t r = 0; r < data_.Minerals.size(); ++r) {
        auto* mineral = new QTableWidgetItem(FromCp1252(data_.RowCaption(r)));
        // Enabled but not selectable, and drawn in the window colour, so mineral cells look like
        // captions.
        mineral->setFlags(Qt::ItemIsEnabled);
        mineral->setBackground(palette().window());
        grid_->setItem(int(r), 0, mineral);
        auto* analysis = new QTableWidgetItem(FromCp1252(data_.Chosen[r]));
        analysis->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(int(r), 1, analysis);
    }
    fitToGrid();
}

void FindPopup::fitToGrid() {
    // Each column at least as wide as its header's text and its cells'.
    const QFontMetrics metrics = grid_->fontMetrics();
    const QFontMetrics headerMetrics = grid_->horizontalHeader()->fontMetrics();
    // Added to each measured text for the cell's margins.
    constexpr int Padding = 12;
    int widths[] = {MineralWidth, AnalysisWidth};
    for (int c = 0; c < 2; ++c) {
        widths[c] = std::max(
            widths[c],
            headerMetrics.horizontalAdvance(grid_->horizontalHeaderItem(c)->text()) + Padding);
        for (int r = 0; r < grid_->rowCount(); ++r)
            widths[c] =
                std::max(widths[c], metrics.horizontalAdvance(grid_->item(r, c)->text()) + Padding);
        grid_->setColumnWidth(c, widths[c]);
    }
    // Any analysis the drop-down offers fits the cell it goes to.
    for (const auto& list : data_.AnalysisLists)
        for (const std::string& a : list)
            widths[1] = std::max(widths[1], metrics.horizontalAdvance(FromCp1252(a)) + Padding);
    // Set again because the offered analyses may widen column 1 beyond its current cells.
    grid_->setColumnWidth(1, widths[1]);
    const int width = widths[0] + widths[1];
    // One RowHeight per row plus one for the header, and 2 px more: 4 minerals give 21 * 5 + 2 =
    // 107 px.
    const int height = RowHeight * (grid_->rowCount() + 1) + 2;
    grid_->setFixedSize(width, height);
    // The window is fixed to the grid's size, so the user cannot resize it, and it follows each
    // refill.
    setFixedSize(width, height);
}

void FindPopup::openChoice(int row) {
    // Rows outside the grid, or a hidden pop-up, open nothing.
    if (row < 0 || row >= grid_->rowCount() || !isVisible()) return;
    comboRow_ = row;
    QStringList entries;
    for (const std::string& a : data_.AnalysisLists[std::size_t(row)])
        entries << FromCp1252(a);
    // Sorted by text, so the entries' order need not match AnalysisLists; the activated handler
    // therefore passes the text, not the index.
    entries.sort();
    combo_->clear();
    combo_->addItems(entries);
    // indexOf gives -1 when the cell's text is not among the entries, leaving no current entry.
    combo_->setCurrentIndex(int(entries.indexOf(grid_->item(row, 1)->text())));
    const QRect cell = grid_->visualItemRect(grid_->item(row, 1));
    // Laid over the analysis cell, shifted 1 px right and down, so the drop-down covers the cell's
    // text.
    combo_->setGeometry(cell.left() + 1, cell.top() + 1, cell.width() - 1, cell.height() + 1);
    combo_->show();
    combo_->setFocus();
    // Focus goes to the drop-down first, so eventFilter later sees it lose the focus when the user
    // moves elsewhere.
    combo_->showPopup();
}

void FindPopup::choose(int row, const QString& analysis) {
    if (row < 0 || std::size_t(row) >= data_.Chosen.size()) return;
    // Stored in the core's CP1252 from the UTF-8 of the Qt string; the cell shows the Qt text
    // unchanged.
    data_.Chosen[std::size_t(row)] = Utf8ToCp1252(analysis.toStdString());
    grid_->item(row, 1)->setText(analysis);
    combo_->hide();
    // Before any fill there is no table, so the choice is only shown, not searched.
    if (!table_) return;
    const int found = FindChosenRow(data_, *table_);
    // A negative result means no row has this combination, and nothing is emitted.
    if (found >= 0) emit rowFound(found);
}

void FindPopup::leaveChoice() {
    if (!combo_->isVisible()) return;
    // currentIndex is -1 when the cell's text was not offered and nothing was picked; then the
    // cell keeps its text.
    if (combo_->currentIndex() >= 0 && comboRow_ >= 0 && comboRow_ < grid_->rowCount()) {
        data_.Chosen[std::size_t(comboRow_)] = Utf8ToCp1252(combo_->currentText().toStdString());
        grid_->item(comboRow_, 1)->setText(combo_->currentText());
    }
    combo_->hide();
}

bool FindPopup::eventFilter(QObject* watched, QEvent* event) {
    // The table's window moved: the pop-up keeps its place beside it.
    if (attached_ && watched == attached_->window() && event->type() == QEvent::Move) {
        const QPoint now = attached_->window()->pos();
        // Only the distance moved since the last Move is applied, so the pop-up keeps its place
        // relative to the table's window; the position is tracked even while the pop-up is hidden.
        if (isVisible()) move(pos() + (now - tableWindowAt_));
        tableWindowAt_ = now;
    }
    // The drop-down's own list takes the focus while open: that is no leaving.
    if (watched == combo_ && event->type() == QEvent::FocusOut && !combo_->view()->isVisible())
        leaveChoice();
    return QWidget::eventFilter(watched, event);
}

void FindPopup::changeEvent(QEvent* event) {
    // Losing activation to another window leaves the choice, unless what is open is the
    // drop-down's own list.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        !combo_->view()->isVisible())
        leaveChoice();
    QWidget::changeEvent(event);
}

void FindPopup::keepClearOf(const QWidget* table) {
    // Nothing to keep clear of when there is no table or it is hidden.
    if (!table || !table->isVisible()) return;
    // The rows: the table's visible part below its header.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(table);
    // For a scroll area the viewport leaves out the header and the scroll bars; any other widget
    // counts whole.
    const QWidget* rowsWidget = area ? area->viewport() : table;
    const QRect rows(rowsWidget->mapToGlobal(QPoint(0, 0)), rowsWidget->size());
    const QScreen* screen = table->screen();
    if (!screen) return;
    // The other windows the user works in; the main window's chart lies
    // under them all and may be covered.
    std::vector<QRect> others;
    // Only visible plain windows, tools and dialogs count; this pop-up, the table's own window and
    // the parent are skipped.
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == this || w == table->window() || w == parentWidget() || !w->isVisible() ||
            (type != Qt::Window && type != Qt::Tool && type != Qt::Dialog))
            continue;
        // frameGeometry includes the title bar and borders, so PlaceClearOf compares whole frames.
        others.push_back(w->frameGeometry());
    }
    const QPoint to = PlaceClearOf(frameGeometry(), rows, table->window()->frameGeometry(),
                                   screen->availableGeometry(), others);
    // PlaceClearOf returns the current corner when the pop-up may stay; then it is not moved.
    if (to != frameGeometry().topLeft()) move(to);
}

void FindPopup::attachTo(QWidget* table) {
    attached_ = table;
    // Recorded now, so the first Move event shifts the pop-up only by the distance actually moved.
    tableWindowAt_ = table->window()->pos();
    // The filter on the table's window feeds the Move handling in eventFilter.
    table->window()->installEventFilter(this);
}

void FindPopup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!attached_) return;
    // Reset at each showing; then the pop-up moves clear of the attached table's rows and of the
    // other windows.
    tableWindowAt_ = attached_->window()->pos();
    keepClearOf(attached_);
}

} // namespace gbx
