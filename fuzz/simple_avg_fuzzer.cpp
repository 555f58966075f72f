// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the reader of Simple.AVG through ReadSimpleAvg, then the order built
// from it. The simple averages stay parallel to the plot-file list with
// finite values, and SimpleOrder is a permutation ascending by Scatter.
#include "fuzz_support.h"

#include "averages/avg_orders.h"
#include "averages/simple_avg_file.h"

using namespace gbx;
using namespace gbx::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TempFolder& folder = Folder();
    folder.Write("SIMPLE.AVG", AsBytes(data, size));

    AppState state;
    state.Model.WorkDir = folder.Path();
    FolderData& f = state.Folder;
    f.PlotFileList = {"A.P1", "b.p1", "C.P2", "D.P1"};
    f.SimpleAverages.assign(4, tSimpleAverage());
    Check(ReadSimpleAvg(state.Folder, state.Model.WorkDir), "an existing file is read");
    BuildSimpleOrder(f);

    Check(f.SimpleAverages.size() == 4, "one simple average per listed file");
    for (const tSimpleAverage& s : f.SimpleAverages)
        Check(std::isfinite(s.Xm) && std::isfinite(s.Ym) && std::isfinite(s.Scatter),
              "numbers read are finite");
    std::vector<int> order = f.SimpleOrder;
    std::sort(order.begin(), order.end());
    Check(order == std::vector<int>{0, 1, 2, 3}, "SimpleOrder is a permutation");
    for (std::size_t p = 1; p < f.SimpleOrder.size(); ++p)
        Check(f.SimpleAverages[std::size_t(f.SimpleOrder[p - 1])].Scatter <=
                  f.SimpleAverages[std::size_t(f.SimpleOrder[p])].Scatter,
              "SimpleOrder ascending by Scatter");
    return 0;
}
