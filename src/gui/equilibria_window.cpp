// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equilibria_window.h"

#include "app_controller.h"
#include "chart/chart_renderer.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "commands/save_plot.h"
#include "equilibria/equilibria_lists.h"
#include "model/plot_file_writer.h"
#include "plotfiles/plot_file_list.h"
#include "qt_ui.h"
#include "style_menu.h"
#include "util/files.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace gbx {

namespace {

constexpr QRgb SelectedText = qRgb(0xFF, 0x00, 0xFF);        // magenta
constexpr QRgb SelectedTextCurrent = qRgb(0xFF, 0xBB, 0xFF); // light magenta on the highlight

// Draws the items of selected equilibria bold in magenta; the check box and
// the background are drawn by the list's style as usual.
class EquilibriumItemDelegate : public QStyledItemDelegate {
  public:
    // Parented to the list, so Qt deletes it with the list; it reads the live state at each paint
    // instead of storing looks per item.
    EquilibriumItemDelegate(const AppState& state, QListWidget* list)
        : QStyledItemDelegate(list), state_(state), list_(list) {}

  protected:
    // Only the font and text colours change after the base fill. Setting HighlightedText as well
    // keeps a selected equilibrium magenta when its row is highlighted; a change of Selected shows
    // on the next repaint without refilling the list.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const ItemLook look =
            EquilibriumItemLook(state_, index.row(), index.row() == list_->currentRow());
        if (!look.Bold) return;
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, look.Color);
        option->palette.setColor(QPalette::HighlightedText, look.Color);
    }

  private:
    const AppState& state_;
    QListWidget* list_;
};

// Only items whose state differs are touched, and rows beyond the end of checks count as off; the
// blocker keeps itemChanged from running the check commands.
void SetChecks(QListWidget* list, const std::vector<bool>& checks) {
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) {
        const bool on = std::size_t(i) < checks.size() && checks[std::size_t(i)];
        QListWidgetItem* item = list->item(i);
        if ((item->checkState() == Qt::Checked) != on)
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// texts: strings or abbreviations.
template <class Text> void Fill(QListWidget* list, const std::vector<Text>& texts) {
    // Every item starts unchecked; the callers apply the states from the view afterwards with
    // SetChecks.
    const QSignalBlocker block(list);
    list->clear();
    for (const Text& text : texts) {
        auto* item = new QListWidgetItem(FromCp1252(text), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

} // namespace

ItemLook EquilibriumItemLook(const AppState& state, int row, bool isCurrentRow) {
    const auto& series = state.Chart.Series;
    if (row < 0 || std::size_t(row) >= series.size()) return {};
    const int tag = series[std::size_t(row)].Tag;
    if (tag < 0 || std::size_t(tag) >= state.Model.Equilibria.size()) return {};
    if (!state.Model.Equilibria[std::size_t(tag)].Selected) return {};
    return {true, QColor::fromRgb(isCurrentRow ? SelectedTextCurrent : SelectedText)};
}

EquilibriaWindow::EquilibriaWindow(AppController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctl_(controller) {
    setObjectName("EquilibriaWindow");
    setWindowTitle("Equilibria: 0");
    setMinimumSize(250, 250);
    // The handlers ask for a colour and a file name through these members, which the constructor
    // sets to the dialogs below.
    chooseColor = [this](const QColor& current) { return AskColor(current, this); };
    chooseSaveFile = [this](const QString& folder, const QString& name) -> std::optional<QString> {
        QFileDialog dialog(this, "Save GBX file", folder);
        // Qt's own dialog rather than the platform's; the suggested name is preselected, and
        // cancelling or selecting nothing returns nullopt.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter("All files (*)");
        dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };

    equilibria_ = new QListWidget(this);
    equilibria_->setObjectName("equilibriaList");
    equilibria_->setToolTip("Right mouse button - pop-up menu");
    // Right clicks come out as customContextMenuRequested, which buildMenu connects to the pop-up
    // menu.
    equilibria_->setContextMenuPolicy(Qt::CustomContextMenu);
    equilibria_->setItemDelegate(new EquilibriumItemDelegate(ctl_.state(), equilibria_));
    // Key presses on both lists pass through eventFilter first, which can take them before the
    // list's own handling.
    equilibria_->installEventFilter(this);

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const char* name, const QString& caption,
                         void (EquilibriaWindow::*slot)()) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        column->addWidget(b);
    };
    addButton("showAllButton", "Show all", &EquilibriaWindow::showAll);
    addButton("hideAllButton", "Hide all", &EquilibriaWindow::hideAll);
    addButton("invertButton", "Invert", &EquilibriaWindow::invert);
    addButton("showNodesButton", "Show nodes", &EquilibriaWindow::showNodes);
    addButton("hideNodesButton", "Hide nodes", &EquilibriaWindow::hideNodes);
    column->addSpacing(8);
    auto* caption = new QLabel("Components", panel);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet("color: #800000;"); // maroon
    auto* header = new QHBoxLayout;
    header->addWidget(caption);
    header->addStretch();
    componentsCount_ = new QLabel("0", panel);
    componentsCount_->setObjectName("componentsCount");
    header->addWidget(componentsCount_);
    column->addLayout(header);
    components_ = new QListWidget(panel);
    components_->setObjectName("componentsList");
    components_->installEventFilter(this);
    column->addWidget(components_, 1);
    // Wide enough for the caption and a count of three digits beside it.
    const int headerWidth = QFontMetrics(bold).horizontalAdvance(caption->text()) +
                            header->spacing() + fontMetrics().horizontalAdvance("0000");
    panel->setFixedWidth(std::max(110, headerWidth));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(equilibria_, 1);
    row->addWidget(panel);

    buildMenu();
    connect(equilibria_, &QListWidget::itemChanged, this, &EquilibriaWindow::equilibriumChanged);
    connect(components_, &QListWidget::itemChanged, this, &EquilibriaWindow::componentChanged);
    // A double click toggles the nodes of that row's equilibrium, the same as Return or Enter in
    // equilibriaKey.
    connect(equilibria_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int i = equilibria_->row(item);
        ToggleNodes(ctl_.state(), i);
        changed(i);
    });
    connect(components_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { isolate(components_->row(item)); });
    // The current row is written to the state so that refill() can restore it after the list is
    // rebuilt.
    connect(equilibria_, &QListWidget::currentRowChanged, this,
            [this](int row) { ctl_.state().EquilibriaView.Selected = row; });
    // Any chart change rebuilds both lists; a style change only updates the checks and repaints,
    // keeping the current rows.
    connect(&ctl_, &AppController::chartChanged, this, &EquilibriaWindow::refill);
    connect(&ctl_, &AppController::equilibriumStyled, this, &EquilibriaWindow::refreshChecks);
    refill();
}

// AddStyleCommands returns the actions it adds; three are kept so that aboutToShow can enable
// them.
void EquilibriaWindow::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName("equilibriaMenu");
    const StyleMenu style = AddStyleCommands(
        menu_, this, [this] { toggleSelected(); }, [this] { changeColor(); },
        [this](int w) { changeWidth(w); }, [this](int code) { changeSymbol(code); });
    selectAction_ = style.Select;
    colorAction_ = style.Color;
    widthMenu_ = style.Width;
    QMenu* save = menu_->addMenu("Save to a text file");
    save->setObjectName("saveListMenu");
    QAction* thisPlot = save->addAction("This plot", this, &EquilibriaWindow::saveThisPlotList);
    thisPlot->setObjectName("thisPlotAction");
    QAction* allPlots = save->addAction("All plots", this, &EquilibriaWindow::saveAllPlotsList);
    allPlots->setObjectName("allPlotsAction");
    QAction* saveAs =
        menu_->addAction("Save GBX file as...", this, &EquilibriaWindow::savePlotFileAs);
    saveAs->setObjectName("savePlotFileAsAction");
    // Select, Color and Width act on the current row, so they are disabled while the list is
    // empty; the save entries stay enabled.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const bool any = equilibria_->count() > 0;
        selectAction_->setEnabled(any);
        colorAction_->setEnabled(any);
        widthMenu_->setEnabled(any);
    });
    connect(equilibria_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(equilibria_->viewport()->mapToGlobal(pos)); });
}

