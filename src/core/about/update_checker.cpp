// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/update_checker.h"

#include "about/update_schedule.h"
#include "config/settings.h"
#include "util/text.h"

#include <utility>

namespace gbx {

// The base address is trimmed, so one made of blanks leaves base_ empty and the checker off.
UpdateChecker::UpdateChecker(Settings& config, HttpGet& http, std::string baseAddress,
                             VersionNumber installed, std::string programFileName)
    : config_(config), http_(http), base_(Trim(baseAddress)), installed_(installed),
      program_(std::move(programFileName)) {}

std::string UpdateChecker::address() const {
    return VersionFileAddress(base_, program_);
}

bool UpdateChecker::due(double now) const {
    return enabled() &&
           UpdateCheckDue(config_.ChkUpdates, config_.CUPeriod, config_.LastUpdate, now);
}

std::string UpdateChecker::OffText() {
    return "Checking for updates is off: this build of the program has no update address.";
}

bool UpdateChecker::check(CheckMode mode, std::function<void(const UpdateOutcome&)> done,
                          std::function<double()> now) {
    // A second check while one runs is refused without calling done.
    if (busy_) return false;
    if (!enabled()) {
        // An automatic check of a checker that is off does nothing; a manual one gets the off text
        // synchronously.
        if (mode == CheckMode::Automatic) return false;
        UpdateOutcome off;
        off.Memo = {OffText()};
        off.ShowWindow = true;
        done(off);
        return true;
    }
    // this is captured, so the checker must outlive the fetch. busy_ is cleared before done runs,
    // so done may start a new check.
    busy_ = true;
    http_.get(address(),
              [this, mode, done = std::move(done), now = std::move(now)](const HttpAnswer& answer) {
                  busy_ = false;
                  done(outcomeOf(answer, mode, now()));
              });
    return true;
}

// LastUpdate changes only when a version line was found. An automatic check that fails sets
// neither ShowWindow nor Message; only Memo holds the error.
UpdateOutcome UpdateChecker::outcomeOf(const HttpAnswer& answer, CheckMode mode, double now) {
    UpdateOutcome out;
    std::string reason = answer.Error;
    if (answer.Ok) {
        VersionFileReport report = ReadVersionFile(answer.Body, installed_, program_);
        // A newer version sets both ShowWindow and BringToFront. A current one shows the window
        // only for a manual check and never raises the windows.
        if (report.HasVersion) {
            config_.LastUpdate = now;
            out.Memo = std::move(report.Memo);
            out.Links = std::move(report.Links);
            // A newer version opens the window by itself; "actual" only when asked.
            out.ShowWindow = !report.Current || mode == CheckMode::Manual;
            out.BringToFront = !report.Current;
            return out;
        }
        // An answer that arrives but has no version line is treated as a failure, with this
        // reason.
        reason = "The answer of " + address() + " holds no version line.";
    }
    const std::string error = "Error occured while checking updates for " + program_ + "!";
    out.Memo = {error, reason};
    if (mode == CheckMode::Manual) {
        out.Message = error + "\n" + reason;
        out.ShowWindow = true;
        out.BringToFront = true;
    }
    return out;
}

} // namespace gbx
