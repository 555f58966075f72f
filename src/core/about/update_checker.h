// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The check for updates: fetch the version file of the update server, compare,
// and say what the Updates window is to show. The fetch runs through HttpGet
// and never waits: the outcome arrives later through a callback.
//
// A check started by the user (the About window's "Updates", "Check now") is
// manual; the scheduled check at start-up and after a change of the schedule
// is automatic. A failed fetch, or an answer without a version line, is one
// message in manual mode and nothing but a line in the window in automatic
// mode; the schedule then stays as it was, so the next start tries again.
#pragma once

#include "about/http_get.h"
#include "about/version.h"
#include "about/version_file.h"

#include <functional>
#include <string>
#include <vector>

namespace gbx {

struct Settings;

enum class CheckMode { Automatic, Manual };

struct UpdateOutcome {
    std::vector<std::string> Memo; // the window's text, line by line, UTF-8
    std::vector<DownloadLink> Links;
    std::string Message;       // a message for the user, UTF-8; empty for none
    bool ShowWindow = false;   // show the Updates window (modally unless it is visible)
    bool BringToFront = false; // raise the program's windows first
};

class UpdateChecker {
  public:
    // baseAddress empty: the checker is off.
    UpdateChecker(Settings& config, HttpGet& http, std::string baseAddress, VersionNumber installed,
                  std::string programFileName);

    bool enabled() const { return !base_.empty(); }
    bool busy() const { return busy_; }
    const std::string& programFileName() const { return program_; }
    const VersionNumber& installed() const { return installed_; }
    // The address of the version file.
    std::string address() const;

    // Whether the schedule makes an automatic check due at the moment now.
    bool due(double now) const;

    // Starts a check; false (and done is not called) when one is already
    // running, or when the checker is off in automatic mode. A manual check of
    // a checker that is off reports that at once. On an answer with a version
    // line LastUpdate becomes now().
    bool check(CheckMode mode, std::function<void(const UpdateOutcome&)> done,
               std::function<double()> now);

    // The text that says the checker is off.
    static std::string OffText();

  private:
    UpdateOutcome outcomeOf(const HttpAnswer& answer, CheckMode mode, double now);

    Settings& config_;
    HttpGet& http_;
    std::string base_;
    VersionNumber installed_;
    std::string program_;
    bool busy_ = false;
};

} // namespace gbx
