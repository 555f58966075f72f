// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About window: the program's picture, "GBX Viewer v." and the version,
// the credit lines and the e-mail address of the build, the licence line and
// the "Updates" button. Enter or Esc closes it; E acts as a click on the address.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace gbx {

// The licence of the program, below the About window's credits and address.
inline constexpr const char* AboutLicenceLine =
    "Free software under the GNU General Public License,\n"
    "version 3 or later (GPL-3.0-or-later), with no warranty.";

class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Opens an address with the system's handler; replaced by tests.
    std::function<bool(const QUrl&)> openUrl;

    QLabel* titleLabel() const { return title_; }
    QLabel* addressLabel() const { return address_; }
    QPushButton* updatesButton() const { return updates_; }

    // Opens a new message to the address in the user's mail program.
    void mailToAuthor();
    // Puts the address on the clipboard.
    void copyAddress();

  signals:
    // "Updates" was pressed: the window has closed, a manual check is wanted.
    void updatesRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* title_ = nullptr;
    QLabel* address_ = nullptr;
    QPushButton* updates_ = nullptr;
};

} // namespace gbx
