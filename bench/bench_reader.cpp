// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Throughput of the plot-file reader and of the filtered copy ("Save GBX file
// as...") on a generated file of about 20 MB.
#include "plot_file_maker.h"

#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/read_plot.h"
#include "model/plot_file_writer.h"
#include "model/plot_reader.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>

namespace {

const std::string& BigFile() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "gbx-bench-20MB.P1";
        std::ofstream(p, std::ios::binary) << gbx::bench::MakePlotFile(8000, 100);
        return p.string();
    }();
    return path;
}

void BM_ReadPlotFile(benchmark::State& st) {
    const std::string& path = BigFile();
    const auto size = std::filesystem::file_size(path);
    for (auto _ : st) {
        gbx::AppState state;
        gbx::ScriptedUi ui;
        state.Model.WorkDir = gbx::FolderOf(path);
        state.Config.AddCMP = false;
        if (!gbx::ReadPlotFile(state, ui, path, true)) st.SkipWithError("file refused");
        benchmark::DoNotOptimize(state.Model.Plots.back().Curves.size());
    }
    st.SetBytesProcessed(std::int64_t(st.iterations() * size));
}
BENCHMARK(BM_ReadPlotFile)->Unit(benchmark::kMillisecond);

// The memory the model keeps for a flood of small curves (40,000 curves of two
// nodes, each naming four phases), against the file's size: the heap in use
// after the read, less the heap before it, over the bytes of the file.
void BM_SmallCurvesMemory(benchmark::State& st) {
    const auto path = std::filesystem::temp_directory_path() / "gbx-bench-small-curves.P1";
    std::ofstream(path, std::ios::binary) << gbx::bench::MakePlotFile(40000, 2);
    const auto size = std::filesystem::file_size(path);
    double ratio = 0;
    for (auto _ : st) {
        const std::size_t before = mallinfo2().uordblks;
        {
            gbx::AppState state;
            gbx::ScriptedUi ui;
            state.Model.WorkDir = gbx::FolderOf(path.string());
            state.Config.AddCMP = false;
            if (!gbx::ReadPlotFile(state, ui, path.string(), true))
                st.SkipWithError("file refused");
            ratio = double(mallinfo2().uordblks - before) / double(size);
        }
    }
    st.counters["model_bytes_per_file_byte"] = ratio;
    std::filesystem::remove(path);
}
BENCHMARK(BM_SmallCurvesMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// Building the chart of a file of n curves of ten nodes (as many distinct
// equilibria as the generator makes), on a model that has not met them yet.
void BM_BuildChart(benchmark::State& st) {
    const auto path = std::filesystem::temp_directory_path() / "gbx-bench-build-chart.P1";
    std::ofstream(path, std::ios::binary) << gbx::bench::MakePlotFile(int(st.range(0)), 10);
    gbx::AppState loaded;
    gbx::ScriptedUi ui;
    loaded.Model.WorkDir = gbx::FolderOf(path.string());
    loaded.Config.AddCMP = false;
    if (!gbx::ReadPlotFile(loaded, ui, path.string(), true)) st.SkipWithError("file refused");
    std::filesystem::remove(path);
    std::size_t equilibria = 0;
    for (auto _ : st) {
        st.PauseTiming();
        gbx::AppState state;
        state.Config = loaded.Config;
        state.Model = loaded.Model;
        st.ResumeTiming();
        gbx::BuildChart(state, true);
        equilibria = state.Model.Equilibria.size();
    }
    st.counters["equilibria"] = double(equilibria);
    st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_BuildChart)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Reading the same bytes from disk without parsing, for comparison.
void BM_ReadBytesOnly(benchmark::State& st) {
    const std::string& path = BigFile();
    const auto size = std::filesystem::file_size(path);
    for (auto _ : st)
        benchmark::DoNotOptimize(gbx::ReadFileBytes(path)->size());
    st.SetBytesProcessed(std::int64_t(st.iterations() * size));
}
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);

// The copy without every other equilibrium, read, filtered and written.
void BM_CopyPlotFileFiltered(benchmark::State& st) {
    const std::string& path = BigFile();
    const auto size = std::filesystem::file_size(path);
    gbx::AppState state;
    gbx::ScriptedUi ui;
    state.Model.WorkDir = gbx::FolderOf(path);
    state.Config.AddCMP = false;
    if (!gbx::ReadPlotFile(state, ui, path, true)) st.SkipWithError("file refused");
    gbx::BuildChart(state, true);
    for (std::size_t i = 1; i < state.EquilibriaView.Items.size(); i += 2)
        gbx::SetEquilibriumChecked(state, int(i), false);
    const std::string dest = path + ".copy";
    for (auto _ : st) {
        const gbx::PlotCopyResult r = gbx::CopyPlotFileFiltered(state.Model, path, dest);
        if (!r.Ok()) st.SkipWithError(r.Error.c_str());
        benchmark::DoNotOptimize(r.CurvesLeftOut);
    }
    std::filesystem::remove(dest);
    st.SetBytesProcessed(std::int64_t(st.iterations() * size));
}
BENCHMARK(BM_CopyPlotFileFiltered)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
