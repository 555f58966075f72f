// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "--session FILE" of the modes that read plot files (--info, --render,
// --tvl): the plot files, units and view of a session file instead of plot
// files named on the command line.
#pragma once

#include <optional>
#include <string>

namespace gbx {

struct AppState;
struct ModeArgs;
class ModeStreams;

// A usage error when the mode got both plot files (its operand files) and
// --session, or neither: the exit status, after the message. Nothing when the
// arguments fit.
std::optional<int> SessionOrFilesMisfit(const ModeArgs& args, std::size_t files,
                                        const ModeStreams& streams);

// Opens the session of --session into state as the windows open it (every
// question answered Yes, messages to the error stream). False when the session
// was refused or one of its plot files is missing or could not be read.
bool LoadSessionForCli(AppState& state, const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
