// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the replacement-file reader through ReadReplaceFile, then reads the
// fixed plot and composition files with the tables it built: every name the
// tables put into the model must still be an abbreviation of 1..6 bytes.
#include "fuzz_support.h"

#include "commands/read_plot.h"
#include "compositions/composition_reader.h"
#include "config/replace_file.h"
#include "model/plot_reader.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    static const std::string plotPath = [&] {
        folder.Write("ROCK.CMP", FixedComposition);
        return folder.Write("FIXED.P1", FixedPlot);
    }();
    const std::string path = folder.Write("GBX_View.rpl", AsBytes(data, size));

    AppState state;
    state.Model.WorkDir = folder.Path();
    ReadReplaceFile(path, state.Model);
    for (const auto& table : state.Model.ReplaceTables)
        for (const ReplacePair& p : table)
            Check(p.From.size() <= AbbreviationLength && !p.To.empty() &&
                      p.To.size() <= AbbreviationLength,
                  "replacement names of at most 6 bytes, never replaced by an empty one");

    ScriptedUi ui = YesUi();
    Check(ReadPlotFile(state, ui, plotPath, true), "the fixed plot loads");
    CheckModel(state.Model);
    for (const tPhaseComposition& ph : state.Compositions)
        Check(ph.Phase.size() <= AbbreviationLength, "phase names of at most 6 bytes");
    return 0;
}
