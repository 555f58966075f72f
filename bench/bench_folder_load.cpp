// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a working folder against its size: a folder of N plot files, each
// naming its own composition file, and the N composition files in lower case
// (as after copying from a DOS disk, so every name found in a plot file is
// resolved without regard to case). One iteration is what File > Open does
// before the windows show the result: the side files of the folder, the
// compositions chart, the plot file and the chart. Google Benchmark fits the
// complexity over 500, 2,000 and 8,000 files: it must come out as N.
//
//   build/bench/bench_folder_load
#include "commands/chart_builder.h"
#include "commands/load_plot.h"
#include "plot_file_maker.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string Composition = "GRT  [ALM ][PY  ][GRS ][SPS ]\r\n"
                                "      0.724 0.173 0.065 0.038\r\n"
                                "BI   [ANN ][PHL ][EAST]\r\n"
                                "      0.477 0.407 0.117\r\n"
                                "PL   [AN  ][AB  ]\r\n"
                                "      0.305 0.695\r\n";

std::string NumberedName(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%05d", i);
    return buf;
}

// The folder of n files, made once per size and removed at exit.
struct SampleFolder {
    std::string path;
    std::string firstFile;
    explicit SampleFolder(int n) {
        path = (fs::temp_directory_path() / ("gbx_bench_folder_" + std::to_string(n))).string();
        fs::remove_all(path);
        fs::create_directories(path);
        const std::string plot = gbx::bench::MakePlotFile(10, 12);
        const std::string named = "BENCH.CMP";
        for (int i = 0; i < n; ++i) {
            std::string bytes = plot;
            bytes.replace(bytes.find(named), named.size(), "S" + NumberedName(i) + ".CMP");
            const std::string name = "S" + NumberedName(i);
            gbx::WriteFileAtomic(gbx::JoinPath(path, name + ".P1"), bytes);
            gbx::WriteFileAtomic(gbx::JoinPath(path, "s" + NumberedName(i) + ".cmp"), Composition);
            if (i == 0) firstFile = gbx::JoinPath(path, name + ".P1");
        }
    }
    ~SampleFolder() { fs::remove_all(path); }
};

const SampleFolder& FolderOfSize(int n) {
    static std::map<int, SampleFolder> folders;
    auto it = folders.find(n);
    if (it == folders.end()) it = folders.try_emplace(n, n).first;
    return it->second;
}

void BM_OpenFolder(benchmark::State& state) {
    const SampleFolder& folder = FolderOfSize(int(state.range(0)));
    for (auto _ : state) {
        gbx::AppState app;
        app.Config.Extensions = {"P1"};
        app.Config.ExtensionChecked = {true};
        gbx::ScriptedUi ui;
        const bool ok = gbx::OpenPlotFile(app, ui, folder.firstFile);
        gbx::BuildChart(app, true);
        if (!ok || app.Folder.PlotFileList.size() != std::size_t(state.range(0)) ||
            app.CmpChart.Series.size() < 2) {
            state.SkipWithError("the folder did not load");
            break;
        }
        benchmark::DoNotOptimize(app.Chart.Series.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenFolder)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
