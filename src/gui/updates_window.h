// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Updates window: the schedule of the automatic check ("Auto checking",
// Daily / Weekly / Monthly), "Check now", the download links of the last
// check and its result with the release notes. It shows what an
// UpdateChecker found; the check itself runs in the background.
#pragma once

#include "about/update_checker.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QUrl;

namespace gbx {

class AppController;

class UpdatesWindow : public QWidget {
    Q_OBJECT
  public:
    UpdatesWindow(AppController& controller, UpdateChecker& checker, QWidget* parent = nullptr);

    // Opens an address with the system's handler; replaced by tests.
    std::function<bool(const QUrl&)> openUrl;
    // The present moment in days; replaced by tests.
    std::function<double()> now;

    // One check; its outcome is shown when the answer comes.
    void checkForUpdates(CheckMode mode);
    // A check in automatic mode when the schedule makes one due.
    void autoCheckForUpdates();

    QCheckBox* autoCheckBox() const { return auto_; }
    QComboBox* periodBox() const { return period_; }
    QPushButton* checkNowButton() const { return checkNow_; }
    QListWidget* linksList() const { return links_; }
    QPlainTextEdit* memo() const { return memo_; }

  signals:
    // A check has ended and its outcome is shown.
    void checkFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showOutcome(const UpdateOutcome& outcome);
    void showUnlessVisible();
    void openLink(int row);

    AppController& ctl_;
    UpdateChecker& checker_;
    QCheckBox* auto_ = nullptr;
    QComboBox* period_ = nullptr;
    QPushButton* checkNow_ = nullptr;
    QListWidget* links_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    std::vector<DownloadLink> linkData_;
    bool centred_ = false;
};

} // namespace gbx
