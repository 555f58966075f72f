// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless "--version" mode: the program's version as JSON,
// {"Program": "GBX_View", "Title": "GBX Viewer v.0.1.0.0", "Version": "0.1.0.0"}.
#pragma once

namespace gbx {

struct ModeArgs;
class ModeStreams;

// Prints the version; always 0.
int RunVersionMode(const ModeArgs& args, const ModeStreams& streams);

} // namespace gbx