// Fill leaves every item unchecked, so the checks from the view are applied after both lists are
// built. Filling clears the current row, and a stored Selected outside the new count leaves none;
// the components list always starts at its first row.
void EquilibriaWindow::refill() {
    const EquilibriaList& view = ctl_.state().EquilibriaView;
    Fill(equilibria_, view.Items);
    Fill(components_, view.ComponentItems);
    SetChecks(equilibria_, view.Checked);
    SetChecks(components_, view.ComponentChecked);
    {
        const QSignalBlocker block(equilibria_);
        if (view.Selected >= 0 && view.Selected < equilibria_->count())
            equilibria_->setCurrentRow(view.Selected);
    }
    if (components_->count() > 0) {
        const QSignalBlocker block(components_);
        components_->setCurrentRow(0);
    }
    setWindowTitle(QString("Equilibria: %1").arg(equilibria_->count()));
    componentsCount_->setText(QString::number(components_->count()));
}

// Unlike refill() it keeps the items, current rows and scroll positions; the viewport update makes
// the delegate redraw the bold and colour of selected equilibria.
void EquilibriaWindow::refreshChecks() {
    const EquilibriaList& view = ctl_.state().EquilibriaView;
    SetChecks(equilibria_, view.Checked);
    SetChecks(components_, view.ComponentChecked);
    equilibria_->viewport()->update();
}

// Every command ends here: the controller's sync() carries the changed state on to the rest of the
// program.
void EquilibriaWindow::changed(int series) {
    ctl_.sync();
}

// The row is taken from the list at the moment of the signal; the command receives the new check
// state.
void EquilibriaWindow::equilibriumChanged(QListWidgetItem* item) {
    const int i = equilibria_->row(item);
    SetEquilibriumChecked(ctl_.state(), i, item->checkState() == Qt::Checked);
    changed(i);
}

