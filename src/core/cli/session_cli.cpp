// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/session_cli.h"

#include "cli/command_line.h"
#include "commands/session_file.h"
#include "util/files.h"
#include "util/scripted_ui.h"

namespace gbx {

// Fits when exactly one of --session and the plot-file operands (Operands.at(files), which throws
// past the end) is given; both or neither print a message pointing to --help and return ExitUsage.
std::optional<int> SessionOrFilesMisfit(const ModeArgs& args, std::size_t files,
                                        const ModeStreams& streams) {
    const bool session = args.has("--session"), named = !args.Operands.at(files).empty();
    if (session != named) return std::nullopt;
    streams.message(std::string(session ? "give plot files or --session FILE, not both"
                                        : "give plot files or --session FILE") +
                    " (see " + streams.prefix() + " --help)");
    return ExitUsage;
}

bool LoadSessionForCli(AppState& state, const ModeArgs& args, const ModeStreams& streams) {
    const std::string path = AbsolutePath(args.value("--session"));
    ScriptedUi ui = streams.ui();
    const SessionOpened opened = OpenSession(state, ui, path, SessionNotes::OneLineEach);
    // Opening is not enough: any entry in Missing or Refused also makes the load fail.
    return opened.Opened && opened.Missing.empty() && opened.Refused.empty();
}

} // namespace gbx
