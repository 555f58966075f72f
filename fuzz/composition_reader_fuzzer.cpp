// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the composition-file reader through AddCompositionSummary, as the
// plot-file reader uses it: ReadCompositionFile on the file, then the summary
// appended to the information text of the plot being loaded.
#include "fuzz_support.h"

#include "commands/attach_side_information.h"
#include "compositions/composition_reader.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder().Write("INPUT.CMP", AsBytes(data, size));

    AppState state;
    state.Model.ReplaceTables[0] = {{"GRT", "Grt"}, {"PL", "Pl"}};
    state.Model.ReplaceTables[2] = {{"FEM", "XFe"}, {"ALM", "Alm"}};
    state.Model.Plots.emplace_back();
    state.Model.PlotFiles.push_back("ROCK.P1");
    state.Model.PlotInfo.push_back("text of the plot");
    ScriptedUi ui = YesUi();
    AddCompositionSummary(state, ui, path);

    CheckModel(state.Model);
    for (const tPhaseComposition& ph : state.Compositions) {
        Check(ph.Count <= MaxVariables, "at most MaxVariables variables");
        Check(ph.Names.size() == ph.Count && ph.Values.size() == ph.Count,
              "one name and one value per variable");
        Check(ph.Phase.size() <= AbbreviationLength, "phase names of at most 6 bytes");
    }
    Check(ui.Messages.size() <= 1, "at most one message per file");
    return 0;
}
