// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about_window.h"

#include "about/build_info.h"
#include "about/version.h"
#include "program_icon.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace gbx {

namespace {

// Builds the QString from the view's pointer and length, so the view need not end with a NUL byte
// and may hold any UTF-8 text.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The label takes parent as its Qt parent, which deletes it, so the caller never does; the font is
// copied, made bold and set back because font() returns a copy.
QLabel* CentredBold(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// As in CentredBold, the label's own font is copied, changed and set back, so its size and weight
// stay as they were.
void SetUnderline(QLabel* label, bool on) {
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

} // namespace

// Widgets are created with this window as their Qt parent, and the layouts are built last; the
// default openUrl goes to the desktop's handler and can be swapped before mailToAuthor runs.
AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutWindow");
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    auto* picture = new QLabel(this);
    picture->setObjectName("picture");
    picture->setPixmap(ProgramPicture(71));
    picture->setFixedSize(71, 71);

    title_ = CentredBold(Q(AboutTitle(ProgramVersion())), this);
    title_->setObjectName("title");
    QFont big = title_->font();
    // Scales the title's own font: a 9-point font becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    title_->setFont(big);
    QPalette maroon = title_->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    title_->setPalette(maroon);

    auto* credit1 = CentredBold(Q(build_info::CreditLine1), this);
    credit1->setObjectName("creditLine1");
    auto* credit2 = CentredBold(Q(build_info::CreditLine2), this);
    credit2->setObjectName("creditLine2");

    // The caption's underlined "e" says that the E key opens the address.
    auto* mailCaption = new QLabel("<u>e</u>-mail:", this);
    // The filter installed below routes the address label's Enter, Leave and mouse-release events
    // to eventFilter, which makes the label act as a link.
    address_ = new QLabel(Q(build_info::AuthorAddress), this);
    address_->setObjectName("address");
    QPalette blue = address_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    address_->setPalette(blue);
    address_->setCursor(Qt::PointingHandCursor);
    // With CustomContextMenu the label emits customContextMenuRequested with a position in its own
    // coordinates, which the slot maps to global ones.
    address_->setContextMenuPolicy(Qt::CustomContextMenu);
    address_->installEventFilter(this);
    connect(address_, &QLabel::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu lives on the stack, and exec returns only after it closes, so it outlives its
        // use.
        QMenu menu(this);
        menu.addAction("Copy", this, &AboutWindow::copyAddress);
        menu.exec(address_->mapToGlobal(pos));
    });

    updates_ = new QPushButton("Updates", this);
    updates_->setObjectName("updatesButton");
    // Not auto-default, so Enter with this button focused is not taken by the button; it reaches
    // keyPressEvent and closes the window instead of asking for updates.
    updates_->setAutoDefault(false);
    connect(updates_, &QPushButton::clicked, this, [this] {
        // Closed first, so whatever handles updatesRequested finds the About window gone.
        close();
        emit updatesRequested();
    });

    auto* texts = new QVBoxLayout;
    texts->addWidget(title_);
    texts->addSpacing(6);
    texts->addWidget(credit1);
    texts->addWidget(credit2);
    texts->addSpacing(8);
    auto* mailRow = new QHBoxLayout;
    mailRow->addStretch(1);
    mailRow->addWidget(mailCaption);
    mailRow->addWidget(address_);
    mailRow->addStretch(1);
    texts->addLayout(mailRow);
    texts->addSpacing(8);
    auto* licence = new QLabel(AboutLicenceLine, this);
    licence->setObjectName("licence");
    licence->setAlignment(Qt::AlignCenter);
    texts->addWidget(licence);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(updates_);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->addLayout(top);
    column->addSpacing(10);
    column->addLayout(buttons);
    // SetFixedSize gives the window the size its layout asks for and keeps it from being resized.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutWindow::mailToAuthor() {
    // With an empty address nothing is opened.
    if (address_->text().isEmpty()) return;
    QUrl url("mailto:" + address_->text());
    url.setQuery("subject=GBX_View");
    openUrl(url);
}

void AboutWindow::copyAddress() {
    QApplication::clipboard()->setText(address_->text());
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the window in the available area of its screen once it is shown: with an area of
    // 1920 by 1040 at the origin, the centre is (959, 519), and a 400 by 200 window, whose centre
    // is (199, 99), moves to (760, 420).
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_E:
        // E with Ctrl or Meta falls through to QDialog; E alone, or with Shift, opens the mail.
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            mailToAuthor();
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above go to QDialog's own handling.
    QDialog::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == address_) {
        switch (event->type()) {
        case QEvent::Enter:
            // Underlined while the pointer is over the address, as a link is.
            SetUnderline(address_, true);
            break;
        case QEvent::Leave:
            SetUnderline(address_, false);
            break;
        case QEvent::MouseButtonRelease:
            // For this event type the event is a QMouseEvent; only a left-button release opens the
            // mail, and a right click is left to the context menu.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) mailToAuthor();
            break;
        default:
            break;
        }
    }
    // Returns the base result, so the label still gets every event it watched.
    return QDialog::eventFilter(watched, event);
}

} // namespace gbx
