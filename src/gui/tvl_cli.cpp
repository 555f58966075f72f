// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tvl_cli.h"

#include "cli/chart_cli.h"
#include "cli/command_line.h"
#include "cli/session_cli.h"
#include "export/overlay_file.h"
#include "headless_app.h"
#include "overlay_file_format.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"

#include <nlohmann/json.hpp>

#include <map>

namespace gbx {

namespace {

// Objects of the written file by kind: after the six lines of the head, every
// object starts with an empty line followed by its kind line "Kind=flags;name".
std::map<std::string, int> ObjectCounts(const std::string& text) {
    constexpr std::size_t HeadLines = 6;
    std::map<std::string, int> counts;
    const auto lines = SplitLines(text);
    for (std::size_t i = HeadLines; i + 1 < lines.size(); ++i)
        if (lines[i].empty()) ++counts[std::string(lines[i + 1].substr(0, lines[i + 1].find('=')))];
    return counts;
}

} // namespace

int RunTvlMode(const ModeArgs& args, const ModeStreams& streams) {
    if (const auto misfit = SessionOrFilesMisfit(args, 1, streams)) return *misfit;
    const QtMessagesOfMode qtMessages(streams);
    const auto app = HeadlessGuiApplication(); // the legend font needs one
    AppState state;
    if (!LoadChartFiles(state, args, streams)) return ExitRefused;
    const std::string path = AbsolutePath(args.operand(0));

    const OverlayFileFormat format = OverlayFormatFor();
    ScriptedUi ui = streams.ui();
    // Written by the name the user gave, so that a failure names it so.
    if (!WriteOverlayFile(state, ui, args.operand(0), format)) return ExitRefused;
    const auto written = ReadFileBytes(path);
    streams.json({{"File", path},
                  {"DecimalSeparator", Cp1252ToUtf8(std::string(1, format.DecimalSeparator))},
                  {"Objects", ObjectCounts(written ? *written : std::string())}});
    return ExitDone;
}

} // namespace gbx
