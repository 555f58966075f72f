// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the core reaches the user.
//
// Core code never opens a window: it calls this interface. The GUI implements
// it with message boxes, input boxes and a progress dialog; tests and the
// command-line modes implement it with a script that records every message and
// answers every question. All texts passed here are UTF-8; lines are separated
// by "\n".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gbx {

// What a message is, by how its text begins: "Error" (a refusal or a failure)
// an error, "NB!" or "Sorry" a warning, anything else information. A message
// box shows the matching icon.
enum class MessageKind { Information, Warning, Error };
inline MessageKind KindOfMessage(std::string_view text) {
    if (text.starts_with("Error")) return MessageKind::Error;
    if (text.starts_with("NB!") || text.starts_with("Sorry")) return MessageKind::Warning;
    return MessageKind::Information;
}

class Ui {
  public:
    virtual ~Ui() = default;
    // A message box, its icon by KindOfMessage.
    virtual void message(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(const std::string& text) = 0;
    // A one-line input box; nothing when cancelled.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                               const std::string& preset) = 0;
    // Progress of a long loop over files; a cancellable one offers a Cancel
    // button, and progressCancelled says whether it was pressed.
    virtual void progressStart(const std::string& /*text*/, int /*maximum*/,
                               bool /*cancellable*/ = false) {}
    virtual void progressStep(int /*position*/) {}
    virtual bool progressCancelled() { return false; }
    virtual void progressFinish() {}
    // Lets pending window events through during long loops.
    virtual void processEvents() {}
};

} // namespace gbx
