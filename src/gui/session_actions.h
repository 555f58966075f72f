// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File › Open session…, Save session… and the recent sessions: the session
// file's plot files and view put into the windows, and the windows' present
// state written to one. The reading, writing and restoring are the core's;
// this adds what only the windows know (which of them are open, the table's
// sort) and the dialogs.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;

namespace gbx {

class AppController;
class MainWindow;
class UndoRecorder;

class SessionActions : public QObject {
    Q_OBJECT
  public:
    SessionActions(AppController& controller, MainWindow& main, UndoRecorder& undo);

    // Adds Open session…, Save session… and the Recent sessions menu to menu.
    void addActions(QMenu* menu);
    QMenu* recentMenu() const { return recent_; }

    // Chooses the session file to open (save false) or to write (save true);
    // replaced by tests. Gets the proposed folder or file; nothing on Cancel.
    std::function<std::optional<QString>(bool save, const QString& proposal)> chooseFile;

  public slots:
    void saveSession();
    void openSession();
    // Opens the session file at path; false when it was refused.
    bool openSessionFile(const QString& path);

  private:
    void rebuildRecent();
    void remember(const std::string& path);

    AppController& ctl_;
    MainWindow& main_;
    UndoRecorder& undo_;
    QMenu* recent_ = nullptr;
    QString lastSession_;
};

} // namespace gbx
