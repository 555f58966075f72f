// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the light plot-file reader of simple averages and what is computed
// from it: the command over a folder of one file (reading it from disk,
// writing Simple.AVG), and the fast geometry against the plain rules. The
// curves read have two nodes or more, finite and without repeats; a distance
// and the weighted start point come out bit for bit as the plain search gives
// them; an average is finite or unknown.
#include "../tests/reference/plain_start_point.h"
#include "fuzz_support.h"

#include "averages/simple_avg_file.h"
#include "averaging/simple_averages.h"

using namespace gbx;
using namespace gbx::fuzz;

namespace {

// The equilibria of a session in which Ky = Sil was hidden; Ms is read as Mu.
const PlotModel& Session() {
    static const PlotModel model = [] {
        PlotModel m;
        for (const char* phases : {"Ky+Sil", "Grt+Bt", "Mu+Qz"}) {
            tEquilibrium e;
            ParseLabel(m, 0, phases, e);
            e.Visible = std::string_view(phases) != "Ky+Sil";
            m.Equilibria.push_back(e);
        }
        m.ReplaceTables[1].push_back({"Ms", "Mu"});
        return m;
    }();
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsBytes(data, size);
    const SimplePlot plot = ReadSimplePlot(bytes, Session());
    std::size_t segments = 0;
    for (const aXYCoord& c : plot.Curves) {
        Check(c.size() >= 2, "a curve used has a segment");
        for (std::size_t i = 0; i < c.size(); ++i) {
            Check(std::isfinite(c[i].X) && std::isfinite(c[i].Y), "nodes are finite");
            Check(i == 0 || !(c[i] == c[i - 1]), "no node repeats the one before");
        }
        segments += c.size() - 1;
    }

    // The fast searches against the plain ones, at the nodes, beside them and
    // at the centre of the ranges.
    const CurveSet set(plot.Curves);
    std::vector<XYCoord> points{
        {(plot.Range[0] + plot.Range[1]) / 2, (plot.Range[2] + plot.Range[3]) / 2}};
    for (const aXYCoord& c : plot.Curves)
        for (std::size_t i = 0; i < c.size() && points.size() < 24; i += 3)
            points.push_back({c[i].X + 0.37, c[i].Y - 1.9});
    std::vector<std::size_t> hints(plot.Curves.size(), 0);
    for (const XYCoord& p : points)
        for (std::size_t k = 0; k < plot.Curves.size(); ++k) {
            const double plain = DistanceToCurve(p, plot.Curves[k]);
            Check(Same(set.Distance(k, p), plain), "distance as the plain search gives it");
            Check(Same(set.Distance(k, p, &hints[k]), plain), "distance from a hint as well");
        }
    if (segments <= 400) {
        const auto fast = WeightedStartPoint(plot.Curves),
                   plain = reference::PlainWeightedStart(plot.Curves);
        Check(fast.has_value() == plain.has_value() &&
                  (!fast || (Same(fast->X, plain->X) && Same(fast->Y, plain->Y))),
              "start point as the plain search gives it");
    }

    // The menu command on a folder of this one file, weighted and not.
    const TempFolder& folder = Folder();
    folder.Write("A.P1", bytes);
    for (const bool weighted : {false, true}) {
        AppState state;
        ScriptedUi ui = YesUi();
        state.Model = Session();
        state.Model.WorkDir = folder.Path();
        state.Folder.PlotFileList = {"A.P1"};
        state.Config.WtSmpAvg = weighted;
        const SimpleAveragesRun run =
            ComputeSimpleAverages(state.Folder, state.Model, state.Config, ui, 1);
        Check(run.Processed == 1 && run.Saved, "the file is processed and Simple.AVG written");
        const tSimpleAverage& a = state.Folder.SimpleAverages.at(0);
        Check(a.nR == int(plot.Curves.size()), "nR counts the curves used");
        Check(std::isfinite(a.Xm) && std::isfinite(a.Ym) && std::isfinite(a.Scatter),
              "an average is finite");
        Check(a.nR >= 2 || !SimpleAverageKnown(a), "no average below two curves");
        // What was written reads back to the same line when written again.
        const std::string written = FormatSimpleAvg(state.Folder);
        ApplySimpleAvg(written, state.Folder);
        Check(FormatSimpleAvg(state.Folder) == written, "Simple.AVG reads back as written");
    }
    return 0;
}
