// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the session reader: any bytes are either refused with a reason or
// read into a session that writes back to text reading as the same session.
// Opening it refuses a malformed one without touching the loaded plots.
#include "fuzz_support.h"

#include "commands/session_file.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsBytes(data, size);
    const SessionReadResult read = ReadSessionText(bytes);
    Check(read.Read.has_value() != !read.Error.empty(), "a session or a reason, never both");
    if (read.Read) {
        const SessionReadResult again = ReadSessionText(SessionText(*read.Read));
        Check(again.Read && *again.Read == *read.Read, "a session read back is the same");
    }
    // Opening: a refusal says so once and leaves the model as it was. Plot
    // files are looked for only in the private folder: a session naming
    // others is not opened here.
    if (read.Read)
        for (const SessionPlot& p : read.Read->Plots)
            if (p.Path.find_first_of("/\\") != std::string::npos || p.Path.front() == '.') return 0;
    const std::string path = Folder().Write("s.gbxs", bytes);
    AppState state;
    ScriptedUi ui = YesUi();
    const SessionOpened opened = OpenSession(state, ui, path);
    Check(opened.Opened == read.Read.has_value(), "opened exactly when it reads");
    if (!opened.Opened) {
        Check(ui.Messages.size() == 1 && state.Model.Plots.empty(), "refused with one message");
    }
    CheckModel(state.Model);
    return 0;
}
