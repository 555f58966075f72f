// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options_window.h"

#include "app_controller.h"
#include "averaging/simple_averages.h"
#include "chart/chart_renderer.h"
#include "config/colors.h"
#include "qt_ui.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gbx {

namespace {

// Converts with Qt's own conversion, which encodes the text as UTF-8; every commit callback
// receives its text this way.
std::string Std(const QString& s) {
    return s.toStdString();
}

// The colour list: a drop on an item moves the dragged colour there; drags
// from elsewhere are not taken.
class ColorListWidget : public QListWidget {
  public:
    using QListWidget::QListWidget;
    // Called with the row the drag started from and the row it was dropped on, both counted in the
    // list as it was before the drop. While it is unset, a drop is still accepted but nothing
    // moves.
    std::function<void(int from, int to)> onMove;

  protected:
    void dropEvent(QDropEvent* event) override {
        // Only drags that started in this same list are taken; anything dragged in from another
        // widget or program is refused here.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        // The dragged item is taken to be the current row, since pressing on an item to drag it
        // makes it current.
        const int from = currentRow();
        const QModelIndex at = indexAt(event->position().toPoint());
        // Copy, not move: the list is rebuilt from the settings, and the view
        // must not remove the dragged row afterwards.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // A drop below the last item gives an invalid index, so nothing is moved even though the
        // event was accepted.
        if (at.isValid() && from >= 0 && onMove) onMove(from, at.row());
    }
};

// An edit with up-down buttons whose text may hold any whole number (the
// window refuses it with a message); the buttons step through onStep.
class UpDownField : public QSpinBox {
  public:
    // The wide range lets the spin box's validator pass any typed number in it; the real bounds of
    // each setting are checked when the text is committed.
    explicit UpDownField(QWidget* parent) : QSpinBox(parent) { setRange(-99999, 99999); }
    // Receives the number of steps, positive for up and negative for down.
    std::function<void(int steps)> onStep;
    QLineEdit* edit() const { return lineEdit(); }
    // The base class's own value change is skipped: the setting itself is stepped by onStep, which
    // then writes the new value back into the field. Without onStep the buttons do nothing.
    void stepBy(int steps) override {
        if (onStep) onStep(steps);
    }

