// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "changes_from_disk.h"

#include "commands/folder_refresh.h"

#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace gbx {

namespace {
// Older lines go once the list is this long.
constexpr int MaxLines = 200;
} // namespace

ChangesFromDisk::ChangesFromDisk(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("ChangesFromDisk");
    setWindowTitle("Changes from disk");
    resize(420, 220);
    list_ = new QListWidget(this);
    list_->setObjectName("changesList");
    auto* clear = new QPushButton("Clear", this);
    clear->setObjectName("clearChangesButton");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(list_, 1);
    column->addWidget(clear, 0, Qt::AlignRight);

    // The button has the parent window as parent, not this tool window, so it can sit on the
    // status line; it stays hidden until add adds lines.
    button_ = new QToolButton(parent);
    button_->setObjectName("changesFromDiskButton");
    button_->setText("Changes from disk");
    button_->setToolTip("What was read again from the working folder");
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    // raise brings the list to the front when it is already open.
    connect(button_, &QToolButton::clicked, this, [this] {
        show();
        raise();
    });
    // Clear empties the list and hides both the button and the window.
    connect(clear, &QPushButton::clicked, this, [this] {
        list_->clear();
        button_->hide();
        hide();
    });
}

void ChangesFromDisk::add(const RefreshReport& report) {
    // One time stamp for all lines of this report.
    const QString time = QTime::currentTime().toString("HH:mm:ss");
    QStringList lines;
    for (const std::string& item : report.Refreshed)
        lines << time + "  read again: " + QString::fromStdString(item);
    for (const std::string& item : report.Kept)
        lines << time + "  kept: " + QString::fromStdString(item);
    // Inserting each line at row 0 from last to first keeps the report's order (read again first,
    // then kept) above the older lines.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        list_->insertItem(0, *it);
    // The oldest lines at the bottom go first; takeItem hands the item over, so it is deleted
    // here.
    while (list_->count() > MaxLines)
        delete list_->takeItem(list_->count() - 1);
    // A report with no lines leaves the button as it was.
    if (!lines.isEmpty()) button_->show();
}

} // namespace gbx