void EquilibriaWindow::componentChanged(QListWidgetItem* item) {
    SetComponentChecked(ctl_.state(), components_->row(item), item->checkState() == Qt::Checked);
    changed(-1);
}

void EquilibriaWindow::showAll() {
    SetAllEquilibria(ctl_.state(), true);
    changed(-1);
}

void EquilibriaWindow::hideAll() {
    SetAllEquilibria(ctl_.state(), false);
    changed(-1);
}

void EquilibriaWindow::invert() {
    InvertEquilibria(ctl_.state());
    changed(-1);
}

void EquilibriaWindow::showNodes() {
    SetAllNodes(ctl_.state(), true);
    changed(-1);
}

void EquilibriaWindow::hideNodes() {
    SetAllNodes(ctl_.state(), false);
    changed(-1);
}

void EquilibriaWindow::isolate(int component) {
    IsolateComponent(ctl_.state(), component);
    changed(-1);
}

void EquilibriaWindow::toggleSelected() {
    // The current row is passed as it is, including -1 when no row is current.
    const int i = equilibria_->currentRow();
    ToggleSelected(ctl_.state(), i);
    changed(i);
}

void EquilibriaWindow::changeColor() {
    const int i = equilibria_->currentRow();
    const auto& series = ctl_.state().Chart.Series;
    // Checked before indexing, since a dialog must not open for a row that has no series.
    if (i < 0 || std::size_t(i) >= series.size()) return;
    const auto chosen = chooseColor(ToQColor(series[std::size_t(i)].Color));
    // An empty result means the dialog was cancelled; the colour stays and nothing is synced.
    if (!chosen) return;
    // ChangeCurveColor reports whether the colour was taken, and only then is the state synced.
    if (ChangeCurveColor(ctl_.state(), ctl_.ui(), i, ToTColor(*chosen))) changed(i);
}

void EquilibriaWindow::changeWidth(int width) {
    const int i = equilibria_->currentRow();
    SetCurveWidth(ctl_.state(), i, width);
    changed(i);
}

void EquilibriaWindow::changeSymbol(int code) {
    const int i = equilibria_->currentRow();
    SetCurveSymbol(ctl_.state(), i, code);
    changed(i);
}

void EquilibriaWindow::saveThisPlotList() {
    const AppState& st = ctl_.state();
    // Writes the items as the list shows them, for the plot file that selectedPlotFile() picks.
    WriteEquilibriaList(st.Folder, st.Model, st.EquilibriaView.Items, ctl_.ui(),
                        selectedPlotFile());
}

void EquilibriaWindow::saveAllPlotsList() {
    WriteAllEquilibriaList(ctl_.state().Folder, ctl_.state().Model, ctl_.ui());
}

void EquilibriaWindow::savePlotFileAs() {
    AppState& st = ctl_.state();
    // The source is resolved first, and the save dialog opens only if there is one; it starts in
    // the work folder with the source's file name.
    const auto source =
        SelectedPlotFile(st.Folder.PlotFileList, st.Model.WorkDir, ctl_.ui(), selectedPlotFile());
    if (!source) return;
    const auto dest = chooseSaveFile(QString::fromStdString(st.Model.WorkDir),
                                     QString::fromStdString(FileNameOf(*source)));
    if (!dest) return;
    // The chosen name is made absolute before saving, and plotFileReopened is emitted only when
    // SavePlotFileAs succeeds.
    if (SavePlotFileAs(st, ctl_.ui(), *source, AbsolutePath(dest->toStdString())))
        emit plotFileReopened();
}

// Returns true when the key was used, which stops the list from handling it. Return or Enter
// toggles nodes like a double click, Insert toggles the check; *, + and - act only from the
// keypad, so these keys on the main keyboard still reach the list.
bool EquilibriaWindow::equilibriaKey(int key, bool keypad) {
    const int i = equilibria_->currentRow();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ToggleNodes(ctl_.state(), i);
        changed(i);
        return true;
    case Qt::Key_Insert:
        ToggleEquilibriumCheck(ctl_.state(), i);
        changed(i);
        return true;
    case Qt::Key_Asterisk:
        if (!keypad) return false;
        invert();
        return true;
    case Qt::Key_Plus:
        if (!keypad) return false;
        showAll();
        return true;
    case Qt::Key_Minus:
        if (!keypad) return false;
        hideAll();
        return true;
    default:
        return false;
    }
}

// Return or Enter isolates the current component like a double click; Insert toggles its check.
bool EquilibriaWindow::componentsKey(int key) {
    const int i = components_->currentRow();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        isolate(i);
        return true;
    case Qt::Key_Insert:
        ToggleComponentCheck(ctl_.state(), i);
        changed(-1);
        return true;
    default:
        return false;
    }
}

// Only key presses are inspected. For an empty list the filter returns false, so the key goes on
// to the list untouched; the keypad modifier decides whether *, + and - are commands.
bool EquilibriaWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == equilibria_) {
        if (equilibria_->count() == 0) return false; // an empty list ignores keys
        return equilibriaKey(key->key(), key->modifiers() & Qt::KeypadModifier);
    }
    if (watched == components_) {
        if (components_->count() == 0) return false;
        return componentsKey(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gbx