  protected:
    // Both buttons stay enabled at any value, because the spin box's range is not the setting's
    // range, and the setting decides where stepping stops.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

void SetBold(QLineEdit* edit, bool bold) {
    QFont f = edit->font();
    f.setBold(bold);
    edit->setFont(f);
}

} // namespace

OptionsWindow::OptionsWindow(AppController& controller, QWidget* parent)
    : QWidget(parent, Qt::Tool), ctl_(controller) {
    setObjectName("OptionsWindow");
    setWindowTitle("Options");
    // The default colour chooser opens the colour dialog on the current colour and gives nothing
    // on Cancel; as a member it can be replaced.
    chooseColor = [this](TColor current) -> std::optional<TColor> {
        const auto c = AskColor(ToQColor(current), this);
        if (!c) return std::nullopt;
        return ToTColor(*c);
    };

    // Each build function records its widgets in range_, increment_, whole_, boxes_ and the like,
    // which refill then reads. That is why every tab must be built before refill runs.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("optionTabs");
    tabs_->addTab(buildAxesTab(), "Axes");
    tabs_->addTab(buildAveragesTab(), "Averages");
    tabs_->addTab(buildColorsTab(), "Colors");
    tabs_->addTab(buildParametersTab(), "Parameters");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(tabs_);
    // The window's size follows its contents.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // A changed chart or changed axes refill only the axis range fields; the rest of the window
    // keeps what it shows.
    connect(&ctl_, &AppController::chartChanged, this, &OptionsWindow::refillAxisFields);
    connect(&ctl_, &AppController::axesChanged, this, &OptionsWindow::refillAxisFields);
    refill();
}

OptionsWindow::~OptionsWindow() {
    // Closing moves the focus away from a field, which would commit it into a
    // half-destroyed window.
    for (QObject* child : findChildren<QObject*>()) {
        // Drops every connection from a child to this window and every event filter installed
        // here, so a focus change during teardown reaches neither commitEdit nor eventFilter.
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
}

// --- Building ---

QLineEdit* OptionsWindow::addEdit(QWidget* parent, const char* name,
                                  std::function<void(const std::string&)> commit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The default width; addWholeField narrows its plain edits further afterwards.
    edit->setMaximumWidth(90);
    watchEdit(edit, std::move(commit));
    // editingFinished fires on Enter and on losing the focus; commitEdit then decides whether the
    // text was actually changed.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitEdit(edit); });
    return edit;
}

void OptionsWindow::watchEdit(QLineEdit* edit, std::function<void(const std::string&)> commit) {
    edit->installEventFilter(this); // double clicks
    // One commit per edit; registering the same edit again replaces its callback.
    commits_[edit] = std::move(commit);
}

QWidget* OptionsWindow::addWholeField(QWidget* parent, WholeField field, bool upDown) {
    // names.at throws for a field missing from this map, so any new WholeField needs its object
    // name added here.
    static const std::map<WholeField, const char*> names = {
        {WholeField::LabelSepX, "labelSepXField"},   {WholeField::LabelSepY, "labelSepYField"},
        {WholeField::MinDistDiv, "minDistDivField"}, {WholeField::TitlesSize, "titlesSizeField"},
        {WholeField::LabelsSize, "labelsSizeField"}, {WholeField::LinesWidth, "linesWidthField"},
        {WholeField::LastDirs, "lastDirsField"}};
    // Both kinds of field commit the same way, through commitWhole, which refills the field
    // whether or not the text was accepted.
    auto commit = [this, field](const std::string& typed) { commitWhole(field, typed); };
    if (!upDown) {
        QLineEdit* edit = addEdit(parent, names.at(field), commit);
        edit->setMaximumWidth(50);
        whole_[field] = edit;
        return edit;
    }
    // The up-down variant: the buttons step the setting itself, and typed text commits through the
    // spin box's inner edit.
    auto* spin = new UpDownField(parent);
    spin->setObjectName(names.at(field));
    spin->setMaximumWidth(60);
    // Steps, shows the result and syncs, without going through commitEdit.
    spin->onStep = [this, field](int steps) {
        StepWholeField(ctl_.state(), field, steps);
        refillWhole(field);
        wholeChanged(field);
    };
    watchEdit(spin->edit(), commit);
    connect(spin, &QSpinBox::editingFinished, this, [this, spin] { commitEdit(spin->edit()); });
    // A spin box rewrites its edit as the user types, which clears the
    // modified flag: its text is compared with the setting instead.
    changed_[spin->edit()] = [this, spin, field] {
        // Example: with the setting at 12, the text " 12 " is trimmed to "12" and counts as
        // unchanged, so nothing is committed.
        return spin->text().trimmed() !=
               QString::number(WholeFieldValue(ctl_.state().Config, field));
    };
    // whole_ holds the edit for both variants, so refillWhole can always set the text; upDowns_
    // holds only the spin boxes.
    whole_[field] = spin->edit();
    upDowns_[field] = spin;
    return spin;
}

QCheckBox* OptionsWindow::addBox(QWidget* parent, const QString& caption, OptionBox box) {
    auto* b = new QCheckBox(caption, parent);
    // The object name carries the enum's integer value, for example "option3".
    b->setObjectName(QString("option%1").arg(int(box)));
    // The handler may redraw every box; refillBoxes blocks their signals, so this does not fire
    // again for the boxes it touches.
    connect(b, &QCheckBox::toggled, this, [this, box](bool on) { optionToggled(box, on); });
    // A plain vector of pairs, searched linearly by optionBox.
    boxes_.emplace_back(b, box);
    return b;
}

QWidget* OptionsWindow::buildAxesTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel("X-axis", page), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Y-axis", page), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Minimum", page), 1, 0);
    grid->addWidget(new QLabel("Maximum", page), 2, 0);
    grid->addWidget(new QLabel("Minimum increment", page), 3, 0);
    grid->addWidget(new QLabel("Separation", page), 4, 0);
    // The first index is the axis (0 for X, 1 for Y) and the second is the end (0 for minimum, 1
    // for maximum), the same layout as range_.
    const char* names[2][2] = {{"xMinimumField", "xMaximumField"},
                               {"yMinimumField", "yMaximumField"}};
    for (int a = 0; a < 2; ++a) {
        const bool horizontal = a == 0;
        for (int e = 0; e < 2; ++e) {
            const AxisEnd end = e == 0 ? AxisEnd::Minimum : AxisEnd::Maximum;
            // The fields are refilled even when CommitAxisEnd refuses the text, so refused input
            // reverts to what the chart holds.
            range_[a][e] =
                addEdit(page, names[a][e], [this, horizontal, end](const std::string& t) {
                    if (CommitAxisEnd(ctl_.state(), ctl_.ui(), horizontal, end, t)) ctl_.sync();
                    refillAxisFields();
                });
            grid->addWidget(range_[a][e], 1 + e, 1 + a);
        }
        increment_[a] =
            addEdit(page, horizontal ? "xIncrementField" : "yIncrementField",
                    [this, horizontal](const std::string& t) {
                        AppState& st = ctl_.state();
                        if (CommitIncrement(st, ctl_.ui(), horizontal, t)) ctl_.sync();
                        // The increment field is likewise rewritten from the chart after every
                        // commit, accepted or not.
                        incrementField(horizontal)
                            ->setText(QString::fromStdString(IncrementField(st.Chart, horizontal)));
                    });
        grid->addWidget(increment_[a], 3, 1 + a);
        // The separation uses a plain edit in row 4; the "%" label beside it sits in column 3.
        grid->addWidget(
            addWholeField(page, horizontal ? WholeField::LabelSepX : WholeField::LabelSepY, false),
            4, 1 + a);
        reset_[a] = new QPushButton("Reset", page);
        reset_[a]->setObjectName(horizontal ? "xResetButton" : "yResetButton");
        connect(reset_[a], &QPushButton::clicked, this, [this, horizontal] {
            ResetAxis(ctl_.state(), horizontal);
            ctl_.sync();
        });
        grid->addWidget(reset_[a], 5, 1 + a);
    }
    grid->addWidget(new QLabel("%", page), 4, 3);
    autoAxes_ = new QCheckBox("Auto", page);
    autoAxes_->setObjectName("autoAxesBox");
    // refill sets this box with its signals blocked, so only a click by the user reaches
    // SetAutoAxes.
    connect(autoAxes_, &QCheckBox::toggled, this, [this](bool on) {
        SetAutoAxes(ctl_.state(), on);
        ctl_.sync();
    });
    grid->addWidget(autoAxes_, 5, 0);
    // The empty stretch row below the buttons keeps the grid packed at the top.
    grid->setRowStretch(6, 1);
    return page;
}

