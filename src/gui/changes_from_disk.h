// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small list "Changes from disk": what the refreshes of the watched
// folder (or F5) read again and what they kept, newest first, with the time.
// Outside changes are told here and on the status line instead of in message
// boxes, so they never stop the work; only a question the user must answer
// (equilibria shown are gone from a plot file) is still asked in a box.
#pragma once

#include <QWidget>

class QListWidget;
class QToolButton;

namespace gbx {

struct RefreshReport;

class ChangesFromDisk : public QWidget {
    Q_OBJECT
  public:
    explicit ChangesFromDisk(QWidget* parent = nullptr);

    // Adds the lines of a refresh (nothing for one that did nothing).
    void add(const RefreshReport& report);
    QListWidget* list() const { return list_; }
    // The status-line button that opens the list; hidden while it is empty.
    QToolButton* button() const { return button_; }

  private:
    QListWidget* list_ = nullptr;
    QToolButton* button_ = nullptr;
};

} // namespace gbx
