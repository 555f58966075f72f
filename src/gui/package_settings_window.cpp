// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "package_settings_window.h"

#include "app_controller.h"
#include "runner/package_settings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace gbx {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* Title(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet("color: #800000;");
    return l;
}
} // namespace

// Every handler writes into the controller's state and then calls refill() or announceCaption().
// chooseFile is set here to a non-native dialog for one existing file, and it returns nothing on
// Cancel or when no file is selected.
PackageSettingsWindow::PackageSettingsWindow(AppController& controller, QWidget* parent)
    : QDialog(parent), ctl_(controller) {
    setObjectName("PackageSettingsWindow");
    setWindowTitle("GBX Settings");
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Title("GBX directory:", this));
    folder_ = new QLabel(this);
    folder_->setObjectName("packageFolder");
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(folder_);
    column->addSpacing(6);
    column->addWidget(Title("Thermodynamic databases", this));

    auto* row = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName("databaseList");
    list_->setMinimumSize(220, 120);
    row->addWidget(list_, 1);
    auto* buttons = new QVBoxLayout;
    // No button is an auto-default, so Enter in the dialog reaches only "Select", which is made
    // the default further down.
    auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("addButton", "Add", &PackageSettingsWindow::addDatabase);
    button("solutionButton", "Solution", &PackageSettingsWindow::chooseSolution);
    button("deleteButton", "Delete", &PackageSettingsWindow::deleteDatabase);
    buttons->addStretch(1);
    row->addLayout(buttons);
    column->addLayout(row, 1);

    auto* boxes = new QHBoxLayout;
    dosBox_ = new QCheckBox("DOSBox", this);
    dosBox_->setObjectName("dosBoxBox");
    paused_ = new QCheckBox("Paused run", this);
    paused_->setObjectName("pausedBox");
    batch_ = new QCheckBox("Batch run", this);
    batch_->setObjectName("batchBox");
    boxes->addWidget(dosBox_);
    boxes->addWidget(paused_);
    boxes->addWidget(batch_);
    boxes->addStretch(1);
    auto* select = new QPushButton("Select", this);
    select->setObjectName("selectButton");
    select->setDefault(true);
    connect(select, &QPushButton::clicked, this, &PackageSettingsWindow::selectDatabase);
    boxes->addWidget(select);
    column->addLayout(boxes);

    connect(list_, &QListWidget::itemDoubleClicked, this, &PackageSettingsWindow::selectDatabase);
    // The check boxes write straight into the state. refill() blocks their signals, so showing the
    // state never writes it back.
    connect(paused_, &QCheckBox::toggled, this,
            [this](bool on) { ctl_.state().Config.GBXPaused = on; });
    connect(batch_, &QCheckBox::toggled, this,
            [this](bool on) { ctl_.state().Package.BatchRun = on; });
    // One box drives two fields: using DOSBox also sets ForceDB, and clearing it clears both.
    connect(dosBox_, &QCheckBox::toggled, this, [this](bool on) {
        ctl_.state().Package.UseDosBox = on;
        ctl_.state().Config.ForceDB = on;
    });

    chooseFile = [this](const QString& title, const QString& folder,
                        const QString& filter) -> std::optional<QString> {
        QFileDialog dialog(this, title, folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // The filter string is split into separate name filters. "GBX databases (...);;All files
        // (*)" gives two entries in the dialog.
        dialog.setNameFilters(filter.split(";;"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    refill();
}

void PackageSettingsWindow::refillList() {
    const Settings& s = ctl_.state().Config;
    // The blocker keeps clear() and the new rows from sending current-row signals. A row is
    // selected only when CurrentTDB is a valid index, so -1 or an index past the end leaves none
    // selected.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const tDatabase& db : s.Databases)
        list_->addItem(Q(DatabaseItem(db)));
    if (s.CurrentTDB >= 0 && s.CurrentTDB < list_->count()) list_->setCurrentRow(s.CurrentTDB);
}

void PackageSettingsWindow::refill() {
    const AppState& st = ctl_.state();
    folder_->setText(Q(st.Config.GBXDir));
    refillList();
    // The blockers stay in force until refill() returns, so setChecked does not reach the toggled
    // handlers. The tooltip follows UseDosBox, not whether the box is enabled.
    const QSignalBlocker b1(dosBox_), b2(paused_), b3(batch_);
    dosBox_->setChecked(st.Package.UseDosBox);
    dosBox_->setEnabled(st.Package.DosBoxEditable);
    dosBox_->setToolTip(st.Package.UseDosBox
                            ? "The package runs inside DOSBox: " + Q(st.Package.DosBoxProgram)
                            : "DOSBox was not found: the package can not run");
    paused_->setChecked(st.Config.GBXPaused);
    batch_->setChecked(st.Package.BatchRun);
    announceCaption();
}

void PackageSettingsWindow::announceCaption() {
    emit menuCaptionChanged(Q(DatabaseMenuCaption(ctl_.state().Config)));
}

// The database list is prepared again before every showing, so the rows and the current row match
// the settings when the dialog appears.
void PackageSettingsWindow::showEvent(QShowEvent* event) {
    PrepareDatabaseList(ctl_.state().Config);
    refill();
    QDialog::showEvent(event);
}

void PackageSettingsWindow::addDatabase() {
    AppState& st = ctl_.state();
    const auto file = chooseFile("Add a GBX database", Q(AddDatabaseFolder(st)),
                                 "GBX databases (*.DAT *.TDB *.dat *.tdb);;All files (*)");
    // A cancelled dialog leaves the state and the list unchanged.
    if (!file) return;
    AddDatabase(st, ctl_.ui(), file->toStdString());
    refill();
}

void PackageSettingsWindow::chooseSolution() {
    const int item = list_->currentRow();
    if (item < 0) return;
    AppState& st = ctl_.state();
    const auto file = chooseFile("Choose a GBX solution", Q(st.Config.GBXDir),
                                 "GBX solutions (*.SLN *.sln);;All files (*)");
    if (!file) return;
    // The row number is used as the index into Databases, because refillList adds one row per
    // database in order. refill() rebuilds the list, so the row is selected again afterwards.
    SetDatabaseSolution(st.Config, item, file->toStdString());
    refill();
    list_->setCurrentRow(item);
}

void PackageSettingsWindow::deleteDatabase() {
    const int item = list_->currentRow();
    if (item < 0) return;
    // After refill() the current row is CurrentTDB, or none when that index is out of range.
    DeleteDatabase(ctl_.state().Config, item);
    refill();
}

// Reached from the "Select" button and from a double click. With no row selected the dialog stays
// open. Otherwise the choice is stored, the menu caption is sent, and the dialog closes as
// accepted.
void PackageSettingsWindow::selectDatabase() {
    const int item = list_->currentRow();
    if (item < 0) return;
    SelectDatabase(ctl_.state().Config, item);
    announceCaption();
    accept();
}

} // namespace gbx