QWidget* OptionsWindow::buildAveragesTab() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    // "Size" and "Outline" of a group's symbols, on one row.
    auto sizeRow = [this](QGroupBox* group, QGridLayout* grid, int row, const char* name,
                          OptionBox outline) {
        grid->addWidget(new QLabel("Size", group), row, 0);
        auto* spin = new QSpinBox(group);
        spin->setObjectName(name);
        spin->setRange(3, 15);
        grid->addWidget(spin, row, 1);
        grid->addWidget(addBox(group, "Outline", outline), row, 2, 1, 2);
        return spin;
    };

    auto* gbx = new QGroupBox("GBX", page);
    auto* g = new QGridLayout(gbx);
    QCheckBox* show = addBox(gbx, "Show", OptionBox::ShowAVG);
    g->addWidget(show, 0, 0);
    g->addWidget(addBox(gbx, "Ranged", OptionBox::ColoredAvg), 0, 1);
    g->addWidget(addBox(gbx, "B/W", OptionBox::AvgBW), 0, 2);
    g->addWidget(addBox(gbx, "Inversed", OptionBox::Inversed), 0, 3);
    QCheckBox* all = addBox(gbx, "All", OptionBox::xAll);
    QCheckBox* s15 = addBox(gbx, "1.5s", OptionBox::x15s);
    QCheckBox* ir = addBox(gbx, "IR", OptionBox::xIR);
    QCheckBox* cross = addBox(gbx, "+", OptionBox::xCross);
    QCheckBox* ellipse = addBox(gbx, "O", OptionBox::xEllipse);
    g->addWidget(all, 1, 0);
    g->addWidget(s15, 1, 1);
    g->addWidget(ir, 1, 2);
    g->addWidget(cross, 2, 0);
    g->addWidget(ellipse, 2, 1);
    avgSize_ = sizeRow(gbx, g, 3, "avgSizeSpin", OptionBox::AvgOut);
    column->addWidget(gbx);

    auto* simple = new QGroupBox("Simple", page);
    auto* h = new QGridLayout(simple);
    QCheckBox* simpleShow = addBox(simple, "Show", OptionBox::xSimple);
    h->addWidget(simpleShow, 0, 0);
    h->addWidget(addBox(simple, "Calculate weights", OptionBox::WtSmpAvg), 0, 1, 1, 3);
    smpAvgSize_ = sizeRow(simple, h, 1, "smpAvgSizeSpin", OptionBox::SmpAvgOut);
    QCheckBox* jackknife = addBox(simple, "Jackknife", OptionBox::SmpJackknife);
    jackknife->setToolTip("The jackknife ellipse (1 sigma) around each simple average, from the "
                          "averages without each of its curves");
    h->addWidget(jackknife, 2, 0, 1, 4);
    column->addWidget(simple);
    column->addStretch(1);

    // The simple "Show" box belongs to the Simple group but is still among the boxes disabled
    // while the GBX averages are hidden.
    avgDependents_ = {all, s15, ir, cross, simpleShow, ellipse};
    // Each spin box writes its own setting; comparing against avgSize_ picks which one. The 3 to
    // 15 range always fits the narrowing to std::uint8_t.
    for (QSpinBox* spin : {avgSize_, smpAvgSize_})
        connect(spin, &QSpinBox::valueChanged, this, [this, spin](int v) {
            auto& s = ctl_.state().Config;
            (spin == avgSize_ ? s.AvgSize : s.SmpAvgSize) = std::uint8_t(v);
            ctl_.sync();
        });
    return page;
}

