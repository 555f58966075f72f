// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Watches the working folder and refreshes the program when files change from
// outside: a plot file shown, plot files made or deleted, the package's
// output, the comments, the simple averages and the reference file.
//
// Thin on purpose: the file system's notices only start a short settling
// timer (a file still being written is not read half-way); when it runs out
// the folder is described again and the core (commands/folder_refresh.h)
// says what changed and reads it. The program's own writes are known by what
// they left (util/own_writes.h), so they never bring a refresh of themselves;
// a run of the package (another program writing for it) is bracketed by
// OwnWrites. Where the folder
// cannot be watched (watching off, a network file system) nothing happens on
// its own and refreshNow (F5) does the same by hand.
#pragma once

#include "commands/folder_refresh.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QFileSystemWatcher;

namespace gbx {

class AppController;

class FolderWatcher : public QObject {
    Q_OBJECT
  public:
    // How long the folder must stay quiet before it is read.
    static constexpr int SettleMilliseconds = 300;

    explicit FolderWatcher(AppController& controller, QObject* parent = nullptr);

    // A run of the package in the working folder: what changes while it
    // lasts is the program's own.
    class OwnWrites {
      public:
        explicit OwnWrites(FolderWatcher& w);
        OwnWrites(const OwnWrites&) = delete;
        OwnWrites& operator=(const OwnWrites&) = delete;
        ~OwnWrites();

      private:
        FolderWatcher& w_;
    };

    // Whether changes are noticed on their own.
    bool watching() const { return watching_; }
    // Why the folder is not watched, empty when it is.
    QString notWatchedReason() const { return reason_; }
    // Called after a refresh that changed something, with what changed.
    std::function<void(const RefreshReport&)> onRefreshed;

  public slots:
    // The working folder was (re)loaded: it is described anew and watched.
    void resync();
    // Compares the folder with its description now and refreshes (F5).
    void refreshNow();

  signals:
    // The note for the status line after a refresh (or why none was possible).
    void noteChanged(const QString& note);

  private:
    void beginOwnWrites();
    void endOwnWrites();
    // A notice of the file system: the settling timer starts again.
    void noticed();
    void settled();
    // Compares and refreshes; byHand says whether the user asked.
    void check(bool byHand);
    // Watches the folder and the files read from it.
    void rewatch();

    AppController& ctl_;
    QFileSystemWatcher* fs_ = nullptr;
    QTimer settle_;
    std::string folder_;   // the folder described
    FolderStamps known_;   // the folder as last read (or written by the program)
    FolderStamps atStart_; // the folder when the outermost own-write scope began
    FolderBaseline baseline_;
    int ownWrites_ = 0;
    bool busy_ = false;
    bool pending_ = false; // a notice came while refreshing was not possible
    bool watching_ = false;
    QString reason_;
};

} // namespace gbx
