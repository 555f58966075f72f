// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_watcher.h"

#include "app_controller.h"
#include "averages/comments_file.h"
#include "util/files.h"
#include "util/text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QStorageInfo>
#include <QTime>

#include <algorithm>

namespace gbx {

FolderWatcher::FolderWatcher(AppController& controller, QObject* parent)
    : QObject(parent), ctl_(controller), fs_(new QFileSystemWatcher(this)) {
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &FolderWatcher::settled);
    connect(fs_, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::noticed);
    connect(fs_, &QFileSystemWatcher::fileChanged, this, &FolderWatcher::noticed);
    // Another folder, or the folder read anew by a command (a load, a session,
    // other plot-file types): described anew. A refresh's own reading is not.
    connect(&ctl_, &AppController::changed, this, [this](const ChangeSet& c, ChangeOrigin origin) {
        if (origin == ChangeOrigin::Refresh) return;
        if (origin == ChangeOrigin::User && c.Has(ChangeSimpleAverages)) {
            // Simple averages the user computed are written at once: what
            // Simple.AVG holds, also when another program writes it next.
            baseline_.Names = ctl_.state().Folder.PlotFileList;
            baseline_.SimpleAverages = ctl_.state().Folder.SimpleAverages;
        }
        if (ctl_.state().Model.WorkDir != folder_ || c.Has(ChangeFolder)) {
            resync();
        } else if (origin == ChangeOrigin::Load || origin == ChangeOrigin::Session) {
            // A load in the same folder saved the comments and read its side
            // files again: they are what the files hold. What changed on disk
            // meanwhile (a loaded plot) is still to be read.
            if (!busy_) baseline_ = BaselineOf(ctl_.state());
        }
    });
    // Another plot loaded is another file to watch.
    connect(&ctl_, &AppController::chartChanged, this, [this] {
        if (!busy_) rewatch();
    });
    connect(&ctl_, &AppController::watchingChanged, this, [this] {
        rewatch();
        // What changed while nobody watched is read now.
        if (watching_) settle_.start();
    });
}

FolderWatcher::OwnWrites::OwnWrites(FolderWatcher& w) : w_(w) {
    w_.beginOwnWrites();
}

FolderWatcher::OwnWrites::~OwnWrites() {
    w_.endOwnWrites();
}

void FolderWatcher::beginOwnWrites() {
    if (ownWrites_++ == 0) atStart_ = StampFolder(folder_);
}

void FolderWatcher::endOwnWrites() {
    if (--ownWrites_ > 0) return;
    const AppState& st = ctl_.state();
    if (folder_ == st.Model.WorkDir) {
        const FolderStamps atEnd = StampFolder(folder_);
        const FolderChanges own = CompareStamps(atStart_, atEnd);
        known_ = AbsorbOwnWrites(known_, atStart_, atEnd);
        // What the command wrote is what the files hold now.
        for (const auto* names : {&own.Added, &own.Changed, &own.Removed})
            for (const std::string& name : *names)
                if (EqualsNoCase(name, CommentsFileName))
                    baseline_.Comments = st.Folder.FileComments;
        baseline_.Names = st.Folder.PlotFileList;
        baseline_.SimpleAverages = st.Folder.SimpleAverages;
    }
    rewatch();
    if (pending_) settle_.start();
}

void FolderWatcher::resync() {
    if (busy_) return; // the refresh's own notice of what it read
    const AppState& st = ctl_.state();
    folder_ = st.Model.WorkDir;
    known_ = StampFolder(folder_);
    if (ownWrites_ > 0) atStart_ = known_;
    baseline_ = BaselineOf(st);
    rewatch();
}