QWidget* OptionsWindow::buildColorsTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Curves", page));
    auto* list = new ColorListWidget(page);
    list->onMove = [this](int from, int to) { moveColor(from, to); };
    colors_ = list;
    colors_->setObjectName("colorList");
    colors_->setToolTip("Drag-and-drop - move items, right mouse button - pop-up menu");
    // Internal moves are enabled for the drag itself, but ColorListWidget completes the drop as a
    // copy and lets moveColor reorder the settings.
    colors_->setDragEnabled(true);
    colors_->setDragDropMode(QAbstractItemView::InternalMove);
    colors_->setMaximumWidth(110);
    QPalette p = colors_->palette();
    p.setColor(QPalette::HighlightedText, Qt::white); // the selected item in white
    colors_->setPalette(p);
    // Key presses arrive at the list, while mouse double clicks arrive at its viewport, so both
    // are filtered.
    colors_->installEventFilter(this);
    colors_->viewport()->installEventFilter(this);
    colors_->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(colors_, 1);
    left->addWidget(addBox(page, "Auto", OptionBox::AutoColor));
    row->addLayout(left);

    colorMenu_ = new QMenu(this);
    colorMenu_->setObjectName("colorMenu");
    colorMenu_->addAction("Add", this, &OptionsWindow::addColor);
    colorMenu_->addAction("Insert", this, &OptionsWindow::insertColor);
    colorMenu_->addAction("Delete", this, &OptionsWindow::deleteColor);
    colorMenu_->addAction("Edit", this, &OptionsWindow::editColor);
    // The menu's position is given in list coordinates and mapped to the screen.
    connect(colors_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { colorMenu_->popup(colors_->mapToGlobal(pos)); });

    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* name, const QString& caption, void (OptionsWindow::*slot)()) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    fill_ = button("fillButton", "Fill", &OptionsWindow::chooseFill);
    pen_ = button("penButton", "Pen", &OptionsWindow::choosePen);
    grid_ = button("gridButton", "Grid", &OptionsWindow::chooseGrid);
    buttons->addStretch(1);
    // Stays disabled until setAverageColorsWindow supplies a window to show.
    averages_ = new QPushButton("Averages", page);
    averages_->setObjectName("averagesButton");
    averages_->setEnabled(false);
    connect(averages_, &QPushButton::clicked, this, [this] {
        // The comma operator shows the window and then raises it, both under the same null check.
        if (averageColors_) averageColors_->show(), averageColors_->raise();
    });
    buttons->addWidget(averages_);
    row->addLayout(buttons);
    return page;
}

