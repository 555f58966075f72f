// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_actions.h"

#include "app_controller.h"
#include "averages_window.h"
#include "commands/session_file.h"
#include "main_window.h"
#include "undo_actions.h"
#include "util/files.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include <array>
#include <utility>

namespace gbx {

namespace {

// The tool windows a session opens or closes, by the name the file keeps.
constexpr std::array<std::pair<DesktopWindow, const char*>, 6> ToolWindows = {{
    {DesktopWindow::Equilibria, "Equilibria"},
    {DesktopWindow::PlotFiles, "PlotFiles"},
    {DesktopWindow::Cmp, "Cmp"},
    {DesktopWindow::Options, "Options"},
    {DesktopWindow::Averages, "Averages"},
    {DesktopWindow::Find, "Find"},
}};

// The first filter is the one both dialogs start with; the suffix is listed in both cases so that
// either spelling is matched.
const QString SessionFilter = "GBX_View sessions (*.gbxs *.GBXS);;All files (*)";

} // namespace

// The object is a child of the main window and is deleted with it; chooseFile gets its default
// here and tests may replace it afterwards.
SessionActions::SessionActions(AppController& controller, MainWindow& main, UndoRecorder& undo)
    : QObject(&main), ctl_(controller), main_(main), undo_(undo) {
    chooseFile = [this](bool save, const QString& proposal) -> std::optional<QString> {
        const QString f =
            save ? QFileDialog::getSaveFileName(&main_, "Save session", proposal, SessionFilter)
                 : QFileDialog::getOpenFileName(&main_, "Open session", proposal, SessionFilter);
        // An empty name from either dialog is taken as Cancel, so callers see nothing rather than
        // an empty path.
        if (f.isEmpty()) return std::nullopt;
        return f;
    };
}

// recent_ stays null until this runs, and rebuildRecent dereferences it, so this must be called
// before any session is saved or opened.
void SessionActions::addActions(QMenu* menu) {
    QAction* open = menu->addAction("Open &session...");
    open->setObjectName("openSessionAction");
    connect(open, &QAction::triggered, this, &SessionActions::openSession);
    QAction* save = menu->addAction("Sa&ve session...");
    save->setObjectName("saveSessionAction");
    connect(save, &QAction::triggered, this, &SessionActions::saveSession);
    recent_ = menu->addMenu("Recent sess&ions");
    recent_->setObjectName("recentSessionsMenu");
    rebuildRecent();
}

void SessionActions::rebuildRecent() {
    // The menu is rebuilt from the list kept in the configuration folder, not patched, so it
    // always shows that list as it is now.
    recent_->clear();
    const auto list = ReadRecentSessions(ctl_.state().ConfigDir);
    for (const std::string& path : list) {
        QAction* a = recent_->addAction(QString::fromStdString(path));
        // The path is captured by value, so each action keeps its own copy after the list goes out
        // of scope.
        connect(a, &QAction::triggered, this,
                [this, path] { openSessionFile(QString::fromStdString(path)); });
    }
    recent_->setEnabled(!list.empty());
}

// Called only after a save or open has succeeded, so a refused file never enters the recent list.
void SessionActions::remember(const std::string& path) {
    RememberSession(ctl_.state().ConfigDir, path);
    rebuildRecent();
}

void SessionActions::saveSession() {
    AppState& st = ctl_.state();
    // With no plot file there is nothing to restore, so nothing is written and the dialog is not
    // shown.
    if (st.Model.PlotFiles.empty()) {
        ctl_.ui().message("NB! No plot is loaded: there is no session to save.");
        return;
    }
    // The proposal is the last session's full file name; when there is none, it is session.gbxs in
    // the working folder.
    const QString proposal =
        !lastSession_.isEmpty()
            ? lastSession_
            : QString::fromStdString(JoinPath(st.Model.WorkDir, "session.gbxs"));
    auto chosen = chooseFile(true, proposal);
    if (!chosen) return;
    QString file = QFileInfo(*chosen).absoluteFilePath();
    // The suffix is added only when the name has none: "run" becomes "run.gbxs", while "run.txt"
    // is kept as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += ".gbxs";
    const std::string path = file.toStdString();

    Session s = MakeSession(st, path);
    const DesktopWindowSet& windows = main_.desktopWindows();
    // The names are written in the order of ToolWindows; windows never built, or hidden, are left
    // out.
    for (const auto& [which, name] : ToolWindows)
        if (windows[which] && windows[which]->isVisible()) s.Windows.push_back(name);
    // The sort column and ticked files are saved only while the averages window is visible;
    // otherwise the session keeps the defaults of MakeSession.
    if (const auto* table = qobject_cast<AveragesWindow*>(windows[DesktopWindow::Averages]))
        if (table->isVisible()) {
            s.Table.SortColumn = table->data().SortedColumn;
            for (const AvgTableRow& row : table->data().Rows)
                if (row.Checked) s.Table.Ticked.push_back(row.File);
        }
    std::string why;
    // On failure the reason is shown, and lastSession_ and the recent list stay as they were.
    if (!SaveSession(s, path, &why)) {
        ctl_.ui().message(why);
        return;
    }
    lastSession_ = file;
    remember(path);
}

void SessionActions::openSession() {
    // For opening, the proposal is the folder of the last session, not its file, falling back to
    // the working folder.
    const QString proposal = !lastSession_.isEmpty()
                                 ? QFileInfo(lastSession_).absolutePath()
                                 : QString::fromStdString(ctl_.state().Model.WorkDir);
    if (const auto chosen = chooseFile(false, proposal)) openSessionFile(*chosen);
}

bool SessionActions::openSessionFile(const QString& file) {
    const std::string path = QFileInfo(file).absoluteFilePath().toStdString();
    SessionOpened opened;
    // A session opened is a fresh start, never an undo step.
    ctl_.run(ChangeOrigin::Session, [&] { opened = OpenSession(ctl_.state(), ctl_.ui(), path); });
    // A refused file leaves lastSession_, the recent list and the windows unchanged.
    if (!opened.Opened) return false;
    lastSession_ = QString::fromStdString(path);
    remember(path);
    main_.sessionOpened();
    // The windows it had open, and none other.
    const DesktopWindowSet& windows = main_.desktopWindows();
    for (const auto& [which, name] : ToolWindows) {
        QWidget* w = windows[which];
        if (!w) continue;
        const bool open = std::find(opened.Content.Windows.begin(), opened.Content.Windows.end(),
                                    name) != opened.Content.Windows.end();
        // The averages window is shown before it is refreshed, since refreshIfShown acts only on a
        // shown window; a negative sort column leaves its sort as it is.
        if (open && which == DesktopWindow::Averages) {
            auto* table = qobject_cast<AveragesWindow*>(w);
            if (table) {
                table->show();
                table->refreshIfShown();
                if (opened.Content.Table.SortColumn >= 0)
                    table->sortBy(opened.Content.Table.SortColumn);
                table->setTicked(opened.Content.Table.Ticked);
            }
        } else {
            w->setVisible(open);
        }
    }
    // Opening a session is a fresh start, as opening a plot is (also when
    // it brings the same plots).
    undo_.restart();
    return true;
}

} // namespace gbx
