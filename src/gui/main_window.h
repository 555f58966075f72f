// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the chart of the loaded plots, the status line with the
// cursor readout, what the package is doing (and how its last run went) and
// the next/previous buttons, and the main menu. Handlers
// call core commands and then tell the controller what changed.
#pragma once

#include "desktop_layout.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QFileDialog;
class QLabel;
class QMenu;
class QToolButton;

namespace gbx {

struct RefreshReport;
class AppController;
class AveragesWindow;
class ChangesFromDisk;
class ChartWidget;
class FolderWatcher;
class HelpWindow;
class OptionsWindow;
class PackageSettingsWindow;
class PlotFilesWindow;
class SessionActions;
class UndoRecorder;

// The filter of the plot-file types on an Open dialog: "GBX diagrams (*.P1
// *.P2)" and "All files (*)", matched without regard to case.
// The Open dialog's file types: the plot-file types, then, with sessions,
// "Sessions (*.gbxs)", then every file.
void ApplyPlotFileFilter(QFileDialog& dialog, const std::vector<std::string>& extensions,
                         bool sessions = false);

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(AppController& controller, QWidget* parent = nullptr);

    ChartWidget* chart() const { return chart_; }
    void setPlotFilesWindow(PlotFilesWindow* w);
    void setEquilibriaWindow(QWidget* w);
    void setCmpWindow(QWidget* w);
    // Enables Windows > Options.
    void setOptionsWindow(OptionsWindow* w);
    void setAveragesWindow(AveragesWindow* w);
    // Any other window a desktop places (the table of averages, Find).
    void setDesktopWindow(DesktopWindow which, QWidget* w) { desktopWindows_[which] = w; }
    const DesktopWindowSet& desktopWindows() const { return desktopWindows_; }
    void setAboutWindow(QDialog* w) { about_ = w; }
    void setPackageSettingsWindow(PackageSettingsWindow* w);

    // The table of averages as an intersection run sees it: while the table
    // is shown, its rows in table order (caption, ticked), from which a batch
    // run takes the ticked ones; refreshTable shows the averages read back.
    std::optional<std::vector<std::pair<std::string, bool>>> tableRows() const;
    void refreshTable();

    // The first plot of the run: the file named on the command line (relative
    // to the current folder; its folder is the working folder) or one chosen
    // in the Open dialog. A session file (by its ending, or any file with
    // session) is opened as a session. False when the user cancelled the dialog.
    bool loadFirstPlot(const std::optional<QString>& argument, bool session = false);
    // Whether loadFirstPlot opened a session (which chose the open windows).
    bool openedSessionAtStart() const { return sessionAtStart_; }

    // Selects the last loaded file in the plot-file list and enables the step buttons.
    void updateStepButtons();

    // Chooses a plot file (or a session, while offerSessions); replaced by
    // tests. Gets the initial folder and the preset file name; returns the
    // chosen path or nothing on Cancel.
    std::function<std::optional<QString>(const QString& folder, const QString& preset)> chooseFile;

    // Chooses the overlay file to write; replaced by tests. Gets the proposed
    // path; returns the chosen path or nothing on Cancel.
    std::function<std::optional<QString>(const QString& proposal)> chooseOverlayFile;
    // Asks for the folder to copy the examples into (a folder dialog; tests
    // replace it).
    std::function<std::optional<QString>(const QString& start)> chooseExamplesTarget;
    // The examples Help > Copy the examples copies: those installed with the
    // program (beside its executable in a build folder); empty when missing.
    std::string examplesFolder;

