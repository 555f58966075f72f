#include "simple_curves_view.h"

#include "app_controller.h"
#include "averaging/simple_averages.h"
#include "commands/recompute_simple_average.h"
#include "chart/chart_renderer.h"
#include "commands/equilibria_commands.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gbx {

namespace {

constexpr int NumberRole = Qt::UserRole;

QString Number(const std::optional<double>& v) {
    return v ? QString::fromStdString(FormatNumber(*v, "0.0#")) : QString("-");
}

// The reaction of an Equilibria window item: its title after "n. ".
std::string ReactionOfTitle(const std::string& title) {
    const auto at = title.find(". ");
    return at == std::string::npos ? title : title.substr(at + 2);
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
    // Curves hidden or shown elsewhere (the Equilibria window) change the averages here.
    connect(&ctl_, &AppController::equilibriumStyled, this, [this] {
        if (isVisible() && !toggling_) refresh();
    });
    // A comparison belongs to the chart it was made on.
    connect(&ctl_, &AppController::chartChanged, this, [this] {
        if (compared_ == 0) return;
        endComparison();
        fill();
    });
}

void SimpleCurvesView::showFile(int index) {
    if (index != index_) endComparison();
    index_ = index;
    refresh();
}

void SimpleCurvesView::refresh() {
    diagnostics_.reset();
    const AppState& st = ctl_.state();
    if (index_ >= 0 && std::size_t(index_) < st.Folder.PlotFileList.size()) {
        const auto bytes =
            ReadFileBytes(JoinPath(st.Model.WorkDir, st.Folder.PlotFileList[std::size_t(index_)]));
        try {
            if (bytes)
                diagnostics_ = SimpleDiagnosticsOfFile(*bytes, st.Model, st.Config.WtSmpAvg,
                                                       st.Config.Bar2kbar, st.Config.Log2a);
        } catch (const std::bad_alloc&) {
            // A file too large to compute is shown as one that cannot be read.
        }
    }
    fill();
}

bool SimpleCurvesView::fileAloneOnChart() const {
    const AppState& st = ctl_.state();
    if (index_ < 0 || std::size_t(index_) >= st.Folder.PlotFileList.size()) return false;
    return st.Model.PlotFiles.size() == 1 && FolderOf(st.Model.PlotFiles[0]) == st.Model.WorkDir &&
           EqualsNoCase(FileNameOf(st.Model.PlotFiles[0]),
                        st.Folder.PlotFileList[std::size_t(index_)]);
}

void SimpleCurvesView::fill() {
    const AppState& st = ctl_.state();
    list_->clear();
    if (index_ < 0 || std::size_t(index_) >= st.Folder.PlotFileList.size()) {
        caption_->setText("Curves");
        summary_->clear();
        return;
    }
    const QString file = FromCp1252(st.Folder.PlotFileList[std::size_t(index_)]);
    if (!diagnostics_) {
        caption_->setText("Curves: " + file);
        summary_->setText("The plot file can not be read.");
        return;
    }
    const SimpleDiagnostics& d = *diagnostics_;
    QString caption = "Curves: " + file + "   nR=" + QString::number(d.Average.nR);
    if (SimpleAverageKnown(d.Average))
        caption += "   Xm=" + Number(d.Average.Xm) + "   Ym=" + Number(d.Average.Ym) +
                   "   Scatter=" + Number(d.Average.Scatter);
    caption_->setText(caption);

    for (const std::size_t k : ByShift(d)) {
        const CurveDiagnostics& c = d.Curves[k];
        auto* item = new QTreeWidgetItem(list_);
        item->setData(ColNumber, NumberRole, c.Number);
        item->setText(ColNumber, QString::number(c.Number));
        item->setText(ColEquilibrium, FromCp1252(c.Equilibrium));
        item->setToolTip(ColEquilibrium, FromCp1252(c.Equilibrium));
        item->setText(ColDistance, Number(c.Distance));
        item->setText(ColShift, Number(c.Shift));
        item->setText(ColXm, c.LeftOut ? Number(c.LeftOut->Xm) : QString("-"));
        item->setText(ColYm, c.LeftOut ? Number(c.LeftOut->Ym) : QString("-"));
        for (int col : {ColNumber, ColDistance, ColShift, ColXm, ColYm})
            item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        if (c.Number == compared_) item->setBackground(ColNumber, QColor(0, 255, 255));
    }
    // The equilibria hidden on the chart, to show them again.
    if (fileAloneOnChart()) {
        const EquilibriaList& view = st.EquilibriaView;
        for (std::size_t i = 0; i < view.Items.size(); ++i) {
            if (i < view.Checked.size() && view.Checked[i]) continue;
            auto* item = new QTreeWidgetItem(list_);
            item->setData(ColNumber, NumberRole, int(i + 1));
            item->setText(ColNumber, QString::number(i + 1));
            item->setText(ColEquilibrium, FromCp1252(ReactionOfTitle(view.Items[i])));
            item->setToolTip(ColEquilibrium, item->text(ColEquilibrium));
            item->setText(ColShift, "hidden");
            item->setTextAlignment(ColNumber, Qt::AlignRight | Qt::AlignVCenter);
            for (int col = 0; col < ColumnCount; ++col)
                item->setForeground(col, palette().color(QPalette::Disabled, QPalette::Text));
        }
    }

    QString summary;
    if (d.Jack) {
        summary = "Jackknife: SXm=" + Number(d.Jack->SXm) + "   SYm=" + Number(d.Jack->SYm) +
                  "   r=" +
                  (d.Jack->Correlation
                       ? QString::fromStdString(FormatNumber(*d.Jack->Correlation, "0.00"))
                       : QString("-"));
    } else {
        summary = "Jackknife: needs three curves, each leaving an average without it";
    }
    if (compared_ > 0) {
        for (const CurveDiagnostics& c : d.Curves)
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
    if (number <= 0) return;
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        compareCurve(number);
    else
        toggleCurve(number);
}

void SimpleCurvesView::compareCurve(int number) {
    if (!diagnostics_) return;
    if (number == compared_) {
        endComparison();
        fill();
        return;
    }
    for (const CurveDiagnostics& c : diagnostics_->Curves) {
        if (c.Number != number) continue;
        if (!c.LeftOut) {
            ctl_.ui().message("NB! Without equilibrium " + std::to_string(number) +
                              " there is no simple average to compare.");
            return;
        }
        compared_ = number;
        ctl_.state().Overlay.Comparison = XYCoord{c.LeftOut->Xm, c.LeftOut->Ym};
        ctl_.notifyRepaint();
        fill();
        return;
    }
}

void SimpleCurvesView::endComparison() {
    compared_ = 0;
    if (!ctl_.state().Overlay.Comparison) return;
    ctl_.state().Overlay.Comparison.reset();
    ctl_.notifyRepaint();
}

void SimpleCurvesView::toggleCurve(int number) {
    endComparison();
    AppState& st = ctl_.state();
    if (!fileAloneOnChart()) {
        ctl_.ui().message("NB! Open " + st.Folder.PlotFileList[std::size_t(index_)] +
                          " alone on the chart to hide its equilibria from here.");
        return;
    }
    const int series = number - 1;
    const auto& checked = st.EquilibriaView.Checked;
    if (series < 0 || std::size_t(series) >= checked.size()) return;
    SetEquilibriumChecked(st, series, !checked[std::size_t(series)]);
    // The recomputed average brings its diagnostics: the file is not read again.
    diagnostics_ = RecomputeSimpleAverage(st, ctl_.ui(), index_);
    // The Equilibria window and the chart follow; the table shows the new average.
    toggling_ = true;
    ctl_.notifyStyled(series);
    toggling_ = false;
    ctl_.notifyAveragesChanged();
    fill();
}

} // namespace gbx
