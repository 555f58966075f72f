// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "equilibrium_popup.h"

#include "app_controller.h"
#include "chart/chart_widget.h"
#include "commands/equilibria_commands.h"
#include "qt_ui.h"
#include "style_menu.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace gbx {

namespace {

// Offset of the window's top-left corner from the clicked point.
constexpr QPoint ClickOffset(3, -17);

} // namespace

// Builds the bold title label that showFor fills and the menu whose commands all act on
// clickedSeries_; the default chooseColor asks with AskColor, and tests may replace it.
EquilibriumPopup::EquilibriumPopup(AppController& controller, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), ctl_(controller) {
    // A Qt::Popup closes by itself at any click outside it, which is what losing
    // the focus means for this window.
    setObjectName("EquilibriumPopup");
    setWindowTitle("Equilibrium");
    setAutoFillBackground(true);
    chooseColor = [](const QColor& current) { return AskColor(current, nullptr); };

    label_ = new QLabel(this);
    label_->setObjectName("seriesLabel");
    QFont font = label_->font();
    font.setBold(true);
    font.setPixelSize(13);
    label_->setFont(font);
    label_->setContentsMargins(2, 0, 2, 0);
    // The filter lets eventFilter turn a right click on the label into the menu and a left click
    // into closing.
    label_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize makes the window follow the label's size hint, so adjustSize in showFor fits
    // each new title.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label_);

    menu_ = new QMenu(this);
    menu_->setObjectName("popupMenu");
    AddStyleCommands(
        menu_, this, [this] { toggleSelected(); }, [this] { changeColor(); },
        [this](int w) { changeWidth(w); }, [this](int code) { changeSymbol(code); });
    // Hide is appended after the style commands, so it is the menu's last entry.
    menu_->addAction("Hide", this, &EquilibriumPopup::hideSeries);
}

void EquilibriumPopup::showFor(int series, const QPoint& globalPos) {
    const AppState& state = ctl_.state();
    // An index outside the chart's series changes nothing: the window stays closed, or keeps
    // showing the previous series.
    if (series < 0 || std::size_t(series) >= state.Chart.Series.size()) return;
    // Stored first, because every later menu command acts on this index.
    clickedSeries_ = series;
    const ChartSeries& s = state.Chart.Series[std::size_t(series)];
    QPalette p = palette();
    // The window's background takes the chart's fill colour, so the title in the series colour
    // reads as it does on the chart.
    p.setColor(QPalette::Window, ToQColor(state.Chart.FillColor));
    setPalette(p);
    label_->setText(FromCp1252(s.Title));
    QPalette lp = label_->palette();
    lp.setColor(QPalette::WindowText, ToQColor(s.Color));
    label_->setPalette(lp);
    adjustSize();
    // ClickOffset puts the top-left corner 3 px right of and 17 px above the click; a click at
    // (500, 300) opens the window at (503, 283).
    move(globalPos + ClickOffset);
    show();
    raise();
}

void EquilibriumPopup::attachTo(ChartWidget* chart) {
    connect(chart, &ChartWidget::seriesClicked, this,
            [this, chart](int series, QPoint pos) { showFor(series, chart->mapToGlobal(pos)); });
}

void EquilibriumPopup::toggleSelected() {
    ToggleSelected(ctl_.state(), clickedSeries_);
    ctl_.sync();
}

void EquilibriumPopup::changeColor() {
    const auto& series = ctl_.state().Chart.Series;
    if (clickedSeries_ < 0 || std::size_t(clickedSeries_) >= series.size()) return;
    // The colour is read before close(), so the dialog opens preset with it.
    const QColor current = ToQColor(series[std::size_t(clickedSeries_)].Color);
    // The dialog takes the focus, which closes this window in any case.
    close();
    const auto chosen = chooseColor(current);
    if (!chosen) return;
    // Cancel, or a change the core refuses, leaves the label and the other views untouched; only
    // an accepted colour recolours the label and syncs.
    if (!ChangeCurveColor(ctl_.state(), ctl_.ui(), clickedSeries_, ToTColor(*chosen))) return;
    QPalette lp = label_->palette();
    lp.setColor(QPalette::WindowText, *chosen);
    label_->setPalette(lp);
    ctl_.sync();
}

void EquilibriumPopup::changeWidth(int width) {
    SetCurveWidth(ctl_.state(), clickedSeries_, width);
    ctl_.sync();
}

void EquilibriumPopup::changeSymbol(int code) {
    SetCurveSymbol(ctl_.state(), clickedSeries_, code);
    ctl_.sync();
}

void EquilibriumPopup::hideSeries() {
    // The window closes because its series is hidden; the controller then refreshes the other
    // views.
    HideFromPopup(ctl_.state(), clickedSeries_);
    close();
    ctl_.sync();
}

bool EquilibriumPopup::eventFilter(QObject* watched, QEvent* event) {
    // Only presses on the label are handled; other buttons and all other events go on to QWidget.
    if (watched == label_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            menu_->popup(mouse->globalPosition().toPoint());
            // Returning true stops the label from handling the press itself.
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace gbx