    QToolButton* nextButton() const { return next_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* stopButton() const { return stop_; }
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* windowsMenu() const { return windowsMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    UndoRecorder* undoRecorder() const { return undo_; }
    SessionActions* sessionActions() const { return sessions_; }
    // Every view after a session was opened (its chart is built already).
    void sessionOpened();
    QAction* runAction() const { return run_; }
    QAction* databaseAction() const { return database_; }
    QLabel* statusLabel() const { return status_; }
    // What the package is doing while it runs, and the summary of its last run.
    QLabel* runStatusLabel() const { return runStatus_; }
    // What the last refresh from disk read again (or why the folder is not watched).
    QLabel* folderNoteLabel() const { return folderNote_; }
    FolderWatcher* folderWatcher() const { return watcher_; }
    ChangesFromDisk* changesFromDisk() const { return changesFromDisk_; }
    bool stopRequested() const { return stopFlag_; }
    void resetStop() { stopFlag_ = false; }

  public slots:
    void open();
    void combine();
    // File › Refresh (F5): what changed in the working folder is read again.
    void refreshFolder();
    void repository();
    void openRecentFolder(int index);
    void copyToClipboard();
    // Copy › Save plot as a TVL file: the overlay file of the chart.
    void saveOverlayFile();
    void nextFile();
    void previousFile();
    void stopProcessing();
    void showHelp();
    void showAbout();
    // Help > Copy the examples: the installed examples into a folder the user
    // chooses, then the copy's first plot file opened.
    void copyExamples();
    // "&ZORIRIR.EXE": an intersection run, single or batch.
    void runIntersections();
    // "&Database: ...": the package settings window.
    void showPackageSettings();
    void exitProgram();
    // The averages of every file of the folder, or of the loaded plots only.
    void togglePlotAllAverages();
    // The table of averages of kind 0 "All", 1 "15s" or 2 "IR".
    void showAveragesTable(int kind);
    // "&Simple averages": every file of the folder, Simple.AVG, chart and table.
    void computeSimpleAverages();
    // Rebuilds the chart after a load and refreshes every view.
    void chartReloaded(bool fill = true);
    // Every view after a command has opened a file afresh in a working folder:
    // recent folders, caption, plot-file list, step buttons and the chart.
    void folderReloaded();

    // The desktop items of the Windows menu: one per desktop, then "<&Save desktop>".
    void rebuildDesktopMenu();
    // Places the windows as desktop index says (with visibility: also opens and
    // closes the tool windows) and makes it current.
    void applyDesktop(int index, bool visibility = true);
    // Stores the present layout under a name asked from the user.
    void saveDesktop();
    // Both axes of the chart as the settings give them (after a zoom).
    void resetZoom();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Plot files and folders dropped: the first opens, the others are
    // combined with it (all are combined while Ctrl is held).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void rebuildRecentMenu();
    // Loads the file (replacing the loaded plots or added to them); once it is
    // accepted its folder is the working folder and every view is refreshed.
    // A refused file changes nothing. Returns whether it was loaded.
    bool loadIntoFolder(const QString& file, bool replacing);
    // Combine: refused with a message when the file is already loaded.
    bool combineFile(const std::string& path);
    // Loads the plot files of a drop, in order.
    void loadDropped(const std::vector<std::string>& paths, bool combine);
    // The views after a refresh from disk.
    void folderRefreshed(const RefreshReport& report);
    // Refreshes the views that show the working folder.
    void updateCaption();
    void stepTo(int delta);
    // Writes the settings file (when the run has a settings folder).
    void saveSettings();

    AppController& ctl_;
    ChartWidget* chart_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* runStatus_ = nullptr;
    QLabel* folderNote_ = nullptr;
    FolderWatcher* watcher_ = nullptr;
    ChangesFromDisk* changesFromDisk_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* stop_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* windowsMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr; // the recent folders follow it
    UndoRecorder* undo_ = nullptr;
    SessionActions* sessions_ = nullptr;
    bool offerSessions_ = false; // the Open dialog lists sessions too (Open, not Combine)
    bool sessionAtStart_ = false;
    QAction* optionsAction_ = nullptr;
    QAction* run_ = nullptr;
    QAction* database_ = nullptr;
    PlotFilesWindow* plotFiles_ = nullptr;
    PackageSettingsWindow* packageSettings_ = nullptr;
    QWidget* equilibria_ = nullptr;
    QWidget* cmp_ = nullptr;
    QAction* plotAll_ = nullptr;
    AveragesWindow* averages_ = nullptr;
    QDialog* about_ = nullptr;
    HelpWindow* help_ = nullptr; // made when first asked for
    OptionsWindow* options_ = nullptr;
    DesktopWindowSet desktopWindows_;
    QString lastOpenName_;
    bool stopFlag_ = false;
    bool settingsSaved_ = false;
};

} // namespace gbx
