// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/run_hooks.h"

#include "runner/process_runner.h"

#include <algorithm>
#include <cstdio>

namespace gbx {

RunOutcome RunWatched(ProcessRunner& runner, const ChildCommand& command, RunHooks& hooks,
                      const std::function<void()>& meanwhile) {
    // The callback holds references to meanwhile and hooks. It is valid only while run is
    // executing, which Reset below guarantees.
    runner.whileRunning = [&] {
        if (meanwhile) meanwhile();
        hooks.waiting();
    };
    // The destructor clears whileRunning on every exit from this function, a thrown exception
    // included, so the runner never keeps a callback to this frame.
    struct Reset {
        ProcessRunner& r;
        ~Reset() { r.whileRunning = nullptr; }
    } reset{runner};
    return runner.run(command);
}

std::string RunSummary(const std::string& kind, int files, const std::vector<std::string>& outcomes,
                       bool stopped) {
    // A vector searched linearly keeps outcomes in the order they first occur: {"OK", "fault",
    // "OK"} gives "2 OK, 1 fault".
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& o : outcomes) {
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == o; });
        if (it == counts.end())
            counts.emplace_back(o, 1);
        else
            ++it->second;
    }
    // Files beyond the outcomes given are counted last: 5 files with 3 outcomes add ", 2 not run".
    if (files > int(outcomes.size())) counts.emplace_back("not run", files - int(outcomes.size()));
    std::string text = kind + (stopped ? " stopped: " : ": ") + std::to_string(files) +
                       (files == 1 ? " file" : " files");
    for (const auto& [outcome, n] : counts)
        text += ", " + std::to_string(n) + " " + outcome;
    return text;
}

std::string RunStatusText(const std::string& kind, const std::string& file, int place, int count,
                          long long seconds) {
    char clock[32];
    // Minutes are not wrapped into hours, and only seconds are padded: 427 gives "7:07" and 3700
    // gives "61:40".
    std::snprintf(clock, sizeof clock, "%lld:%02lld", seconds / 60, seconds % 60);
    return "ZORIRIR.EXE, " + kind + ": " + file + ", file " + std::to_string(place) + " of " +
           std::to_string(count) + ", " + clock + " elapsed";
}

} // namespace gbx
