#include "qt_ui.h"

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

void QtUi::message(const std::string& text) {
    QMessageBox::information(parent_, QApplication::applicationName(),
                             QString::fromStdString(text));
}

bool QtUi::confirm(const std::string& text) {
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QString::fromStdString(text),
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

void QtUi::progressStart(const std::string& text, int maximum) {
    delete progress_;
    progress_ = new QProgressDialog(QString::fromStdString(text), QString(), 0, maximum, parent_);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setValue(0);
}

void QtUi::progressStep(int position) {
    if (progress_) progress_->setValue(position);
}

void QtUi::progressFinish() {
    delete progress_;
    progress_ = nullptr;
}

void QtUi::processEvents() {
    QApplication::processEvents();
}

} // namespace gbx
