// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Plot-files window: the plot files of the working folder (by the checked
// plot-file types), the types themselves, what the chart builder reports
// about the loaded plots (counters and information memo), and beside the
// information the log of the last run of the package, kept until the next.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace gbx {

class AppController;
class MainWindow;

class PlotFilesWindow : public QWidget {
    Q_OBJECT
  public:
    PlotFilesWindow(AppController& controller, MainWindow* main, QWidget* parent = nullptr);

    int selectedFile() const;
    void selectFile(int index);
    // Loads the selected file, fresh or combined by the "Combine" box.
    void loadSelected();
    // Selects entry index and acts as a click on it (loads it, sets the step buttons).
    void clickFile(int index);
    bool combineChecked() const;

    QListWidget* fileList() const { return files_; }
    QListWidget* typeList() const { return types_; }
    QCheckBox* combineBox() const { return combine_; }
    QPlainTextEdit* memo() const { return memo_; }
    QPlainTextEdit* runLog() const { return runLog_; }
    QTabWidget* infoTabs() const { return tabs_; }

  public slots:
    void refillFiles();
    void refillInfo();
    // The run log from the state; shown (its tab brought forward) when asked.
    void refillRunLog(bool bringForward);
    void refresh();
    void addType();
    void deleteType();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refillTypes(int select);
    void typeChecked(QListWidgetItem* item);

    AppController& ctl_;
    MainWindow* main_;
    QListWidget* files_ = nullptr;
    QListWidget* types_ = nullptr;
    QLabel* equilibriaCount_ = nullptr;
    QLabel* plotsCount_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QPlainTextEdit* runLog_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QCheckBox* combine_ = nullptr;
    QCheckBox* addCmp_ = nullptr;
    QAction* deleteAction_ = nullptr;
};

} // namespace gbx
