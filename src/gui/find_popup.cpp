#include "find_popup.h"

#include "averages/averages_table.h"
#include "chart/chart_renderer.h"
#include "util/text.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QRect>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace gbx {

namespace {
constexpr int RowHeight = 21;
constexpr int MineralWidth = 50;
constexpr int AnalysisWidth = 70;
} // namespace

QPoint PlaceClearOf(const QRect& popup, const QRect& rows, const QRect& window,
                    const QRect& screen) {
    if (!popup.intersects(rows)) return popup.topLeft();
    constexpr int Gap = 4;
    const int w = popup.width(), h = popup.height();
    const int top =
        std::clamp(window.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h));
    const int left =
        std::clamp(window.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - w));
    const QPoint places[] = {{window.right() + 1 + Gap, top},
                             {window.left() - Gap - w, top},
                             {left, window.top() - Gap - h},
                             {left, window.bottom() + 1 + Gap}};
    for (const QPoint& p : places)
        if (screen.contains(QRect(p, popup.size()))) return p;
    return popup.topLeft();
}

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
    grid_->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid_->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid_->horizontalHeader()->setFixedHeight(RowHeight);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setColumnWidth(0, MineralWidth);
    grid_->setColumnWidth(1, AnalysisWidth);
    grid_->setShowGrid(false);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A selected cell looks like any other: the choice is the drop-down's.
    QPalette p = grid_->palette();
    p.setColor(QPalette::Highlight, p.color(QPalette::Base));
    p.setColor(QPalette::HighlightedText, Qt::black);
    grid_->setPalette(p);

    combo_ = new QComboBox(grid_->viewport());
    combo_->setObjectName("analysisChoice");
    combo_->setMaxVisibleItems(20);
    combo_->hide();
    combo_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);

    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 1) openChoice(row);
    });
    connect(combo_, &QComboBox::activated, this,
            [this](int index) { choose(comboRow_, combo_->itemText(index)); });
    refillGrid();
}

void FindPopup::fill(const AveragesTable& table) {
    table_ = &table;
    data_ = FillFindGrid(table);
    combo_->hide();
    refillGrid();
}

void FindPopup::showAnalyses(const std::string& analyses) {
    ShowRowAnalyses(data_, analyses);
    for (int r = 0; r < grid_->rowCount(); ++r)
        grid_->item(r, 1)->setText(FromCp1252(data_.Chosen[std::size_t(r)]));
}

void FindPopup::refillGrid() {
    grid_->setRowCount(int(data_.Minerals.size()));
    for (std::size_t r = 0; r < data_.Minerals.size(); ++r) {
        auto* mineral = new QTableWidgetItem(FromCp1252(data_.RowCaption(r)));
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
    const int width = MineralWidth + AnalysisWidth;
    const int height = RowHeight * (grid_->rowCount() + 1) + 2;
    grid_->setFixedSize(width, height);
    setFixedSize(width, height);
}

void FindPopup::openChoice(int row) {
    if (row < 0 || row >= grid_->rowCount() || !isVisible()) return;
    comboRow_ = row;
    QStringList entries;
    for (const std::string& a : data_.AnalysisLists[std::size_t(row)])
        entries << FromCp1252(a);
    entries.sort();
    combo_->clear();
    combo_->addItems(entries);
    combo_->setCurrentIndex(int(entries.indexOf(grid_->item(row, 1)->text())));
    const QRect cell = grid_->visualItemRect(grid_->item(row, 1));
    combo_->setGeometry(cell.left() + 1, cell.top() + 1, cell.width() - 1, cell.height() + 1);
    combo_->show();
    combo_->setFocus();
    combo_->showPopup();
}

void FindPopup::choose(int row, const QString& analysis) {
    if (row < 0 || std::size_t(row) >= data_.Chosen.size()) return;
    data_.Chosen[std::size_t(row)] = Utf8ToCp1252(analysis.toStdString());
    grid_->item(row, 1)->setText(analysis);
    combo_->hide();
    if (!table_) return;
    const int found = FindChosenRow(data_, *table_);
    if (found >= 0) emit rowFound(found);
}

void FindPopup::leaveChoice() {
    if (!combo_->isVisible()) return;
    if (combo_->currentIndex() >= 0 && comboRow_ >= 0 && comboRow_ < grid_->rowCount()) {
        data_.Chosen[std::size_t(comboRow_)] = Utf8ToCp1252(combo_->currentText().toStdString());
        grid_->item(comboRow_, 1)->setText(combo_->currentText());
    }
    combo_->hide();
}

bool FindPopup::eventFilter(QObject* watched, QEvent* event) {
    // The drop-down's own list takes the focus while open: that is no leaving.
    if (watched == combo_ && event->type() == QEvent::FocusOut && !combo_->view()->isVisible())
        leaveChoice();
    return QWidget::eventFilter(watched, event);
}

void FindPopup::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        !combo_->view()->isVisible())
        leaveChoice();
    QWidget::changeEvent(event);
}

void FindPopup::keepClearOf(const QWidget* table) {
    if (!table || !table->isVisible()) return;
    // The rows: the table's visible part below its header.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(table);
    const QWidget* rowsWidget = area ? area->viewport() : table;
    const QRect rows(rowsWidget->mapToGlobal(QPoint(0, 0)), rowsWidget->size());
    const QScreen* screen = table->screen();
    if (!screen) return;
    const QPoint to = PlaceClearOf(frameGeometry(), rows, table->window()->frameGeometry(),
                                   screen->availableGeometry());
    if (to != frameGeometry().topLeft()) move(to);
}

} // namespace gbx
