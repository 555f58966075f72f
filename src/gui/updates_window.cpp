// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "updates_window.h"

#include "app_controller.h"
#include "util/dates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace gbx {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

// Builds the controls and wires each one to the settings and to the checker. The window is a tool
// window that stays on top of the main one. With a disabled checker, every control is switched off
// and the memo shows the checker's off text instead of a result.
UpdatesWindow::UpdatesWindow(AppController& controller, UpdateChecker& checker, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ctl_(controller), checker_(checker) {
    setObjectName("UpdatesWindow");
    setWindowTitle(Q("Updates: " + checker_.programFileName()));
    setMinimumSize(200, 200);
    resize(460, 340);
    // The defaults go through the public std::function members, so a test can replace them and
    // open no browser and read no clock.
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    now = [] { return NowAsDays(); };

    auto_ = new QCheckBox("Auto checking", this);
    auto_->setObjectName("autoChecking");
    period_ = new QComboBox(this);
    period_->setObjectName("period");
    period_->addItems({"Daily", "Weekly", "Monthly"});
    checkNow_ = new QPushButton("Check now", this);
    checkNow_->setObjectName("checkNow");

    auto* linksCaption = new QLabel("Download from:", this);
    links_ = new QListWidget(this);
    links_->setObjectName("downloadLinks");
    links_->setFrameShape(QFrame::NoFrame);
    // The list's base takes the window colour, so the links look like text on the window rather
    // than like a list box.
    QPalette onWindow = links_->palette();
    onWindow.setColor(QPalette::Base, onWindow.color(QPalette::Window));
    links_->setPalette(onWindow);
    links_->setMaximumHeight(90);
    // Mouse tracking makes the viewport send MouseMove without a pressed button; eventFilter needs
    // those events to change the cursor over a link.
    links_->viewport()->setMouseTracking(true);
    links_->viewport()->installEventFilter(this);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("result");
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* row = new QHBoxLayout;
    row->addWidget(auto_);
    row->addWidget(period_);
    row->addStretch(1);
    row->addWidget(checkNow_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(linksCaption);
    column->addWidget(links_);
    column->addWidget(memo_, 1);

    // The setting is written before autoCheckForUpdates runs, so the schedule it tests is the new
    // one. For example, switching checking on when LastUpdate lies far back starts an automatic
    // check at once.
    connect(auto_, &QCheckBox::clicked, this, [this](bool on) {
        ctl_.state().Config.ChkUpdates = on;
        autoCheckForUpdates();
    });
    // The combo's index is stored as CUPeriod, in the order the items were added: 0 Daily, 1
    // Weekly, 2 Monthly.
    connect(period_, &QComboBox::activated, this, [this](int index) {
        ctl_.state().Config.CUPeriod = std::uint8_t(index);
        autoCheckForUpdates();
    });
    connect(checkNow_, &QPushButton::clicked, this, [this] { checkForUpdates(CheckMode::Manual); });
    // The row of the clicked item indexes linkData_, which showOutcome fills in step with the
    // list.
    connect(links_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openLink(links_->row(item)); });

    if (!checker_.enabled()) {
        // Nothing to schedule or check: the window says so and offers nothing.
        for (QWidget* w : {static_cast<QWidget*>(auto_), static_cast<QWidget*>(period_),
                           static_cast<QWidget*>(checkNow_)})
            w->setEnabled(false);
        memo_->setPlainText(Q(UpdateChecker::OffText()));
    }
}

void UpdatesWindow::showEvent(QShowEvent* event) {
    setWindowTitle(Q("Updates: " + checker_.programFileName()));
    {
        // Filling the controls is no user action: it must start no check.
        const QSignalBlocker blockAuto(auto_);
        const QSignalBlocker blockPeriod(period_);
        const Settings& config = ctl_.state().Config;
        auto_->setChecked(config.ChkUpdates);
        // A CUPeriod outside 0..2 selects no item (-1) rather than pointing past the three items.
        // For example, 3 shows an empty box.
        period_->setCurrentIndex(config.CUPeriod < 3 ? config.CUPeriod : -1);
    }
    // The window is centred only on its first show; later shows keep the place the user gave it.
    // For example, with a screen centre of (960,540), a 460x340 window has a rect centre of
    // (229,169) and moves to (731,371).
    if (!centred_) {
        centred_ = true;
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void UpdatesWindow::hideEvent(QHideEvent* event) {
    // Shown modally by a check, the window is an ordinary tool window again once closed.
    setWindowModality(Qt::NonModal);
    QWidget::hideEvent(event);
}

// The checker decides from the present moment, taken through now so tests can fix the clock.
void UpdatesWindow::autoCheckForUpdates() {
    if (checker_.due(now())) checkForUpdates(CheckMode::Automatic);
}

// A running check is never doubled. The outcome comes back through the callback, which captures
// this, so the window must outlive the pending check. For a disabled checker the memo stays empty
// and Check now stays off.
void UpdatesWindow::checkForUpdates(CheckMode mode) {
    if (checker_.busy()) {
        // The running check answers soon; a user who asked sees it come in.
        if (mode == CheckMode::Manual) showUnlessVisible();
        return;
    }
    memo_->clear();
    if (checker_.enabled()) {
        memo_->setPlainText(Q("Checking " + checker_.address() + " ..."));
        // Check now stays off until showOutcome switches it on again.
        checkNow_->setEnabled(false);
    }
    checker_.check(
        mode, [this](const UpdateOutcome& outcome) { showOutcome(outcome); }, now);
}

void UpdatesWindow::showOutcome(const UpdateOutcome& outcome) {
    checkNow_->setEnabled(checker_.enabled());
    QStringList lines;
    for (const std::string& line : outcome.Memo)
        lines << Q(line);
    memo_->setPlainText(lines.join('\n'));

    links_->clear();
    // The links are replaced together with the list, so row i of links_ is always linkData_[i].
    linkData_ = outcome.Links;
    for (const DownloadLink& link : linkData_) {
        auto* item = new QListWidgetItem(links_);
        if (link.Web) {
            item->setText(Q(link.Caption));
            item->setForeground(Qt::blue);
            QFont bold = links_->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setToolTip(Q(link.Address));
        } else {
            // Not a web address: shown, never opened.
            item->setText(
                Q(link.Caption.empty() ? link.Address : link.Caption + " (" + link.Address + ")"));
            item->setToolTip("Not an http or https address: it is not opened.");
        }
    }

    // The main window is raised first, then the Updates window is shown over it.
    if (outcome.BringToFront && parentWidget()) {
        parentWidget()->raise();
        parentWidget()->activateWindow();
    }
    if (!outcome.Message.empty()) ctl_.ui().message(outcome.Message);
    if (outcome.ShowWindow) showUnlessVisible();
    // checkFinished is emitted only after the memo, the links, the message and the window are all
    // in place.
    emit checkFinished();
}

// A window that is already visible keeps its modality. Only a hidden one is opened
// application-modal, and hideEvent makes it non-modal again.
void UpdatesWindow::showUnlessVisible() {
    if (isVisible()) return;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void UpdatesWindow::openLink(int row) {
    // A row of -1, which comes from a click off any item, or a row past the links does nothing.
    if (row < 0 || row >= int(linkData_.size())) return;
    const DownloadLink& link = linkData_[std::size_t(row)];
    // Only web links are opened; TolerantMode lets QUrl accept small mistakes in the address.
    if (link.Web) openUrl(QUrl(Q(link.Address), QUrl::TolerantMode));
}

bool UpdatesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == links_->viewport() && event->type() == QEvent::MouseMove) {
        // A hand over a link that opens, the arrow anywhere else.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // itemAt gives null away from any item, and row(null) gives -1, which the test below
        // treats as no link.
        const int row = links_->row(links_->itemAt(pos));
        const bool web = row >= 0 && row < int(linkData_.size()) && linkData_[std::size_t(row)].Web;
        links_->viewport()->setCursor(web ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The event is never swallowed: the viewport still gets every mouse move.
    return QWidget::eventFilter(watched, event);
}

} // namespace gbx