QWidget* OptionsWindow::buildParametersTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    kbar_ = new QCheckBox("bar -> kbar", page);
    kbar_->setObjectName("kbarBox");
    log_ = new QCheckBox("Log(a) -> a", page);
    log_->setObjectName("logBox");
    // Both boxes share one handler; comparing with kbar_ tells SetUnitConversion which conversion
    // to set. The work runs through ctl_.run.
    for (QCheckBox* b : {kbar_, log_})
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) {
            // The plots are read again; the table shows the averages in the
            // new units too.
            ctl_.run([&] { SetUnitConversion(ctl_.state(), ctl_.ui(), b == kbar_, on); });
        });
    grid->addWidget(kbar_, 0, 0);
    grid->addWidget(log_, 1, 0);
    grid->addWidget(addBox(page, "Numerate", OptionBox::Numerate), 2, 0);
    // Created here so it follows Numerate in boxes_, but placed at row 5 further down.
    QCheckBox* all = addBox(page, "     Also crowded numbers", OptionBox::NumerateAll);
    all->setToolTip("Draw every curve number, also where it covers another one");
    grid->addWidget(addBox(page, "     Remove close nodes", OptionBox::CleanClose), 3, 0, 1, 2);
    auto* div = new QHBoxLayout;
    auto* divLabel = new QLabel("Div =", page);
    QWidget* divField = addWholeField(page, WholeField::MinDistDiv, false);
    divLabel->setToolTip("Minimum distance = Axis range/Div");
    divField->setToolTip("Minimum distance = Axis range/Div");
    div->addWidget(divLabel);
    div->addWidget(divField);
    div->addStretch(1);
    grid->addLayout(div, 4, 0, 1, 2);

    grid->addWidget(addBox(page, "Legend", OptionBox::ShowLegend), 0, 1);
    grid->addWidget(addBox(page, "Major grid", OptionBox::MajorGrid), 1, 1);
    grid->addWidget(addBox(page, "Minor grid", OptionBox::MinorGrid), 2, 1);

    // These four get up-down fields, one row each.
    const std::pair<WholeField, const char*> upDowns[] = {{WholeField::TitlesSize, "Titles"},
                                                          {WholeField::LabelsSize, "Labels"},
                                                          {WholeField::LinesWidth, "Lines width"},
                                                          {WholeField::LastDirs, "Last dirs"}};
    grid->addWidget(all, 5, 0, 1, 2);
    // Rows 0 to 5 are already used. Trace: the loop fills rows 6 to 9 and leaves r at 10, the
    // watch box takes row 10, and the stretch goes to row 11.
    int r = 6;
    for (const auto& [field, caption] : upDowns) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        grid->addWidget(addWholeField(page, field, true), r, 1);
        ++r;
    }
    QCheckBox* watch = addBox(page, "Watch folder", OptionBox::WatchFolder);
    watch->setToolTip("Files changed on disk are read again at once; F5 refreshes by hand");
    grid->addWidget(watch, r++, 0, 1, 2);
    grid->setRowStretch(r, 1);
    return page;
}

QLineEdit* OptionsWindow::axisField(bool horizontal, AxisEnd end) const {
    // Maps horizontal to index 0 and the minimum to index 0, matching how buildAxesTab fills
    // range_.
    return range_[horizontal ? 0 : 1][end == AxisEnd::Minimum ? 0 : 1];
}

QCheckBox* OptionsWindow::optionBox(OptionBox box) const {
    for (const auto& [b, which] : boxes_)
        if (which == box) return b;
    // Null when no box of that kind was built.
    return nullptr;
}

void OptionsWindow::setAverageColorsWindow(QWidget* window) {
    averageColors_ = window;
    // Passing null disables the Averages button again.
    averages_->setEnabled(window != nullptr);
}

// --- Showing the state ---

