// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_files_window.h"

#include "app_controller.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "main_window.h"
#include "plotfiles/plot_file_types.h"
#include "qt_ui.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace gbx {

namespace {
// Passes bytes read from the package's files through Cp1252ToUtf8 and reads the result as UTF-8,
// so extensions, memo lines and log lines all enter the widgets the same way.
QString FromFile(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}
} // namespace

// Builds three columns (file list, a middle column with the counters, tabs and buttons, and the
// type list) in a Qt::Tool window. It ends by filling the types and files from the state, because
// the controller's signals only report later changes. The counters stay at "0" until the first
// chartChanged.
PlotFilesWindow::PlotFilesWindow(AppController& controller, MainWindow* main, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctl_(controller), main_(main) {
    setObjectName("PlotFilesWindow");
    setMinimumSize(350, 200);
    // refillFiles rewrites this caption with the real count, for example "Plot-files: 12" for
    // twelve names.
    setWindowTitle("Plot-files: 0");

    files_ = new QListWidget(this);
    files_->setObjectName("fileList");
    files_->setFixedWidth(100);

    auto* middle = new QWidget(this);
    auto* header = new QGridLayout;
    header->addWidget(new QLabel("Equilibria:", middle), 0, 0);
    equilibriaCount_ = new QLabel("0", middle);
    equilibriaCount_->setObjectName("equilibriaCount");
    header->addWidget(equilibriaCount_, 0, 1);
    header->addWidget(new QLabel("Plots:", middle), 0, 2);
    plotsCount_ = new QLabel("0", middle);
    plotsCount_->setObjectName("plotsCount");
    header->addWidget(plotsCount_, 0, 3);
    header->setColumnStretch(4, 1);
    tabs_ = new QTabWidget(middle);
    tabs_->setObjectName("informationTabs");
    tabs_->setDocumentMode(true);
    memo_ = new QPlainTextEdit(tabs_);
    memo_->setObjectName("informationMemo");
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    runLog_ = new QPlainTextEdit(tabs_);
    runLog_->setObjectName("runLog");
    runLog_->setReadOnly(true);
    runLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    runLog_->setPlaceholderText(
        "The log of the next run of ZORIRIR.EXE (Analysis menu) comes here.");
    tabs_->addTab(memo_, "Information");
    tabs_->addTab(runLog_, "Run log");
    auto* buttons = new QHBoxLayout;
    auto* refreshButton = new QPushButton("Refresh", middle);
    refreshButton->setObjectName("refreshButton");
    combine_ = new QCheckBox("Combine", middle);
    combine_->setObjectName("combineBox");
    addCmp_ = new QCheckBox("Add CMP", middle);
    addCmp_->setObjectName("addCmpBox");
    // The box is set here, before its toggled signal is connected below, so this first setting is
    // not written back into the configuration.
    addCmp_->setChecked(ctl_.state().Config.AddCMP);
    buttons->addWidget(refreshButton);
    buttons->addWidget(combine_);
    buttons->addWidget(addCmp_);
    buttons->addStretch();
    auto* midColumn = new QVBoxLayout(middle);
    midColumn->setContentsMargins(0, 0, 0, 0);
    midColumn->addLayout(header);
    midColumn->addWidget(tabs_, 1);
    midColumn->addLayout(buttons);

    auto* right = new QWidget(this);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(new QLabel("Types:", right));
    types_ = new QListWidget(right);
    types_->setObjectName("typeList");
    types_->setFixedWidth(70);
    types_->setToolTip("Right mouse button - pop-up menu");
    // With a custom policy the list raises customContextMenuRequested, handled by the lambda
    // below. The filters go on both the list (keys) and its viewport, because mouse events reach
    // the viewport.
    types_->setContextMenuPolicy(Qt::CustomContextMenu);
    types_->installEventFilter(this);
    types_->viewport()->installEventFilter(this);
    rightColumn->addWidget(types_, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(files_);
    row->addWidget(middle, 1);
    row->addWidget(right);

    auto* menu = new QMenu(this);
    QAction* add = menu->addAction("Add");
    deleteAction_ = menu->addAction("Delete");
    connect(add, &QAction::triggered, this, &PlotFilesWindow::addType);
    connect(deleteAction_, &QAction::triggered, this, &PlotFilesWindow::deleteType);
    // Delete is offered only when there is a type to delete. The position comes in viewport
    // coordinates, so it is mapped from the viewport to place the menu.
    connect(types_, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& pos) {
        deleteAction_->setEnabled(types_->count() > 0);
        menu->popup(types_->viewport()->mapToGlobal(pos));
    });
    // itemChanged fires on every check-box change. refillTypes holds back the list's signals, so
    // filling the list never reaches typeChecked.
    connect(types_, &QListWidget::itemChanged, this, &PlotFilesWindow::typeChecked);
    // By the time itemClicked arrives, the click has already made the clicked row current, so
    // currentRow is the clicked entry.
    connect(files_, &QListWidget::itemClicked, this, [this] { clickFile(selectedFile()); });
    connect(refreshButton, &QPushButton::clicked, this, &PlotFilesWindow::refresh);
    // The box writes straight into the configuration; no command runs.
    connect(addCmp_, &QCheckBox::toggled, this,
            [this](bool on) { ctl_.state().Config.AddCMP = on; });
    // A new folder rebuilds the file list, and a new chart refreshes the counters and memo.
    connect(&ctl_, &AppController::folderChanged, this, &PlotFilesWindow::refillFiles);
    connect(&ctl_, &AppController::chartChanged, this, &PlotFilesWindow::refillInfo);
    refillTypes(0);
    refillFiles();
}

int PlotFilesWindow::selectedFile() const {
    return files_->currentRow();
}

void PlotFilesWindow::selectFile(int index) {
    // While the row is set from code, the list raises none of its signals.
    const QSignalBlocker block(files_);
    files_->setCurrentRow(index);
}

bool PlotFilesWindow::combineChecked() const {
    return combine_->isChecked();
}

void PlotFilesWindow::loadSelected() {
    const int index = selectedFile();
    // With no selection (row -1) nothing is loaded.
    if (index < 0) return;
    // A refused file leaves the chart and every view as they were.
    if (LoadSelectedPlot(ctl_.state(), ctl_.ui(), index, combineChecked()))
        main_->chartReloaded(true);
}

void PlotFilesWindow::clickFile(int index) {
    // An index outside the list, such as -1 or count, is ignored, and the step buttons are left as
    // they were.
    if (index < 0 || index >= files_->count()) return;
    selectFile(index);
    loadSelected();
    const int n = files_->count();
    // With n = 3, index 0 disables Previous and enables Next, and index 2 does the reverse. With n
    // = 1 both are off.
    main_->previousButton()->setEnabled(n >= 2 && index > 0);
    main_->nextButton()->setEnabled(n >= 2 && index < n - 1);
}

void PlotFilesWindow::refillFiles() {
    const auto& list = ctl_.state().Folder.PlotFileList;
    const QSignalBlocker block(files_);
    // Clearing drops the selection, so after a refill no file is selected.
    files_->clear();
    for (const std::string& name : list)
        files_->addItem(QString::fromStdString(name));
    setWindowTitle(QString("Plot-files: %1").arg(list.size()));
}

void PlotFilesWindow::refillInfo() {
    const PlotFilesInfo& info = ctl_.state().PlotFilesView;
    equilibriaCount_->setText(QString::number(info.EquilibriaCount));
    plotsCount_->setText(QString::number(info.PlotsCount));
    QString text;
    // Lines are joined with single newlines. Each is cut to MaxShownLine before conversion, and a
    // CR LF inside a line becomes LF.
    for (const std::string& line : info.Memo) {
        if (!text.isEmpty()) text += '\n';
        text += FromFile(CutLongLines(line, MaxShownLine)).replace("\r\n", "\n");
    }
    memo_->setPlainText(text);
}

void PlotFilesWindow::refillRunLog(bool bringForward) {
    QString text;
    for (const std::string& line : ctl_.state().Package.Log) {
        if (!text.isEmpty()) text += '\n';
        text += FromFile(CutLongLines(line, MaxShownLine));
    }
    runLog_->setPlainText(text);
    // The cursor goes to the end so the latest log lines are in view.
    runLog_->moveCursor(QTextCursor::End);
    // The Run log tab is brought forward only when asked. Otherwise the tab the user chose stays.
    if (bringForward) tabs_->setCurrentWidget(runLog_);
}

void PlotFilesWindow::refillTypes(int select) {
    const Settings& s = ctl_.state().Config;
    const QSignalBlocker block(types_);
    types_->clear();
    for (std::size_t i = 0; i < s.Extensions.size(); ++i) {
        auto* item = new QListWidgetItem(FromFile(s.Extensions[i]), types_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An extension with no flag counts as checked. With three extensions and ExtensionChecked
        // {false}, the first is unchecked and the other two are checked.
        const bool checked = i >= s.ExtensionChecked.size() || s.ExtensionChecked[i];
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // An out-of-range select, such as -1, leaves no current row.
    if (select >= 0 && select < types_->count()) types_->setCurrentRow(select);
}

void PlotFilesWindow::typeChecked(QListWidgetItem* item) {
    Settings& s = ctl_.state().Config;
    const int row = types_->row(item);
    if (row < 0) return;
    // Missing flags are padded with true, which matches how refillTypes shows them, so indexing by
    // row stays inside the vector.
    s.ExtensionChecked.resize(s.Extensions.size(), true);
    s.ExtensionChecked[std::size_t(row)] = item->checkState() == Qt::Checked;
    // The folder is read again so the file list follows the checked types.
    refresh();
}

void PlotFilesWindow::refresh() {
    // The folder is read anew, as on opening it.
    ctl_.run(ChangeOrigin::Load, [this] { ReloadFolderSideFiles(ctl_.state(), ctl_.ui()); });
}

void PlotFilesWindow::addType() {
    int added = -1;
    // added stays -1 when AddType reports no new type; the list is then not refilled.
    ctl_.run(ChangeOrigin::Load, [&] { added = AddType(ctl_.state(), ctl_.ui()); });
    if (added >= 0) refillTypes(added);
}

void PlotFilesWindow::deleteType() {
    const int row = types_->currentRow();
    // An empty list or no current row leaves the types untouched.
    if (types_->count() == 0 || row < 0) return;
    int select = -1;
    ctl_.run(ChangeOrigin::Load, [&] { select = DeleteType(ctl_.state(), ctl_.ui(), row); });
    // The list is always refilled. A select of -1 from DeleteType leaves no current row.
    refillTypes(select);
}

bool PlotFilesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == types_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        // Plus and minus count only from the keypad. Returning true keeps the list from also
        // handling these keys.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Insert || (keypad && key->key() == Qt::Key_Plus)) {
            addType();
            return true;
        }
        if (key->key() == Qt::Key_Delete || (keypad && key->key() == Qt::Key_Minus)) {
            deleteType();
            return true;
        }
    }
    if (watched == types_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The pop-up menu acts on the type under the pointer.
            const auto* m = static_cast<QMouseEvent*>(event);
            // A press on empty space leaves the current row as it was.
            if (QListWidgetItem* item = types_->itemAt(m->position().toPoint()))
                types_->setCurrentItem(item);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // A double-click on empty space adds a type. A double-click on an item falls through
            // to the list's own handling.
            if (!types_->itemAt(m->position().toPoint())) {
                addType();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gbx