void FolderWatcher::rewatch() {
    const QString dir = QString::fromStdString(folder_);
    const bool was = watching_;
    const QString wasReason = reason_;
    watching_ = false;
    if (!ctl_.state().Config.WatchFolder) {
        reason_ = "watching is off";
    } else if (folder_.empty() || !QFileInfo(dir).isDir()) {
        reason_ = "no working folder";
    } else if (const QByteArray type = QStorageInfo(dir).fileSystemType();
               !FileSystemTellsChanges(type.toStdString())) {
        reason_ = "the folder is on a network file system (" + QString::fromUtf8(type) + ")";
    } else if (!fs_->directories().contains(dir) && !fs_->addPath(dir)) {
        reason_ = "the system can not watch this folder";
    } else {
        watching_ = true;
        reason_.clear();
    }
    // Only what changed in the set of watched paths is handed to the system:
    // a large folder has a watch per side file.
    QSet<QString> wanted;
    if (watching_) {
        wanted.insert(dir);
        for (const std::string& name : FilesToWatch(ctl_.state(), known_))
            wanted.insert(QString::fromStdString(JoinPath(folder_, name)));
    }
    QStringList gone, added;
    for (const QString& p : fs_->files() + fs_->directories())
        if (!wanted.contains(p)) gone << p;
    if (!gone.isEmpty()) fs_->removePaths(gone);
    const QStringList watched = fs_->files() + fs_->directories();
    const QSet<QString> kept(watched.begin(), watched.end());
    for (const QString& p : wanted)
        if (!kept.contains(p)) added << p;
    if (!added.isEmpty()) fs_->addPaths(added);

    if (!watching_ && (was || reason_ != wasReason) && !folder_.empty())
        emit noteChanged("Folder not watched: " + reason_ + "; F5 refreshes");
    else if (watching_ && !was && !wasReason.isEmpty())
        emit noteChanged(QString());
}

void FolderWatcher::noticed() {
    settle_.start();
}

void FolderWatcher::settled() {
    check(false);
}

void FolderWatcher::refreshNow() {
    check(true);
}

void FolderWatcher::check(bool byHand) {
    if (busy_ || ownWrites_ > 0) {
        pending_ = true;
        return;
    }
    if (!byHand && !watching_) return;
    // A dialog is open (a question, a file chooser): the refresh waits for it.
    if (!byHand && QApplication::activeModalWidget()) {
        settle_.start();
        return;
    }
    pending_ = false;
    AppState& st = ctl_.state();
    if (folder_ != st.Model.WorkDir) {
        resync();
        return;
    }
    const FolderStamps now = StampFolder(folder_);
    const FolderChanges all = CompareStamps(known_, now);
    // The program's own writes are known by what they left; an outside write
    // after one is not.
    const FolderChanges changes = WithoutOwnWrites(all, folder_, known_, now);
    known_ = now;
    TakeOwnWritesIntoBaseline(st, all, changes, baseline_);
    // A file replaced by a rename is another file: its watch is made anew.
    QStringList renewed;
    for (const auto* names : {&changes.Added, &changes.Changed})
        for (const std::string& name : *names)
            renewed << QString::fromStdString(JoinPath(folder_, name));
    const QStringList watchedFiles = fs_->files();
    renewed.erase(std::remove_if(renewed.begin(), renewed.end(),
                                 [&](const QString& p) { return !watchedFiles.contains(p); }),
                  renewed.end());
    if (!renewed.isEmpty()) fs_->removePaths(renewed);
    const RefreshPlan plan = PlanRefresh(st, changes);
    if (plan.Empty()) {
        rewatch(); // a file replaced by a rename is watched again
        if (byHand) emit noteChanged("Refresh: nothing changed on disk");
        return;
    }
    busy_ = true;
    RefreshReport report;
    // Whatever changes while a question of the refresh is open is seen by
    // the next look: known_ holds the folder as it was when planned.
    ctl_.run(ChangeOrigin::Refresh, [&] { report = ApplyRefresh(st, ctl_.ui(), plan, baseline_); });
    if (onRefreshed) onRefreshed(report);
    busy_ = false;
    rewatch();
    const std::string note = RefreshNote(report);
    if (!note.empty())
        emit noteChanged(QString::fromStdString(note) + " (" +
                         QTime::currentTime().toString("HH:mm:ss") + ")");
    if (pending_) settle_.start();
}

} // namespace gbx