void OptionsWindow::refill() {
    const AppState& st = ctl_.state();
    refillBoxes();
    {
        // The blockers keep setChecked from firing the toggled handlers, which would write the
        // same values back, sync and, for the unit boxes, read the plots again.
        const QSignalBlocker a(autoAxes_), k(kbar_), l(log_);
        autoAxes_->setChecked(st.Config.AutoAxes);
        kbar_->setChecked(st.Config.Bar2kbar);
        log_->setChecked(st.Config.Log2a);
    }
    {
        const QSignalBlocker a(avgSize_), s(smpAvgSize_);
        avgSize_->setValue(st.Config.AvgSize);
        smpAvgSize_->setValue(st.Config.SmpAvgSize);
    }
    for (const auto& [field, widget] : whole_)
        refillWhole(field);
    for (bool horizontal : {true, false})
        increment_[horizontal ? 0 : 1]->setText(
            QString::fromStdString(IncrementField(st.Chart, horizontal)));
    refillAxisFields();
    // Passes the current row so the same colour position stays selected after the list is rebuilt.
    refillColors(selectedColor());
}

void OptionsWindow::refillAxisFields() {
    const ChartModel& chart = ctl_.state().Chart;
    for (bool horizontal : {true, false})
        for (AxisEnd end : {AxisEnd::Minimum, AxisEnd::Maximum}) {
            const AxisFieldText f = AxisField(chart, horizontal, end);
            QLineEdit* edit = axisField(horizontal, end);
            edit->setText(QString::fromStdString(f.Text));
            // Each end's text and boldness both come from AxisField.
            SetBold(edit, f.Bold);
        }
}

void OptionsWindow::refillBoxes() {
    for (const auto& [b, box] : boxes_) {
        const QSignalBlocker block(b);
        // Blocked, so showing a value never counts as a user toggle.
        b->setChecked(OptionValue(ctl_.state(), box));
    }
    // The six boxes that depend on "Show" keep their states while disabled.
    for (QCheckBox* b : avgDependents_)
        b->setEnabled(ctl_.state().Config.ShowAVG);
}

void OptionsWindow::refillWhole(WholeField field) {
    const int v = WholeFieldValue(ctl_.state().Config, field);
    if (const auto it = upDowns_.find(field); it != upDowns_.end()) {
        const QSignalBlocker block(it->second);
        // The spin box's value is set with its signals blocked, before its text is rewritten
        // below.
        it->second->setValue(v);
    }
    // Also when the spin box kept its value but not its text.
    whole_.at(field)->setText(QString::number(v));
}

void OptionsWindow::refillColors(int select) {
    const QSignalBlocker block(colors_);
    // The list is rebuilt from the settings each time; every item shows the colour's code in that
    // same colour.
    colors_->clear();
    for (TColor c : ctl_.state().Config.ColorList) {
        auto* item = new QListWidgetItem(QString::fromStdString(ColorCode(c)), colors_);
        item->setForeground(ToQColor(c));
    }
    // A row past the end clears the selection; for example, with three colours, select 3 gives row
    // -1.
    colors_->setCurrentRow(select < colors_->count() ? select : -1);
}

void OptionsWindow::selectFirstColor() {
    if (colors_->count() > 0) colors_->setCurrentRow(0);
}

int OptionsWindow::selectedColor() const {
    // Gives -1 while the list does not exist yet, and also when no row is selected.
    return colors_ ? colors_->currentRow() : -1;
}

// --- Commits ---

void OptionsWindow::commitEdit(QLineEdit* edit) {
    // Only text the user changed; and a message box that takes the focus away
    // must not commit the same text again.
    if (committing_) return;
    const auto changed = changed_.find(edit);
    // Spin box edits use their comparison from changed_; plain edits use Qt's modified flag.
    if (changed != changed_.end() ? !changed->second() : !edit->isModified()) return;
    const auto it = commits_.find(edit);
    if (it == commits_.end()) return;
    committing_ = true;
    // The flag is cleared and committing_ is set before the callback, so an editingFinished caused
    // by a message box inside the callback returns early.
    edit->setModified(false);
    it->second(Std(edit->text()));
    committing_ = false;
}

void OptionsWindow::commitWhole(WholeField field, const std::string& typed) {
    // Syncs only for accepted text; the refill afterwards shows either the new value or the old
    // one again.
    if (CommitWholeField(ctl_.state(), ctl_.ui(), field, typed)) wholeChanged(field);
    refillWhole(field);
}

