// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window: the user manual (HTML installed with the program) in the
// program's own browser, so help opens on every machine, also one without a
// web browser. Back and forward go through the pages and sections visited;
// links within the manual open here, links to the web in the system's
// browser; "Open in browser" hands the page shown to the system's browser.
#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QPushButton;
class QTextBrowser;

namespace gbx {

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the manual whose first page is the file at path.
    void showManual(const QString& path);

    // Opens an address with the system's handler; replaced by tests.
    std::function<bool(const QUrl&)> openUrl;

    QTextBrowser* browser() const { return browser_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* browserButton() const { return inBrowser_; }

  private:
    void openInBrowser();

    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* home_;
    QPushButton* inBrowser_;
};

} // namespace gbx
