// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_ui.h"

#include "util/text.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>

namespace gbx {

std::optional<QColor> AskColor(const QColor& current, QWidget* parent) {
    const QColor c = QColorDialog::getColor(current, parent);
    if (!c.isValid()) return std::nullopt;
    return c;
}

namespace {
// The text of a message box: long lines cut, so no message can stall the layout.
QString BoxText(const std::string& text) {
    return QString::fromStdString(CutLongLines(text, MaxShownLine));
}
} // namespace

void SetApplicationNames() {
    // Only the name: a display name would be appended by Qt to every caption.
    QApplication::setApplicationName("GBX_View");
}

namespace {
// While a box waits for an answer, the pointer is the ordinary one, also when
// a long command shows the busy pointer meanwhile.
class OrdinaryPointer {
  public:
    OrdinaryPointer() : busy_(QApplication::overrideCursor() != nullptr) {
        if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    OrdinaryPointer(const OrdinaryPointer&) = delete;
    OrdinaryPointer& operator=(const OrdinaryPointer&) = delete;
    ~OrdinaryPointer() {
        if (busy_) QApplication::restoreOverrideCursor();
    }

  private:
    bool busy_;
};
} // namespace

QWidget* QtUi::owner() const {
    // The window the user works in (a tool window that asked, say); the main
    // window when none of ours is active.
    if (QWidget* active = QApplication::activeWindow()) return active;
    return parent_;
}

void QtUi::message(const std::string& text) {
    const OrdinaryPointer pointer;
    const QString title = QApplication::applicationName();
    switch (KindOfMessage(text)) {
    case MessageKind::Error:
        QMessageBox::critical(owner(), title, BoxText(text));
        break;
    case MessageKind::Warning:
        QMessageBox::warning(owner(), title, BoxText(text));
        break;
    case MessageKind::Information:
        QMessageBox::information(owner(), title, BoxText(text));
        break;
    }
}

bool QtUi::confirm(const std::string& text) {
    const OrdinaryPointer pointer;
    return QMessageBox::question(owner(), QApplication::applicationName(), BoxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtUi::askText(const std::string& title, const std::string& prompt,
                                         const std::string& preset) {
    QInputDialog dialog(owner());
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(preset));
    // Room for a comment or a name of InputChars characters.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * InputChars);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtUi::progressStart(const std::string& text, int maximum, bool cancellable) {
    delete progress_;
    progress_ =
        new QProgressDialog(QString::fromStdString(text),
                            cancellable ? QString("Cancel") : QString(), 0, maximum, owner());
    progress_->setWindowTitle(QApplication::applicationName());
    // The command itself decides when to stop; the dialog only records Cancel.
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setValue(0);
}

void QtUi::progressStep(int position) {
    if (progress_) progress_->setValue(position);
}

bool QtUi::progressCancelled() {
    return progress_ && progress_->wasCanceled();
}

void QtUi::progressFinish() {
    delete progress_;
    progress_ = nullptr;
}

void QtUi::processEvents() {
    QApplication::processEvents();
}

} // namespace gbx