void OptionsWindow::wholeChanged(WholeField) {
    // The field itself is ignored: every whole-number change leads to the same sync.
    ctl_.sync();
}

void OptionsWindow::optionToggled(OptionBox box, bool on) {
    SetOption(ctl_.state(), box, on);
    // All boxes are redrawn, since setting one option can change others and whether the dependent
    // boxes are enabled.
    refillBoxes();
    // The note appears only when jackknife is switched on while the folder's simple diagnoses are
    // incomplete; the option is set and synced either way.
    if (box == OptionBox::SmpJackknife && on && !SimpleDiagnosesComplete(ctl_.state().Folder))
        ctl_.ui().message("NB! The jackknife ellipses are computed with the simple averages: "
                          "run Analysis > Simple averages to draw them for every plot file.");
    ctl_.sync();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == colors_->viewport()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A double click on an item edits that colour; one on empty space adds a colour.
            // Either way the event is consumed.
            if (colors_->itemAt(mouse->position().toPoint()))
                editColor();
            else
                addColor();
            return true;
        }
        // A double click in a registered edit commits its text, and the event still goes on to the
        // edit.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) commitEdit(edit);
    }
    if (watched == colors_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Insert:
            insertColor();
            return true;
        case Qt::Key_Delete:
            deleteColor();
            return true;
        case Qt::Key_Plus:
            // Plus and minus act only on the numeric keypad; from the main keyboard they fall
            // through to the list's default handling.
            if (!keypad) break;
            addColor();
            return true;
        case Qt::Key_Minus:
            if (!keypad) break;
            deleteColor();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Colours ---

void OptionsWindow::colorsChanged(std::optional<int> select) {
    // Nothing means the colour command changed nothing, so neither the list nor the chart is
    // touched; otherwise the value is the row to select.
    if (!select) return;
    refillColors(*select);
    ctl_.sync();
}

void OptionsWindow::addColor() {
    const auto c = chooseColor(0);
    // The dialog is given 0 as its starting colour.
    if (c) colorsChanged(AddCurveColor(ctl_.state(), ctl_.ui(), *c));
}

void OptionsWindow::insertColor() {
    // The selected row is read before the dialog opens; it may be -1, and InsertCurveColor decides
    // what that means.
    const int at = selectedColor();
    const auto c = chooseColor(0);
    if (c) colorsChanged(InsertCurveColor(ctl_.state(), ctl_.ui(), at, *c));
}

void OptionsWindow::deleteColor() {
    // Called with the selected row even when it is -1; DeleteCurveColor decides.
    colorsChanged(DeleteCurveColor(ctl_.state(), ctl_.ui(), selectedColor()));
}

void OptionsWindow::editColor() {
    const int at = selectedColor();
    const auto& list = ctl_.state().Config.ColorList;
    // Without a valid selection nothing opens; otherwise the dialog starts on that colour.
    if (at < 0 || std::size_t(at) >= list.size()) return;
    const auto c = chooseColor(list[std::size_t(at)]);
    if (c) colorsChanged(EditCurveColor(ctl_.state(), ctl_.ui(), at, *c));
}

void OptionsWindow::moveColor(int from, int to) {
    colorsChanged(MoveCurveColor(ctl_.state(), from, to));
}

void OptionsWindow::chooseFill() {
    const auto c = chooseColor(ctl_.state().Config.FillColor);
    // Syncs only when ChooseFillColor reports a change.
    if (c && ChooseFillColor(ctl_.state(), ctl_.ui(), *c)) ctl_.sync();
}

void OptionsWindow::choosePen() {
    const auto c = chooseColor(ctl_.state().Config.PenColor);
    if (!c) return;
    // Unlike the fill colour, any colour chosen here leads to a sync.
    ChoosePenColor(ctl_.state(), *c);
    ctl_.sync();
}

void OptionsWindow::chooseGrid() {
    const auto c = chooseColor(ctl_.state().Config.GridColor);
    // Same as choosePen, for the grid colour.
    if (!c) return;
    ChooseGridColor(ctl_.state(), *c);
    ctl_.sync();
}

} // namespace gbx
