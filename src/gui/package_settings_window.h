// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "GBX Settings" window: where the package is, its databases with the
// one in use and its solution, and how the next run is made ("DOSBox",
// "Paused run", "Batch run"). A modal dialog; the list mirrors the settings'
// databases item for entry, and every change is made by a core routine.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace gbx {

class AppController;

class PackageSettingsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PackageSettingsWindow(AppController& controller, QWidget* parent = nullptr);

    // Chooses a file; replaced by tests. Gets the title, the initial folder and
    // the filter; returns the chosen path or nothing on Cancel.
    std::function<std::optional<QString>(const QString& title, const QString& folder,
                                         const QString& filter)>
        chooseFile;

    // Fills the controls from the state (at start-up and whenever it is shown).
    void refill();

    QListWidget* databaseList() const { return list_; }
    QLabel* packageFolderLabel() const { return folder_; }
    QCheckBox* dosBoxBox() const { return dosBox_; }
    QCheckBox* pausedBox() const { return paused_; }
    QCheckBox* batchBox() const { return batch_; }

  public slots:
    void addDatabase();
    void chooseSolution();
    void deleteDatabase();
    void selectDatabase();

  signals:
    // The database in use or its list item changed: the menu caption follows.
    void menuCaptionChanged(const QString& caption);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void refillList();
    void announceCaption();

    AppController& ctl_;
    QLabel* folder_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* dosBox_ = nullptr;
    QCheckBox* paused_ = nullptr;
    QCheckBox* batch_ = nullptr;
};

} // namespace gbx
