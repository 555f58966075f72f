// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the reader of Averages.dat through ReadAveragesDat. One input holds
// up to two files separated by FileSeparator: Averages.dat and A.AVG, the
// package's output for A.P1 that fills A's slot when the cache has no record
// of it (and the cache is then rewritten). The slots must keep their
// invariants; a rewritten cache is exactly what the slots format to, and
// formatting what was read, reading it and formatting again changes nothing.
#include "fuzz_support.h"

#include "averages/averages_dat.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    static const bool ready = [&] {
        for (const char* name : {"A.P1", "b.p1", "C.P1"})
            folder.Write(name, FixedPlot);
        return true;
    }();
    (void)ready;
    const std::vector<std::string_view> parts = SplitFiles(AsBytes(data, size), 2);
    folder.Put("Averages.dat", &parts[0]);
    folder.Put("A.AVG", parts.size() > 1 ? &parts[1] : nullptr);

    AppState state;
    state.Model.WorkDir = folder.Path();
    state.Config.Bar2kbar = size % 2 == 0;
    FolderData& f = state.Folder;
    f.PlotFileList = {"A.P1", "b.p1", "C.P1"};
    f.AvgSlots.resize(3);
    ScriptedUi ui = YesUi();
    Check(ReadAveragesDat(state.Folder, state.Model, state.Config, ui),
          "an existing cache is read");

    CheckFolderAverages(f, state.Config);
    Check(ui.Messages.empty(), "no message for a readable folder");
    const std::string text = FormatAveragesDat(f);
    const auto cache = ReadFileBytes(folder.Path("Averages.dat"));
    Check(cache == parts[0] || cache == text, "the cache is kept or rewritten from the slots");

    FolderData back;
    back.PlotFileList = f.PlotFileList;
    ApplyAveragesDat(text, back, state.Config);
    Check(FormatAveragesDat(back) == text, "what was written reads back the same");
    return 0;
}
