// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Placing the curve numbers of a crowded chart: 2,000 curves of 100 nodes, on
// a plotting area of 1500 x 900 pixels, with the two colour legends reserved:
// "near" curves through the neighbourhood of one point, "crossing" long
// curves that each cross the whole plot. Numbers at 10 and at 24 points; the
// counter "placed" is how many found a free place. A frame of the screen
// lasts 16 ms.
#include "chart/label_placement.h"
#include "chart/overlay_layout.h"
#include "chart_maker.h"
#include "plot_file_maker.h"

#include <benchmark/benchmark.h>

namespace {

const gbx::ChartModel& Chart(bool crossing) {
    static const gbx::ChartModel near =
        gbx::bench::ChartOfPlotFile(gbx::bench::MakeSamplePlotFile(28, 2000, 100), "labels");
    static const gbx::ChartModel across = gbx::bench::ChartOfPlotFile(
        gbx::bench::MakeCrossingPlotFile(26, 2000, 100), "labels_crossing");
    return crossing ? across : near;
}

gbx::PixelFrame Frame(const gbx::ChartModel& chart) {
    gbx::PixelFrame f;
    f.Area = {60, 40, 1560, 940};
    const auto [x0, x1] = gbx::EffectiveRange(chart, true);
    const auto [y0, y1] = gbx::EffectiveRange(chart, false);
    f.X.b = (f.Area.Right - f.Area.Left) / (x1 - x0);
    f.X.a = f.Area.Left - f.X.b * x0;
    f.Y.b = -(f.Area.Bottom - f.Area.Top) / (y1 - y0);
    f.Y.a = f.Area.Bottom - f.Y.b * y0;
    return f;
}

void CurveNumbers(benchmark::State& state) {
    const gbx::ChartModel& chart = Chart(state.range(1) != 0);
    const gbx::PixelFrame frame = Frame(chart);
    const double points = double(state.range(0));
    // Digits of a sans-serif font: about 0.55 of the size wide, 1.4 high (in
    // pixels at 96 dots per inch).
    const gbx::MeasureText measure = [&](const std::string& t) {
        return gbx::TextSize{0.55 * points * 96 / 72 * double(t.size()), 1.4 * points * 96 / 72};
    };
    const std::vector<gbx::PixelRect> legends = {{1440, 45, 1555, 200}, {1440, 700, 1555, 935}};
    std::size_t placed = 0;
    for (auto _ : state) {
        const auto numbers = gbx::CurveNumbers(chart, frame, measure, legends);
        placed = numbers.size();
        benchmark::DoNotOptimize(numbers.data());
    }
    state.counters["placed"] = double(placed);
}
BENCHMARK(CurveNumbers)
    ->ArgNames({"points", "crossing"})
    ->ArgsProduct({{10, 24}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
