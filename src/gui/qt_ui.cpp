#include "qt_ui.h"

#include "util/text.h"

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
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

void QtUi::message(const std::string& text) {
    const OrdinaryPointer pointer;
    QMessageBox::information(parent_, QApplication::applicationName(), BoxText(text));
}

bool QtUi::confirm(const std::string& text) {
    const OrdinaryPointer pointer;
    return QMessageBox::question(parent_, QApplication::applicationName(), BoxText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtUi::askText(const std::string& title, const std::string& prompt,
                                         const std::string& preset) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, QString::fromStdString(title),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(preset), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

void QtUi::progressStart(const std::string& text, int maximum, bool cancellable) {
    delete progress_;
    progress_ =
        new QProgressDialog(QString::fromStdString(text),
                            cancellable ? QString("Cancel") : QString(), 0, maximum, parent_);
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
