// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Ui that needs no screen: it records every message and answers every
// question from a script (or with a default). Used by the command-line modes,
// the tests and the fuzzing harnesses.
#pragma once

#include "util/ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace gbx {

class ScriptedUi : public Ui {
  public:
    std::vector<std::string> Messages;  // every message shown, in order
    std::vector<std::string> Questions; // every confirmation asked, in order
    std::deque<bool> Answers;           // answers to confirmations, used first
    bool DefaultAnswer = true;
    std::deque<std::optional<std::string>> TextAnswers; // answers to input boxes
    std::vector<std::string> Presets;                   // the preset text of each input box
    std::function<void(const std::string&)> Echo;       // also called for each message
    std::vector<int> ProgressSteps;                     // every position stepped to, in order
    int CancelAtStep = -1; // progressCancelled answers true once this position was stepped to

    void message(const std::string& text) override {
        Messages.push_back(text);
        if (Echo) Echo(text);
    }
    bool confirm(const std::string& text) override {
        Questions.push_back(text);
        if (Answers.empty()) return DefaultAnswer;
        const bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
    std::optional<std::string> askText(const std::string& title, const std::string& prompt,
                                       const std::string& preset) override {
        Questions.push_back(title + ": " + prompt);
        Presets.push_back(preset);
        if (TextAnswers.empty()) return std::nullopt;
        auto a = TextAnswers.front();
        TextAnswers.pop_front();
        return a;
    }
    void progressStart(const std::string&, int, bool) override { ProgressSteps.clear(); }
    void progressStep(int position) override { ProgressSteps.push_back(position); }
    bool progressCancelled() override {
        return CancelAtStep >= 0 && !ProgressSteps.empty() && ProgressSteps.back() >= CancelAtStep;
    }
};

} // namespace gbx
