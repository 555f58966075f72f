// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "avg_colors_window.h"

#include "app_controller.h"
#include "averages/dt_classes.h"
#include "chart/chart_renderer.h"
#include "qt_ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace gbx {

namespace {

// The height that sizeHint gives every item; the width stays the style's own.
constexpr int ItemHeight = 16;
// The item data role that holds the class's QColor; refill sets it and initStyleOption reads it
// back.
constexpr int ClassColorRole = Qt::UserRole + 1;

// Items bold, 16 pixels high, written in their class's colour; a selected item
// keeps that colour on a pale highlight so that it stays readable.
class ClassItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // All items share this fixed height, which fits the list's setUniformItemSizes(true).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor color = index.data(ClassColorRole).value<QColor>();
        option->font.setBold(true);
        // Text and HighlightedText get the same class colour, so selecting an item changes only
        // its background, which is set to a pale grey-blue.
        option->palette.setColor(QPalette::Text, color);
        option->palette.setColor(QPalette::HighlightedText, color);
        option->palette.setColor(QPalette::Highlight, QColor(0xD8, 0xD8, 0xE8));
    }
};

} // namespace

AvgColorsWindow::AvgColorsWindow(AppController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctl_(controller) {
    setObjectName("AvgColorsWindow");
    setWindowTitle("Avg colors");
    // The default asks with AskColor, with this window as parent; changeClass reaches the dialog
    // only through this member.
    chooseColor = [this](const QColor& current) { return AskColor(current, this); };

    list_ = new QListWidget(this);
    list_->setObjectName("classList");
    // The delegate has list_ as parent and is deleted with it.
    list_->setItemDelegate(new ClassItemDelegate(list_));
    list_->setUniformItemSizes(true);

    auto* panel = new QVBoxLayout;
    panel->addWidget(new QLabel("dT(max)", this));
    limit_ = new QLineEdit(this);
    limit_->setObjectName("limitEdit");
    panel->addWidget(limit_);
    // Makes a named button, connects its click to slot and adds it to panel; it captures panel by
    // reference, so it is only used inside the constructor.
    auto button = [&](const char* name, const QString& caption, void (AvgColorsWindow::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        panel->addWidget(b);
    };
    button("addButton", "Add", &AvgColorsWindow::addClass);
    button("editButton", "Edit", &AvgColorsWindow::editClass);
    button("deleteButton", "Delete", &AvgColorsWindow::deleteClass);
    panel->addStretch();

    // Passing this installs the row as the window's layout; the list gets stretch 1 and takes the
    // width the button column leaves.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(list_, 1);
    row->addLayout(panel);
    resize(260, 200);

    // refill blocks both signals, so they fire only for the user's own choice of a row or click on
    // a tick.
    connect(list_, &QListWidget::currentRowChanged, this, &AvgColorsWindow::itemClicked);
    connect(list_, &QListWidget::itemChanged, this, &AvgColorsWindow::tickChanged);
    // Undo, redo, an opened session or a load put classes and ticks back; the
    // user's own edits here have already shown themselves (a list rebuilt
    // inside its own item's signal would lose that item).
    connect(&ctl_, &AppController::changed, this, [this](const ChangeSet& c, ChangeOrigin origin) {
        // A change of the plots always refills; a change of the overlays refills only when it did
        // not come from the user.
        if (c.Has(ChangePlots) || (c.Has(ChangeOverlays) && origin != ChangeOrigin::User)) refill();
    });

    // As at start-up: every class ticked, the greys computed, the first class chosen.
    TickAllClasses(ctl_.state().Overlay, ctl_.state().Config);
    refill();
    // Fills the dT(max) field and the dialog colour from the first class; with no classes select
    // does nothing.
    select(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AvgColorsWindow::refill() {
    const AppState& st = ctl_.state();
    // Clearing and adding items would otherwise emit itemChanged, so tickChanged would write ticks
    // back, and currentRowChanged; the blocker lasts until the function returns, so the final
    // setCurrentRow stays silent too.
    const QSignalBlocker block(list_);
    // Taken before clear, which empties the list; -1 when no row was current.
    const int current = list_->currentRow();
    list_->clear();
    const Settings& s = st.Config;
    for (std::size_t i = 0; i < s.DTRangeLimits.size(); ++i) {
        // A class without a colour entry is shown with TColor 0, which ToQColor makes black.
        const TColor color = i < s.DTRangeColors.size() ? s.DTRangeColors[i].Color : 0;
        auto* item =
            new QListWidgetItem(QString::fromStdString(ClassItemText(s.DTRangeLimits[i], color)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ClassTicked(st.Overlay, int(i)) ? Qt::Checked : Qt::Unchecked);
        item->setData(ClassColorRole, ToQColor(color));
        list_->addItem(item);
    }
    // Keeps the current row and clamps it when the list got shorter, for example row 4 of five
    // items after a delete becomes row 3; -1 and an empty list give no current row.
    list_->setCurrentRow(std::min(current, list_->count() - 1));
}

void AvgColorsWindow::select(int row) {
    if (row < 0 || row >= list_->count()) return;
    list_->setCurrentRow(row);
    // setCurrentRow emits currentRowChanged only when the row changes, so itemClicked is called
    // here as well; when the row did change it runs twice, with the same result.
    itemClicked(row); // also when the row was current already
}

void AvgColorsWindow::itemClicked(int row) {
    const Settings& s = ctl_.state().Config;
    // Also rejects -1, which currentRowChanged sends when no row is current.
    if (row < 0 || std::size_t(row) >= s.DTRangeLimits.size()) return;
    limit_->setText(QString::number(s.DTRangeLimits[std::size_t(row)]));
    // Without a colour entry the dialog keeps starting from the previous colour.
    if (std::size_t(row) < s.DTRangeColors.size())
        dialogColor_ = ToQColor(s.DTRangeColors[std::size_t(row)].Color);
}

void AvgColorsWindow::tickChanged(QListWidgetItem* item) {
    auto& ticks = ctl_.state().Overlay.ClassChecked;
    const int row = list_->row(item);
    if (row < 0) return;
    // A tick list shorter than the list is padded with true, so classes without an entry count as
    // ticked.
    if (ticks.size() < std::size_t(list_->count())) ticks.resize(std::size_t(list_->count()), true);
    ticks[std::size_t(row)] = item->checkState() == Qt::Checked;
    // The tick is written straight into the controller's state; sync then makes the chart follow.
    ctl_.sync();
}

void AvgColorsWindow::changeClass(const std::function<int(int, TColor)>& apply) {
    // The limit is checked before the colour dialog opens, so a bad value never opens it.
    const auto limit = ParseClassLimit(limit_->text().toStdString());
    if (!limit) {
        ctl_.ui().message("Error: integer dT value expected!");
        return;
    }
    const auto color = chooseColor(dialogColor_);
    // On Cancel neither the class nor dialogColor_ changes.
    if (!color) return;
    dialogColor_ = *color;
    // apply returns the row to select after the change.
    changed(apply(*limit, ToTColor(*color)));
}

void AvgColorsWindow::changed(int row) {
    refill();
    select(row);
    ctl_.sync();
}

void AvgColorsWindow::addClass() {
    changeClass([this](int limit, TColor color) {
        return AddDTClass(ctl_.state().Config, ctl_.state().Overlay, limit, color);
    });
}

void AvgColorsWindow::editClass() {
    const int current = list_->currentRow();
    // Edit and Delete do nothing without a current row.
    if (current < 0) return;
    changeClass([this, current](int limit, TColor color) {
        return EditDTClass(ctl_.state().Config, ctl_.state().Overlay, current, limit, color);
    });
}

void AvgColorsWindow::deleteClass() {
    const int current = list_->currentRow();
    if (current < 0) return;
    // No colour dialog here; the command returns the row that is selected afterwards.
    changed(DeleteDTClass(ctl_.state().Config, ctl_.state().Overlay, current));
}

} // namespace gbx
