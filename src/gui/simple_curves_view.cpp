// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "simple_curves_view.h"

#include "app_controller.h"
#include "chart/chart_colors.h"
#include "util/numbers.h"
#include "util/text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gbx {

namespace {

// Both roles are kept on the number column; clicked reads them back to know which curve was hit
// and whether its row is a hidden one.
constexpr int NumberRole = Qt::UserRole;
constexpr int HiddenRole = Qt::UserRole + 1;

// An absent value is shown as "-", in the table and in the summary alike.
QString Number(const std::optional<double>& v) {
    return v ? QString::fromStdString(FormatNumber(*v, "0.0#")) : QString("-");
}

// nR is always shown; Xm, Ym and Scatter are shown only when the average is known.
QString AverageText(const tSimpleAverage& a) {
    QString s = "nR=" + QString::number(a.nR);
    if (SimpleAverageKnown(a))
        s += "   Xm=" + Number(a.Xm) + "   Ym=" + Number(a.Ym) + "   Scatter=" + Number(a.Scatter);
    return s;
}

} // namespace

SimpleCurvesView::SimpleCurvesView(AppController& controller, QWidget* parent)
    : QWidget(parent), ctl_(controller) {
    setObjectName("simpleCurvesView");
    caption_ = new QLabel("Curves", this);
    caption_->setObjectName("curvesCaption");
    caption_->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName("curvesList");
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({"No.", "Equilibrium", "Distance", "Shift", "Xm", "Ym"});
    list_->headerItem()->setToolTip(ColDistance,
                                    "Distance of the average from the curve (scaled units)");
    list_->headerItem()->setToolTip(ColShift,
                                    "How far the average moves without the curve (scaled units)");
    list_->headerItem()->setToolTip(ColXm, "Xm of the average without the curve");
    list_->headerItem()->setToolTip(ColYm, "Ym of the average without the curve");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setToolTip("Click - hide or show the equilibrium and compute the average again, "
                      "Ctrl+click - show the average without it");
    list_->header()->setStretchLastSection(false);
    // Only the equilibrium column stretches; the numeric columns fit their contents, so long
    // reaction names take the width that is left.
    list_->header()->setSectionResizeMode(ColEquilibrium, QHeaderView::Stretch);
    for (int c : {ColNumber, ColDistance, ColShift, ColXm, ColYm})
        list_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    summary_ = new QLabel(this);
    summary_->setObjectName("curvesSummary");
    summary_->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    column->addWidget(caption_);
    column->addWidget(list_, 1);
    column->addWidget(summary_);

    connect(list_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { clicked(item); });
    // Whatever changed the plots, the equilibria shown, the folder or its
    // averages (a click here, the Equilibria window, an undo, a refresh from
    // disk, a session): the view is built again from the state.
    connect(&ctl_, &AppController::changed, this, [this](const ChangeSet& c, ChangeOrigin) {
        // Change sets without any of these flags leave the view as it is.
        if (!c.Has(ChangePlots | ChangeStyles | ChangeFolder | ChangeSimpleAverages |
                   ChangeSettings))
            return;
        // A comparison belongs to the chart it was made on.
        if (c.Has(ChangePlots | ChangeFolder) && compared_ != 0) endComparison();
        // A hidden view is not rebuilt, and content_ may then be stale until showFile or refresh
        // runs.
        if (isVisible()) refresh();
    });
}

// Choosing another file ends the comparison, since the marker belongs to the old file's average;
// choosing the same index keeps it, and the view is rebuilt in both cases.
void SimpleCurvesView::showFile(int index) {
    if (index != index_) endComparison();
    index_ = index;
    refresh();
}

void SimpleCurvesView::refresh() {
    content_ = CurvesViewOf(ctl_.state(), index_);
    // The comparison marker is the state's: gone there, gone here.
    if (!ctl_.state().Overlay.Comparison) compared_ = 0;
    fill();
}

