// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include "about/install_layout.h"
#include "app_controller.h"
#include "averages/comments_file.h"
#include "averages/side_information.h"
#include "averages_window.h"
#include "averaging/simple_averages.h"
#include "changes_from_disk.h"
#include "chart/chart_export.h"
#include "chart/chart_widget.h"
#include "chart/overlay_painter.h"
#include "commands/chart_builder.h"
#include "commands/copy_examples.h"
#include "commands/dropped_files.h"
#include "commands/folder_refresh.h"
#include "commands/load_plot.h"
#include "commands/options_commands.h"
#include "commands/session_file.h"
#include "config/settings_file.h"
#include "dropped_paths.h"
#include "export/overlay_file.h"
#include "folder_watcher.h"
#include "help_window.h"
#include "options_window.h"
#include "overlay_file_format.h"
#include "package_settings_window.h"
#include "plot_files_window.h"
#include "plotfiles/plot_file_types.h"
#include "qt_process_runner.h"
#include "runner/intersection_run.h"
#include "runner/package_settings.h"
#include "session_actions.h"
#include "undo_actions.h"
#include "util/files.h"
#include "util/numbers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace gbx {

namespace {
// Std and Q convert between Qt's strings and the std::string the core works with, through UTF-8.
std::string Std(const QString& s) {
    return s.toStdString();
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

// The session filter goes in as the second entry, so the first entry, which the dialog selects by
// default, stays the plot files built from the configured extensions.
void ApplyPlotFileFilter(QFileDialog& dialog, const std::vector<std::string>& extensions,
                         bool sessions) {
    // The folder's files match the patterns whatever their case, as on the
    // system the plot files come from.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    QStringList filters = Q(DialogFilter(BuildOpenFilter(extensions))).split(";;");
    if (sessions) filters.insert(1, "Sessions (*.gbxs)");
    dialog.setNameFilters(filters);
}

// The chart fills the window above a fixed 23-pixel status row. The order matters: undo_ must
// exist before the chart's axesChanged lambda can run, sessions_ takes *undo_, and buildMenus
// comes last because it adds the actions of both.
MainWindow::MainWindow(AppController& controller, QWidget* parent)
    : QMainWindow(parent), ctl_(controller) {
    setObjectName("MainWindow");
    setWindowTitle("GBX_View");
    setMinimumSize(200, 200);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    chart_ = new ChartWidget(central);
    chart_->setObjectName("chart");
    chart_->setModel(&ctl_.state().Chart);
    // The overlays are painted over the chart from the controller's state at every paint, so they
    // follow the state without being stored in the widget.
    chart_->setAfterDraw(
        [this](QPainter& p, const ChartLayout& l) { PaintOverlays(p, l, ctl_.state()); });
    chart_->setZoomable(true);
    column->addWidget(chart_, 1);
    // desktopWindows_ maps each window that a desktop layout places. The main window enters here,
    // and the other windows enter as their setters are called. applyDesktop and saveDesktop go
    // through this map.
    desktopWindows_[DesktopWindow::Main] = this;

    auto* panel = new QWidget(central);
    panel->setFixedHeight(23);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(2);
    status_ = new QLabel(panel);
    status_->setObjectName("cursorReadout");
    // The width is taken from a sample readout, so the label does not change size as the numbers
    // under the mouse grow or shrink.
    status_->setMinimumWidth(fontMetrics().horizontalAdvance(" X=0000.0000   Y=00000.0000 "));
    row->addWidget(status_);
    runStatus_ = new QLabel(panel);
    runStatus_->setObjectName("runStatus");
    // A long text is cut at the window's edge rather than widening it.
    runStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(runStatus_, 1);
    folderNote_ = new QLabel(panel);
    folderNote_->setObjectName("folderNote");
    folderNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(folderNote_, 1);
    changesFromDisk_ = new ChangesFromDisk(this);
    row->addWidget(changesFromDisk_->button());
    stop_ = new QToolButton(panel);
    stop_->setObjectName("stopButton");
    stop_->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    stop_->setToolTip("Stop");
    stop_->hide();
    previous_ = new QToolButton(panel);
    previous_->setObjectName("previousButton");
    previous_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    previous_->setToolTip("Previous plot-file");
    next_ = new QToolButton(panel);
    next_->setObjectName("nextButton");
    next_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    next_->setToolTip("Next plot-file");
    // The stop, previous and next buttons take no focus, so the arrow keys keep reaching
    // keyPressEvent. Previous and next stay disabled until updateStepButtons finds the loaded file
    // in the list.
    for (QToolButton* b : {stop_, previous_, next_}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    previous_->setEnabled(false);
    next_->setEnabled(false);
    column->addWidget(panel);
    setCentralWidget(central);

    connect(next_, &QToolButton::clicked, this, &MainWindow::nextFile);
    connect(previous_, &QToolButton::clicked, this, &MainWindow::previousFile);
    connect(stop_, &QToolButton::clicked, this, &MainWindow::stopProcessing);
    connect(chart_, &ChartWidget::mouseMoved, this, [this](double x, double y, bool) {
        status_->setText(
            Q(" X=" + FormatNumber(x, "0.00##") + "   Y=" + FormatNumber(y, "0.00##") + " "));
    });
    // Each of these signals only schedules a paint, and Qt merges several update calls into one
    // repaint.
    connect(&ctl_, &AppController::chartChanged, chart_, qOverload<>(&QWidget::update));
    connect(&ctl_, &AppController::equilibriumStyled, chart_, qOverload<>(&QWidget::update));
    connect(&ctl_, &AppController::repaintRequested, chart_, qOverload<>(&QWidget::update));
    connect(&ctl_, &AppController::folderChanged, chart_, qOverload<>(&QWidget::update));
    connect(&ctl_, &AppController::axesChanged, chart_, qOverload<>(&QWidget::update));
    connect(&ctl_, &AppController::averagesChanged, chart_, qOverload<>(&QWidget::update));
    // The chart's own zoom and pan change the axes of the state it shows.
    // A change of the axes made on the chart itself is a pan (a right-button
    // drag going on) or a zoom.
    connect(chart_, &ChartWidget::axesChanged, this, [this] {
        undo_->nameNextStep(chart_->panning() ? "pan" : "zoom");
        ctl_.sync();
    });
    // What shows the folder and the loaded file follows every change of them.
    connect(&ctl_, &AppController::changed, this, [this](const ChangeSet& c, ChangeOrigin) {
        // A change of anything else, such as an option or an average, leaves the recent menu, the
        // caption and the step buttons alone.
        if (!c.Has(ChangeFolder | ChangePlots)) return;
        rebuildRecentMenu();
        updateCaption();
        updateStepButtons();
    });
    connect(chart_, &ChartWidget::zoomResetRequested, this, &MainWindow::resetZoom);

    watcher_ = new FolderWatcher(ctl_, this);
    // What a refresh found on disk is collected by the changes-from-disk button, and the watcher's
    // status note goes to folderNote_.
    watcher_->onRefreshed = [this](const RefreshReport& r) { folderRefreshed(r); };
    connect(watcher_, &FolderWatcher::noteChanged, this, [this](const QString& note) {
        folderNote_->setText(note);
        folderNote_->setToolTip(note);
        // Without a run to report on, the note takes the whole line.
        runStatus_->setVisible(!runStatus_->text().isEmpty());
    });
    setAcceptDrops(true);

    // offerSessions_ is read while the filter is built, so open and loadFirstPlot set it around
    // the call and reset it afterwards. A cancelled dialog, or one with no file selected, gives
    // nullopt.
    chooseFile = [this](const QString& folder, const QString& preset) -> std::optional<QString> {
        QFileDialog dialog(this, "Open GBX plot-file", folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        ApplyPlotFileFilter(dialog, ctl_.state().Config.Extensions, offerSessions_);
        if (!preset.isEmpty()) dialog.selectFile(preset);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    chooseOverlayFile = [this](const QString& proposal) -> std::optional<QString> {
        QFileDialog dialog(this, "Save plot as a TVL file", QFileInfo(proposal).path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile); // asks before replacing a file
        dialog.setDefaultSuffix("tvl");
        dialog.setNameFilter("Plexomap graphics (*.tvl)");
        dialog.selectFile(QFileInfo(proposal).fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    // Worked out once at start. An empty path means no examples are installed, which copyExamples
    // checks first.
    examplesFolder = ExamplesPath(Std(QCoreApplication::applicationDirPath()));
    chooseExamplesTarget = [this](const QString& start) -> std::optional<QString> {
        QFileDialog dialog(this, "Copy the examples into", start);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    undo_ = new UndoRecorder(ctl_, this);
    sessions_ = new SessionActions(ctl_, *this, *undo_);
    buildMenus();
}

void MainWindow::sessionOpened() {
    if (options_) options_->refill();
}

void MainWindow::buildMenus() {
    // The slot may be a member function, a lambda, or nullptr for an action connected elsewhere.
    // if constexpr keeps connect from being compiled for nullptr_t. The action is returned, so
    // callers can keep it or give it a shortcut.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot,
                      bool enabled = true) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setEnabled(enabled);
        if constexpr (!std::is_same_v<decltype(slot), std::nullptr_t>)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    fileMenu_ = menuBar()->addMenu("&File");
    fileMenu_->setObjectName("fileMenu");
    add(fileMenu_, "openAction", "&Open", &MainWindow::open);
    add(fileMenu_, "combineAction", "&Combine", &MainWindow::combine);
    add(fileMenu_, "repositoryAction", "&Repository", &MainWindow::repository);
    add(fileMenu_, "refreshAction", "Re&fresh", &MainWindow::refreshFolder)
        ->setShortcut(Qt::Key_F5);
    fileMenu_->addSeparator();
    sessions_->addActions(fileMenu_);
    fileMenu_->addSeparator();
    add(fileMenu_, "exitAction", "&Exit", &MainWindow::exitProgram);
    // Everything after this separator is the list of recent folders, which rebuildRecentMenu
    // removes and adds again.
    recentSeparator_ = fileMenu_->addSeparator();
    rebuildRecentMenu();

    editMenu_ = menuBar()->addMenu("&Edit");
    editMenu_->setObjectName("editMenu");
    undo_->addActions(editMenu_);

    QMenu* windows = menuBar()->addMenu("&Windows");
    windowsMenu_ = windows;
    windows->setObjectName("windowsMenu");
    // Disabled until setOptionsWindow hands over a window. The lambda still checks options_
    // because that window may be null.
    optionsAction_ = add(windows, "optionsAction", "&Options", [this] {
        if (!options_) return;
        options_->selectFirstColor();
        options_->show();
        options_->raise();
    });
    optionsAction_->setEnabled(false);
    add(windows, "equilibriaAction", "&Equilibria", [this] {
        // The comma operator runs show and then raise, and only when the window has been set.
        if (equilibria_) equilibria_->show(), equilibria_->raise();
    });
    add(windows, "plotFilesAction", "&Plot-files", [this] {
        if (plotFiles_) plotFiles_->show(), plotFiles_->raise();
    });
    add(windows, "cmpFilesAction", "&CMP-files", [this] {
        if (cmp_) cmp_->show(), cmp_->raise();
    });
    windows->addSeparator();

    QMenu* analysis = menuBar()->addMenu("&Analysis");
    analysis->setObjectName("analysisMenu");
    run_ = add(analysis, "runAction", "&ZORIRIR.EXE", &MainWindow::runIntersections);
    // The caption comes from the settings here and again in setPackageSettingsWindow, which also
    // follows the package window's own caption changes.
    database_ = add(analysis, "databaseAction", Q(DatabaseMenuCaption(ctl_.state().Config)),
                    &MainWindow::showPackageSettings);
    QMenu* table = analysis->addMenu("&Table of averages");
    table->setObjectName("tableMenu");
    // The number given is stored as Folder.CurrentKind before the table is shown: 0 all
    // equilibria, 1 the 1.5 sigma set, 2 the independent equilibria.
    add(table, "tableAllAction", "&All equilibria", [this] { showAveragesTable(0); });
    add(table, "table15sAction", "1.5 &sigma", [this] { showAveragesTable(1); });
    add(table, "tableIRAction", "&Independent equilibria", [this] { showAveragesTable(2); });
    plotAll_ = add(analysis, "plotAllAveragesAction", "&Plot all averages",
                   &MainWindow::togglePlotAllAverages);
    add(analysis, "simpleAveragesAction", "&Simple averages", &MainWindow::computeSimpleAverages);

    QMenu* copy = menuBar()->addMenu("&Copy");
    copy->setObjectName("copyMenu");
    add(copy, "copyPlotAction", "&Copy plot to the clipboard", &MainWindow::copyToClipboard);
    add(copy, "saveTvlAction", "&Save plot as a TVL file", &MainWindow::saveOverlayFile);

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("helpMenu");
    add(help, "helpAction", "&Help", &MainWindow::showHelp);
    add(help, "copyExamplesAction", "Copy the &examples…", &MainWindow::copyExamples);
    add(help, "aboutAction", "&About", &MainWindow::showAbout);
}

void MainWindow::rebuildRecentMenu() {
    const QList<QAction*> items = fileMenu_->actions();
    // The recent folders follow the separator after Exit.
    for (int i = int(items.indexOf(recentSeparator_)) + 1; i < items.size(); ++i) {
        fileMenu_->removeAction(items[i]);
        items[i]->deleteLater();
    }
    const auto& paths = ctl_.state().Config.PlotPaths;
    for (int i = 0; i < int(paths.size()); ++i) {
        QAction* a = fileMenu_->addAction(Q(paths[std::size_t(i)]));
        a->setData(i);
        // Each action captures its index. openRecentFolder checks that index against PlotPaths
        // again, since the list can change between the rebuild and the click.
        connect(a, &QAction::triggered, this, [this, i] { openRecentFolder(i); });
    }
}

void MainWindow::setPlotFilesWindow(PlotFilesWindow* w) {
    plotFiles_ = w;
    desktopWindows_[DesktopWindow::PlotFiles] = w;
}

void MainWindow::setEquilibriaWindow(QWidget* w) {
    equilibria_ = w;
    desktopWindows_[DesktopWindow::Equilibria] = w;
}

void MainWindow::setCmpWindow(QWidget* w) {
    cmp_ = w;
    desktopWindows_[DesktopWindow::Cmp] = w;
}

void MainWindow::setAveragesWindow(AveragesWindow* w) {
    averages_ = w;
    desktopWindows_[DesktopWindow::Averages] = w;
}

std::optional<std::vector<std::pair<std::string, bool>>> MainWindow::tableRows() const {
    return averages_ ? averages_->shownRows() : std::nullopt;
}

void MainWindow::refreshTable() {
    if (averages_) averages_->refreshIfShown();
}

void MainWindow::setOptionsWindow(OptionsWindow* w) {
    options_ = w;
    desktopWindows_[DesktopWindow::Options] = w;
    // A null window disables the Options item and makes no connection.
    optionsAction_->setEnabled(w != nullptr);
    // Undo, redo and a session change switches the window shows.
    if (w) connect(undo_, &UndoRecorder::applied, w, &OptionsWindow::refill);
}

void MainWindow::rebuildDesktopMenu() {
    // The Windows menu keeps its four window items and the separator.
    const QList<QAction*> items = windowsMenu_->actions();
    // Index 5 is the first item after Options, Equilibria, Plot-files, CMP-files and the
    // separator. If the order of buildMenus changes, this index must change with it.
    for (int i = 5; i < items.size(); ++i) {
        windowsMenu_->removeAction(items[i]);
        items[i]->deleteLater();
    }
    const std::vector<std::string> captions = DesktopMenuCaptions(ctl_.state().Config);
    for (int i = 0; i < int(captions.size()); ++i) {
        // The last caption is the save entry. Each caption before it applies the desktop of the
        // same index.
        const bool save = i + 1 == int(captions.size());
        QString caption = Q(captions[std::size_t(i)]);
        // A lone & would mark a shortcut key. Doubled, a desktop named "A&B" shows as written.
        if (!save) caption.replace("&", "&&"); // a name is shown as written
        QAction* a = windowsMenu_->addAction(caption);
        a->setData(i);
        if (save)
            connect(a, &QAction::triggered, this, &MainWindow::saveDesktop);
        else
            connect(a, &QAction::triggered, this, [this, i] { applyDesktop(i); });
    }
}

void MainWindow::applyDesktop(int index, bool visibility) {
    Settings& s = ctl_.state().Config;
    // An index outside Desktops does nothing. CurrentDesktop changes only after a layout was
    // really applied.
    if (index < 0 || std::size_t(index) >= s.Desktops.size()) return;
    ApplyDesktopLayout(desktopWindows_, s.Desktops[std::size_t(index)], visibility);
    s.CurrentDesktop = index;
}

void MainWindow::saveDesktop() {
    Settings& s = ctl_.state().Config;
    // A negative CurrentDesktop, cast to size_t, becomes a huge value and fails the test like any
    // index past the end. In that case the default desktop is the base for the capture. The menu
    // is rebuilt only when the save added a new desktop rather than replacing one.
    const tDesktop base = std::size_t(s.CurrentDesktop) < s.Desktops.size()
                              ? s.Desktops[std::size_t(s.CurrentDesktop)]
                              : DefaultDesktop();
    const auto saved = SaveDesktop(s, ctl_.ui(), CaptureDesktopLayout(desktopWindows_, base));
    if (saved && saved->Added) rebuildDesktopMenu();
}

void MainWindow::resetZoom() {
    ctl_.run([this] { ResetAxes(ctl_.state()); });
}

void MainWindow::updateCaption() {
    setWindowTitle("GBX_View - " + Q(ctl_.state().Model.WorkDir));
}

void MainWindow::chartReloaded(bool fill) {
    // ChangeOrigin::Load lets FolderWatcher take what the files hold as its baseline when the
    // folder stays the same.
    ctl_.run(ChangeOrigin::Load, [&] { BuildChart(ctl_.state(), fill); });
}

bool MainWindow::loadIntoFolder(const QString& file, bool replacing) {
    AppState& st = ctl_.state();
    // The path is made absolute and cleaned before its folder is taken. The chart is built only
    // when the load succeeded, inside the same run, so listeners see one change. With replacing
    // false the file joins the plots already shown.
    const std::string path = Std(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
    const std::string folder = FolderOf(path);
    bool loaded = false;
    ctl_.run(ChangeOrigin::Load, [&] {
        loaded = LoadIntoFolder(st, ctl_.ui(), folder, path, replacing);
        if (loaded) BuildChart(st, true);
    });
    return loaded;
}

void MainWindow::folderReloaded() {
    chartReloaded(true);
}

// Returns false only when the user cancels the file dialog. A session or a file that fails to load
// still leads to the folder being entered, and true is returned.
bool MainWindow::loadFirstPlot(const std::optional<QString>& argument, bool session) {
    QString file;
    if (!argument) {
        offerSessions_ = true;
        const auto chosen = chooseFile(Q(ctl_.state().Model.WorkDir), QString());
        offerSessions_ = false;
        if (!chosen) return false;
        file = *chosen;
    } else {
        // A file named on the command line is taken from the current folder
        // when its path is relative; its own folder is the working folder (the
        // current folder for a bare name), as for a file chosen in the dialog.
        file = QDir::current().absoluteFilePath(*argument);
    }
    // Taken before any load, so the fallback below can list the folder even when nothing loaded.
    const QString folder = QDir::cleanPath(QFileInfo(file).absolutePath());
    if (session || IsSessionFileName(Std(file))) {
        // The session's result is kept in sessionAtStart_ as well as deciding the return.
        sessionAtStart_ = sessions_->openSessionFile(file);
        if (sessionAtStart_) return true;
    } else if (loadIntoFolder(file, true)) {
        return true;
    }
    // Nothing is loaded yet: the folder is listed all the same, so that
    // another of its files can be chosen.
    ctl_.run(ChangeOrigin::Load, [&] { EnterFolder(ctl_.state(), ctl_.ui(), Std(folder)); });
    return true;
}

void MainWindow::open() {
    AppState& st = ctl_.state();
    // The dialog starts in the most recent folder, PlotPaths[0], or in the working folder when
    // there is none. lastOpenName_ preselects the name chosen last time.
    const QString folder =
        st.Config.PlotPaths.empty() ? Q(st.Model.WorkDir) : Q(st.Config.PlotPaths[0]);
    offerSessions_ = true;
    const auto file = chooseFile(folder, lastOpenName_);
    offerSessions_ = false;
    if (!file) return;
    lastOpenName_ = QFileInfo(*file).fileName();
    if (IsSessionFileName(Std(*file))) {
        sessions_->openSessionFile(*file);
        return;
    }
    loadIntoFolder(*file, true);
}

void MainWindow::combine() {
    AppState& st = ctl_.state();
    const QString folder =
        st.Config.PlotPaths.empty() ? Q(st.Model.WorkDir) : Q(st.Config.PlotPaths[0]);
    // No sessions are offered here, since a session cannot be combined.
    const auto file = chooseFile(folder, QString());
    if (!file) return;
    combineFile(Std(QFileInfo(*file).absoluteFilePath()));
}

bool MainWindow::combineFile(const std::string& path) {
    // A path already loaded is refused with a message, and false is returned without a load.
    if (IsLoaded(ctl_.state(), path)) {
        ctl_.ui().message("Error: file " + path + " is already loaded!");
        return false;
    }
    return loadIntoFolder(Q(path), false);
}

void MainWindow::refreshFolder() {
    watcher_->refreshNow();
}

void MainWindow::folderRefreshed(const RefreshReport& r) {
    changesFromDisk_->add(r);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    AcceptLocalPaths(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    AcceptLocalPaths(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = AcceptLocalPaths(event);
    if (paths.empty()) return;
    // Ctrl held at the moment of the drop means combine. The value and the paths are copied into
    // the deferred lambda, because the event is gone when it runs.
    const bool combine = event->modifiers() & Qt::ControlModifier;
    // The files are loaded once the drop is over: the program that dragged
    // them does not wait for the questions and messages of a load.
    QTimer::singleShot(0, this, [this, paths, combine] { loadDropped(paths, combine); });
}

void MainWindow::loadDropped(const std::vector<std::string>& paths, bool combine) {
    // A session dropped alone opens as File > Open session does.
    if (paths.size() == 1 && IsSessionFileName(paths[0])) {
        sessions_->openSessionFile(Q(paths[0]));
        return;
    }
    const DropPlan plan = PlanMainWindowDrop(ctl_.state(), paths, combine);
    // All in one go, as a command line or a session loads its files: each
    // folder's side files are read once, however many of its files came.
    // Without Ctrl the first file that loads replaces the plots: one that
    // turns out unreadable (its message shown) leaves that to the next.
    std::vector<std::string> files;
    for (const DropLoad& load : plan.Loads)
        files.push_back(Std(QDir::cleanPath(QFileInfo(Q(load.Path)).absoluteFilePath())));
    ctl_.run(ChangeOrigin::Load, [&] {
        // The chart is built only when the count LoadPlotFiles returns is below the number of
        // files. With no files, 0 < 0, nothing is built.
        if (LoadPlotFiles(ctl_.state(), ctl_.ui(), files, !combine) < int(files.size()))
            BuildChart(ctl_.state(), true);
    });
    // The message about refused paths comes after the loads, whatever they did.
    if (const std::string refused = RefusedDropMessage(plan); !refused.empty())
        ctl_.ui().message(refused);
}

void MainWindow::openRecentFolder(int index) {
    AppState& st = ctl_.state();
    if (index < 0 || index >= int(st.Config.PlotPaths.size())) return;
    const auto file = chooseFile(Q(st.Config.PlotPaths[std::size_t(index)]), QString());
    if (!file) return;
    const std::string path = Std(QFileInfo(*file).absoluteFilePath());
    // Not replacing means combining, which refuses a file already loaded. When replacing, the same
    // file may be loaded again.
    const bool replacing = ctl_.ui().confirm("Clear existent plot?");
    if (!replacing && IsLoaded(st, path)) {
        ctl_.ui().message("Error: file " + path + " is already loaded!");
        return;
    }
    loadIntoFolder(Q(path), replacing);
}

void MainWindow::repository() {
    AppState& st = ctl_.state();
    const auto file = chooseFile(Q(st.Config.Repository), QString());
    if (!file) return;
    // The chart is rebuilt with fill false, and only when the repository plot was added.
    if (AddRepositoryPlot(st, ctl_.ui(), Std(QFileInfo(*file).absoluteFilePath())))
        chartReloaded(false);
}

void MainWindow::copyToClipboard() {
    // A chart without a size yet (hidden or not laid out) is drawn at 800 x 600. The clipboard
    // takes ownership of the QMimeData, which holds the SVG and the bitmap, so programs can take
    // either.
    const QSize size = chart_->size().isEmpty() ? QSize(800, 600) : chart_->size();
    const ChartPaint paint = [this](QPainter& p, const QRectF& t) { chart_->render(p, t); };
    auto* mime = new QMimeData;
    mime->setData("image/svg+xml", ChartSvg(paint, size));
    mime->setImageData(ChartBitmap(paint, size));
    QApplication::clipboard()->setMimeData(mime);
    ctl_.ui().message("The chart is placed on the clipboard as an SVG picture and a bitmap.");
}

void MainWindow::saveOverlayFile() {
    AppState& st = ctl_.state();
    // The proposed name lies in the working folder, and the dialog opens in that folder.
    const auto file =
        chooseOverlayFile(Q(JoinPath(st.Model.WorkDir, ProposedOverlayName(st.Chart))));
    if (!file) return;
    WriteOverlayFile(st, ctl_.ui(), Std(*file), OverlayFormatFor());
}

void MainWindow::togglePlotAllAverages() {
    bool& all = ctl_.state().Folder.PlotAllAverages;
    // The flag flips inside a run so the change is reported. The caption then names the other
    // mode: after switching to all averages, it offers the current ones.
    ctl_.run([&] { all = !all; });
    plotAll_->setText(all ? "&Plot current averages" : "&Plot all averages");
}

void MainWindow::showAveragesTable(int kind) {
    ctl_.state().Folder.CurrentKind = kind;
    if (averages_) averages_->showTable();
}

void MainWindow::computeSimpleAverages() {
    // The chart and the table show the new averages before the closing message.
    // The jackknife ellipses need the curves' diagnostics. Simple.AVG written
    // is known to the watcher by what was written.
    ComputeSimpleAverages(
        ctl_.state().Folder, ctl_.state().Model, ctl_.state().Config, ctl_.ui(), 0,
        [this] { ctl_.sync(); }, ctl_.state().Config.SmpJackknife);
    // A final sync after the computation reports the averages and their state as the computation
    // left them.
    ctl_.sync();
}

void MainWindow::updateStepButtons() {
    AppState& st = ctl_.state();
    // a is the place in the list of the plot file loaded last, or -1 when none is loaded or it is
    // not in the list. Only a found file is selected in the plot-files window.
    int a = -1;
    if (!st.Model.PlotFiles.empty())
        a = FindInPlotFileList(st.Folder.PlotFileList, st.Model.PlotFiles.back());
    if (a >= 0 && plotFiles_) plotFiles_->selectFile(a);
    const StepButtons b = StepButtonsFor(a, int(st.Folder.PlotFileList.size()));
    next_->setEnabled(b.Next);
    previous_->setEnabled(b.Previous);
}

void MainWindow::stepTo(int delta) {
    AppState& st = ctl_.state();
    const int n = int(st.Folder.PlotFileList.size());
    // With fewer than two files there is nowhere to step. Without the plot-files window there is
    // no selection to step from.
    if (n < 2 || !plotFiles_) return;
    const int current = plotFiles_->selectedFile();
    // Without a selection "next" starts at the first file; "previous" has nowhere to go.
    const int target = current < 0 ? (delta > 0 ? 0 : -1) : current + delta;
    if (target < 0 || target >= n) return;
    plotFiles_->selectFile(target);
    previous_->setEnabled(target > 0);
    next_->setEnabled(target < n - 1);
    plotFiles_->loadSelected();
}

void MainWindow::nextFile() {
    stepTo(+1);
}
void MainWindow::previousFile() {
    stepTo(-1);
}

void MainWindow::stopProcessing() {
    // stopFlag_ is read by the run through stopRequested, so the run stops only when it next
    // checks, not at the click.
    if (ctl_.ui().confirm("Terminate processing?")) stopFlag_ = true;
}

void MainWindow::setPackageSettingsWindow(PackageSettingsWindow* w) {
    packageSettings_ = w;
    connect(w, &PackageSettingsWindow::menuCaptionChanged, database_, &QAction::setText);
    database_->setText(Q(DatabaseMenuCaption(ctl_.state().Config)));
}

void MainWindow::showPackageSettings() {
    if (packageSettings_) packageSettings_->exec();
}

namespace {
// The windows as an intersection run reaches them.
class WindowRunHooks : public RunHooks {
  public:
    // The clock starts when the hooks are made, which is just before the run, so the seconds shown
    // count from its start.
    WindowRunHooks(MainWindow& main, AppController& ctl, PlotFilesWindow* files)
        : main_(main), ctl_(ctl), files_(files) {
        clock_.start();
    }
    std::optional<std::vector<std::pair<std::string, bool>>> averagesTableRows() override {
        return main_.tableRows();
    }
    void refreshAveragesTable() override { main_.refreshTable(); }
    void showStopButton(bool shown) override {
        // A stop asked for in an earlier run is cleared. repaint paints at once, without waiting
        // for the event loop, which the run keeps busy.
        main_.resetStop();
        main_.stopButton()->setVisible(shown);
        main_.stopButton()->repaint();
    }
    bool stopRequested() override { return main_.stopRequested(); }
    void logChanged() override {
        if (!files_) return;
        // A new run brings its log forward.
        files_->refillRunLog(ctl_.state().Package.Log.empty());
        files_->repaint();
    }
    void averagesChanged() override { ctl_.sync(ChangeOrigin::Run); }
    void running(const std::string& file, int place, int count) override {
        file_ = file;
        place_ = place;
        count_ = count;
        // shownSeconds_ set to -1 makes waiting write the new file's line at once.
        shownSeconds_ = -1;
        waiting();
    }
    void waiting() override {
        const long long seconds = clock_.elapsed() / 1000;
        // The label is rewritten only when the whole seconds change. For example, 2500 ms and then
        // 2900 ms both give 2, so the second call is skipped. Nothing is shown before the first
        // running call sets a file.
        if (seconds == shownSeconds_ || file_.empty()) return;
        shownSeconds_ = seconds;
        main_.runStatusLabel()->setText(QString::fromStdString(
            RunStatusText(batch_ ? "batch run" : "single run", file_, place_, count_, seconds)));
        main_.runStatusLabel()->repaint();
    }
    void setBatch(bool batch) { batch_ = batch; }

  private:
    MainWindow& main_;
    AppController& ctl_;
    PlotFilesWindow* files_;
    QElapsedTimer clock_;
    std::string file_;
    int place_ = 0, count_ = 0;
    long long shownSeconds_ = -1;
    bool batch_ = false;
};

// The busy pointer over every window while the package runs.
class BusyPointer {
  public:
    // The override cursor is pushed and popped, so a nested busy cursor is restored correctly.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
} // namespace

void MainWindow::runIntersections() {
    QtProcessRunner runner;
    WindowRunHooks hooks(*this, ctl_, plotFiles_);
    // The box is read before RunIntersections, which clears it.
    hooks.setBatch(ctl_.state().Package.BatchRun); // the run clears the box as it starts
    runStatus_->show();
    {
        // Plot files swapped and put back, the package's output read back.
        const FolderWatcher::OwnWrites own(*watcher_);
        const BusyPointer busy;
        RunIntersections(ctl_.state(), ctl_.ui(), runner, hooks);
    }
    runStatus_->setText(Q(ctl_.state().Package.Summary));
    runStatus_->setToolTip(runStatus_->text());
    if (packageSettings_) packageSettings_->refill(); // the "Batch run" box is cleared by a batch
    ctl_.sync(ChangeOrigin::Run);
}

void MainWindow::showHelp() {
    // A help file beside the executable comes first; else the manual installed
    // with the program opens in the program's own help window (which needs no
    // web browser).
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString chm = exeDir + "/GBX_View.chm";
    const std::string manual = ManualPath(Std(exeDir));
    // The file opens with the system's handler, and a failure is not reported.
    if (QFileInfo::exists(chm))
        QDesktopServices::openUrl(QUrl::fromLocalFile(chm));
    else if (!manual.empty()) {
        // One help window is made and reused, so its history survives between calls.
        if (!help_) help_ = new HelpWindow(this);
        help_->showManual(Q(manual));
    } else
        ctl_.ui().message("Error: the user manual is not installed beside " + Std(exeDir) + ".");
}

void MainWindow::copyExamples() {
    if (examplesFolder.empty()) {
        ctl_.ui().message("Error: the examples are not installed beside " +
                          Std(QCoreApplication::applicationDirPath()) + ".");
        return;
    }
    const auto into = chooseExamplesTarget(QDir::homePath());
    if (!into) return;
    // nullopt means nothing was copied, and the user is asked nothing more. Otherwise the folder
    // the examples went into is returned.
    const auto folder = CopyExamples(examplesFolder, Std(QDir::cleanPath(*into)), ctl_.ui());
    if (!folder) return;
    const std::string first = JoinPath(*folder, ExampleFirstPlot);
    // Plots on the chart are kept unless the user agrees to replace them.
    if (!ctl_.state().Model.Plots.empty() &&
        !ctl_.ui().confirm("The examples are copied to " + *folder + ". Open " + ExampleFirstPlot +
                           " there in place of the plots shown?"))
        return;
    loadIntoFolder(Q(first), true);
}

void MainWindow::showAbout() {
    if (about_) about_->exec();
}

void MainWindow::saveSettings() {
    const AppState& st = ctl_.state();
    // Without a settings folder nothing is written, and no message is shown.
    if (st.ConfigDir.empty()) return;
    const auto error =
        WriteSettings(JoinPath(st.ConfigDir, std::string(SettingsFileName)), st.Config);
    if (error) ctl_.ui().message("Error: " + *error);
}

void MainWindow::exitProgram() {
    WriteComments(ctl_.state().Folder, ctl_.state().Model.WorkDir, ctl_.ui());
    saveSettings();
    // The flag is set before close(), so the closeEvent that follows does not write the settings
    // and comments a second time.
    settingsSaved_ = true;
    ClearPlots(ctl_.state().Model);
    close();
    QApplication::quit();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Left and Up step back, Right and Down step forward, each only while its button is enabled.
    // Every other key goes to QMainWindow.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (previous_->isEnabled()) previousFile();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (next_->isEnabled()) nextFile();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing always ends the program, tool windows included.
    if (!settingsSaved_) {
        saveSettings();
        WriteComments(ctl_.state().Folder, ctl_.state().Model.WorkDir, ctl_.ui());
    }
    settingsSaved_ = true;
    event->accept();
    QApplication::quit();
}

} // namespace gbx
