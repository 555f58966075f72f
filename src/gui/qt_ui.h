// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Ui of the windows: message boxes, input boxes and a progress dialog.
#pragma once

#include "util/ui.h"

#include <QPointer>
#include <QWidget>

class QColor;
class QProgressDialog;

namespace gbx {

// The colour dialog preset with current; nothing when it is cancelled.
std::optional<QColor> AskColor(const QColor& current, QWidget* parent);

// Lines of text shown in a widget (message boxes, the information memo) are
// cut at this many bytes.
constexpr std::size_t MaxShownLine = 2000;
// Input boxes are wide enough for this many characters.
constexpr int InputChars = 60;

// The application's name, "GBX_View", used as the caption of message boxes.
// No display name is set: Qt would append it to every window caption.
void SetApplicationNames();

class QtUi : public Ui {
  public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& preset) override;
    void progressStart(const std::string& text, int maximum, bool cancellable = false) override;
    void progressStep(int position) override;
    bool progressCancelled() override;
    void progressFinish() override;
    void processEvents() override;

  private:
    // The parent of a box: the active window of the program, else parent_.
    QWidget* owner() const;

    QPointer<QWidget> parent_;
    QProgressDialog* progress_ = nullptr;
};

} // namespace gbx
