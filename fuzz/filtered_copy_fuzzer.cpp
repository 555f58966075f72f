// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the filtered plot-file copy through CopyPlotFileFiltered, as "Save GBX
// file as..." uses it. The input is loaded as Open loads it and put on the
// chart; then:
//  - with every equilibrium shown, the copy equals the input byte for byte
//    (unless the input ends inside a record, which the copy leaves out);
//  - with every other equilibrium hidden, the copy reads back as exactly the
//    curves of the shown equilibria, in order, with their phases and nodes;
//  - an input the reader refuses is refused by the copy too, and nothing is
//    written.
#include "fuzz_support.h"

#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/read_plot.h"
#include "model/plot_file_writer.h"
#include "model/plot_reader.h"

#include <cstring>

using namespace gbx;
using namespace gbx::fuzz;

namespace {

bool SameCurve(const tCurve& a, const tCurve& b) {
    if (!SamePhases(a, b) || a.Coords.size() != b.Coords.size()) return false;
    return a.Coords.empty() ||
           std::memcmp(a.Coords.data(), b.Coords.data(), a.Coords.size() * sizeof(XYCoord)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    const std::string_view input = AsBytes(data, size);
    const std::string source = folder.Write("INPUT.P1", input);
    const std::string dest = folder.Path("COPY.P1");
    folder.Remove("COPY.P1");

    AppState state;
    state.Model.WorkDir = folder.Path();
    state.Model.ReplaceTables[1] = {{"Qz", "q"}, {"Ky", "And"}};
    ScriptedUi ui = YesUi();
    const bool loaded = ReadPlotFile(state, ui, source, true);
    if (!loaded) {
        const PlotCopyResult r = CopyPlotFileFiltered(state.Model, source, dest);
        Check(!r.Ok(), "a file the reader refuses is refused by the copy");
        Check(!IsRegularFile(dest), "a refused copy writes nothing");
        return 0;
    }
    BuildChart(state, true);

    const PlotCopyResult all = CopyPlotFileFiltered(state.Model, source, dest);
    Check(all.Ok(), "a file the reader takes is copied");
    Check(all.CurvesLeftOut == 0, "nothing left out with every equilibrium shown");
    const auto copied = ReadFileBytes(dest);
    Check(copied.has_value(), "the copy is written");
    if (all.Note.empty()) Check(*copied == input, "all shown: the copy equals the source");
    Check(copied->size() <= input.size(), "a copy is never longer than its source");

    const std::size_t items = state.EquilibriaView.Items.size();
    for (std::size_t i = 1; i < items; i += 2)
        SetEquilibriumChecked(state, int(i), false);
    const PlotCopyResult some = CopyPlotFileFiltered(state.Model, source, dest);
    Check(some.Ok(), "the reduced copy is written");

    std::vector<const tCurve*> shown;
    for (const tCurve& c : state.Model.Plots[0].Curves)
        if (CurveIsShown(state.Model, c)) shown.push_back(&c);
    Check(some.CurvesWritten == int(shown.size()), "every shown curve is written");

    AppState again;
    again.Model.WorkDir = folder.Path();
    again.Model.ReplaceTables = state.Model.ReplaceTables;
    ScriptedUi ui2 = YesUi();
    Check(ReadPlotFile(again, ui2, dest, true), "the reduced copy reads back");
    for (const std::string& m : ui2.Messages)
        Check(m.find("ends inside") == std::string::npos, "the copy has no unfinished record");
    const auto& curves = again.Model.Plots[0].Curves;
    Check(curves.size() == shown.size(), "the copy holds exactly the shown curves");
    for (std::size_t k = 0; k < curves.size(); ++k)
        Check(SameCurve(curves[k], *shown[k]), "each curve reads back with its phases and nodes");
    return 0;
}
