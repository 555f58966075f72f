// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace gbx {

// The constructor sets openUrl to the system's handler before any link or button can call it;
// tests may replace it afterwards. Back and Forward start disabled and then follow the browser's
// backwardAvailable and forwardAvailable signals, so each is enabled only while there is a page to
// go to.
HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName("helpWindow");
    setWindowTitle("GBX_View - Help");
    setModal(false);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("helpBrowser");
    // Pages and sections of the manual open here; addresses elsewhere go to
    // the system's browser.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A relative or local-file link is resolved against the page shown, so another page or a
        // section of the manual opens here and enters the history. Any other address goes to
        // openUrl, and a false result brings an error message.
        if (url.isRelative() || url.isLocalFile())
            browser_->setSource(browser_->source().resolved(url));
        else if (!openUrl(url))
            QMessageBox::critical(this, windowTitle(),
                                  "Error: no program could be started to open " + url.toString() +
                                      ".");
    });
    back_ = new QPushButton("< &Back", this);
    back_->setObjectName("helpBack");
    forward_ = new QPushButton("&Forward >", this);
    forward_->setObjectName("helpForward");
    home_ = new QPushButton("&Contents", this);
    home_->setObjectName("helpHome");
    inBrowser_ = new QPushButton("Open in &browser", this);
    inBrowser_->setObjectName("helpInBrowser");
    // In a QDialog a push button is auto-default, so Enter would press the one with focus. None of
    // these four buttons takes Enter.
    inBrowser_->setAutoDefault(false);
    for (QPushButton* b : {back_, forward_, home_})
        b->setAutoDefault(false);
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(inBrowser_, &QPushButton::clicked, this, &HelpWindow::openInBrowser);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home_);
    buttons->addStretch(1);
    buttons->addWidget(inBrowser_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    resize(760, 640);
}

// The history is cleared and the page loaded only when a different first page is asked for. Asking
// again for the same path keeps the page and section the user reached and the way back to them.
// Show, raise and activateWindow bring a window that is already open, and not modal, to the front.
void HelpWindow::showManual(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (browser_->source() != url) {
        browser_->clearHistory();
        browser_->setSource(url);
    }
    show();
    raise();
    activateWindow();
}

// Hands the page shown to openUrl, which may be a page reached by links rather than the first one.
// A failure leaves this window as it is and names the page by its local file path.
void HelpWindow::openInBrowser() {
    const QUrl url = browser_->source();
    if (!openUrl(url))
        QMessageBox::critical(this, windowTitle(),
                              "Error: no web browser could be started for " + url.toLocalFile() +
                                  "; the manual stays open here.");
}

} // namespace gbx