// Reads only content_ and compared_, so it may be called after a comparison change without
// rebuilding content_ from the state.
void SimpleCurvesView::fill() {
    const CurvesViewContent& v = content_;
    list_->clear();
    // An index below zero means no file is selected: the caption is reset and the list and summary
    // are left empty.
    if (v.Index < 0) {
        caption_->setText("Curves");
        summary_->clear();
        return;
    }
    const QString file = FromCp1252(v.File);
    if (!v.Readable) {
        caption_->setText("Curves: " + file);
        summary_->setText("The plot file can not be read.");
        return;
    }
    // The caption says what the table's row says.
    caption_->setText("Curves: " + file + "   " + AverageText(v.Average));

    for (const CurvesViewRow& c : v.Rows) {
        auto* item = new QTreeWidgetItem(list_);
        item->setData(ColNumber, NumberRole, c.Number);
        item->setData(ColNumber, HiddenRole, c.Hidden);
        item->setText(ColNumber, QString::number(c.Number));
        item->setText(ColEquilibrium, FromCp1252(c.Equilibrium));
        item->setToolTip(ColEquilibrium, FromCp1252(c.Equilibrium));
        item->setTextAlignment(ColNumber, Qt::AlignRight | Qt::AlignVCenter);
        // A hidden row shows only its number, its name and "hidden", greyed; it gets no cyan mark,
        // and compareCurve ignores it.
        if (c.Hidden) {
            // The equilibria hidden on the chart, to show them again.
            item->setText(ColShift, "hidden");
            for (int col = 0; col < ColumnCount; ++col)
                item->setForeground(col, palette().color(QPalette::Disabled, QPalette::Text));
            continue;
        }
        item->setText(ColDistance, Number(c.Distance));
        item->setText(ColShift, Number(c.Shift));
        item->setText(ColXm, c.LeftOut ? Number(c.LeftOut->Xm) : QString("-"));
        item->setText(ColYm, c.LeftOut ? Number(c.LeftOut->Ym) : QString("-"));
        for (int col : {ColDistance, ColShift, ColXm, ColYm})
            item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        // Only the number cell is coloured, in the cyan of the chart's comparison marker.
        if (c.Number == compared_) item->setBackground(ColNumber, QColor(0, 255, 255));
    }

    QString summary;
    if (v.Now)
        summary = "The curves shown now give " + AverageText(*v.Now) +
                  " (the rows are of these); Analysis > Simple averages or a click on a curve "
                  "computes the file's average again.\n";
    if (v.Jack) {
        summary += "Jackknife: SXm=" + Number(v.Jack->SXm) + "   SYm=" + Number(v.Jack->SYm) +
                   "   r=" +
                   (v.Jack->Correlation
                        ? QString::fromStdString(FormatNumber(*v.Jack->Correlation, "0.00"))
                        : QString("-"));
    } else {
        summary += "Jackknife: needs three curves, each leaving an average without it";
    }
    // The comparison line is added only while the compared row still has an average without its
    // curve.
    if (compared_ > 0) {
        for (const CurvesViewRow& c : v.Rows)
            if (c.Number == compared_ && c.LeftOut)
                summary += "\nWithout " + QString::number(c.Number) +
                           " (cyan on the chart): Xm=" + Number(c.LeftOut->Xm) +
                           "   Ym=" + Number(c.LeftOut->Ym) +
                           "   Scatter=" + Number(c.LeftOut->Scatter);
    }
    summary_->setText(summary);
}

void SimpleCurvesView::clicked(QTreeWidgetItem* item) {
    const int number = item->data(ColNumber, NumberRole).toInt();
    // Rows without a positive number do nothing; 0 is also what compared_ uses to mean no
    // comparison.
    if (number <= 0) return;
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        compareCurve(number);
    else
        toggleCurve(number, item->data(ColNumber, HiddenRole).toBool());
}

// Ctrl+click on the compared curve again ends the comparison; a hidden row, or a number not among
// the rows, changes nothing.
void SimpleCurvesView::compareCurve(int number) {
    if (!content_.Readable) return;
    if (number == compared_) {
        endComparison();
        fill();
        return;
    }
    for (const CurvesViewRow& c : content_.Rows) {
        if (c.Number != number || c.Hidden) continue;
        // When there is no average without this curve, a message is shown and any earlier
        // comparison stays.
        if (!c.LeftOut) {
            ctl_.ui().message("NB! Without equilibrium " + std::to_string(number) +
                              " there is no simple average to compare.");
            return;
        }
        compared_ = number;
        // The marker goes into the state through the controller, so the chart repaints from the
        // change it reports.
        ctl_.run([&] { ctl_.state().Overlay.Comparison = XYCoord{c.LeftOut->Xm, c.LeftOut->Ym}; });
        fill();
        return;
    }
}

// compared_ is always cleared, but the controller runs only when there is a marker to remove, so
// no needless change is reported.
void SimpleCurvesView::endComparison() {
    compared_ = 0;
    if (!ctl_.state().Overlay.Comparison) return;
    ctl_.run([this] { ctl_.state().Overlay.Comparison.reset(); });
}

void SimpleCurvesView::toggleCurve(int number, bool hiddenRow) {
    // The comparison ends first, because the average it was compared with is computed again by the
    // toggle.
    endComparison();
    // The chart, the Equilibria window, the table and this view all follow
    // the change set of the command.
    ctl_.run([&] { ToggleCurvesViewCurve(ctl_.state(), ctl_.ui(), index_, number, hiddenRow); });
    // The view is rebuilt here even when it is hidden, unlike in the changed handler.
    refresh();
}

} // namespace gbx
