// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/version_cli.h"

#include "about/version.h"
#include "cli/command_line.h"

#include <nlohmann/json.hpp>

namespace gbx {

// Takes no arguments; the title and the version text both come from the one ProgramVersion value,
// so they cannot disagree.
int RunVersionMode(const ModeArgs&, const ModeStreams& streams) {
    const VersionNumber v = ProgramVersion();
    streams.json({{"Program", "GBX_View"}, {"Title", AboutTitle(v)}, {"Version", VersionText(v)}});
    return ExitDone;
}

} // namespace gbx
