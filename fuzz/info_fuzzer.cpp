// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the headless "--info" mode through RunInfo. One input holds up to four
// files separated by FileSeparator: the plot file ROCK.P1, the composition file
// ROCK.CMP it may name, the folder's reference file ROCK_REF.TXT, and a second
// plot file ROCK2.P2 that is combined with the first. The output must always be
// valid JSON and the model must keep its invariants.
#include "fuzz_support.h"

#include "cli/command_line.h"
#include "cli/info.h"

#include <nlohmann/json.hpp>
#include <sstream>

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    const std::vector<std::string_view> parts = SplitFiles(AsBytes(data, size), 4);
    const char* names[] = {"ROCK.P1", "ROCK.CMP", "ROCK_REF.TXT", "ROCK2.P2"};
    for (std::size_t i = 0; i < 4; ++i)
        folder.Put(names[i], i < parts.size() ? &parts[i] : nullptr);

    std::vector<std::string> files = {folder.Path(names[0])};
    if (parts.size() == 4) files.push_back(folder.Path(names[3]));

    AppState state;
    state.Config.Extensions = {"P1", "P2"};
    state.Config.ExtensionChecked = {true, true};
    std::ostringstream out, err;
    const int status = RunInfo(state, files, ModeStreams(out, err, "--info"));

    Check(status == 0 || status == 2, "status 0 or 2");
    Check(status == 0 || !err.str().empty(), "a refused file says why");
    Check(nlohmann::json::accept(out.str()), "the output is valid JSON");
    CheckModel(state.Model);
    return 0;
}
