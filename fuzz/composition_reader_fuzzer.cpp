// Fuzzes the composition-file reader through AddCompositionSummary, as the
// plot-file reader uses it: ReadCompositionFile on the file, then the summary
// appended to the information text of the plot being loaded.
#include "fuzz_support.h"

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
    std::size_t variables = 0;
    for (const tPhaseComposition& ph : state.Compositions) {
        Check(ph.Count <= MaxVariables, "at most MaxVariables variables");
        Check(ph.Phase.size() <= AbbreviationLength, "phase names of at most 6 bytes");
        variables += ph.Count;
    }
    Check(ui.Messages.size() <= variables, "at most one message per value field");
    return 0;
}
