// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Simple averages over a generated folder of 500 plot files of 30 curves x 100
// nodes, unweighted and weighted, on one core and on all, without and with the
// diagnostics of the curves (leave-one-out averages); then the same folder
// through the SciPy reference (simple_averages_reference.py, run with Debian's
// /usr/bin/python3): both times, their ratio, and the largest differences of
// the results.
//
//     bench_simple_averages [--no_reference] [benchmark flags]
#include "plot_file_maker.h"

#include "averaging/simple_averages.h"
#include "commands/folder_files.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr int Files = 500, Curves = 30, Nodes = 100;

const std::string& Folder() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "gbx-bench-simple-500x30x100";
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        for (int i = 0; i < Files; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "S%03d.P1", i);
            std::ofstream(p / name, std::ios::binary)
                << gbx::bench::MakeSamplePlotFile(unsigned(1000 + i), Curves, Nodes);
        }
        return p.string();
    }();
    return path;
}

struct Loaded {
    gbx::AppState state;
    gbx::ScriptedUi ui;
    explicit Loaded(bool weighted) {
        state.Model.WorkDir = Folder();
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        state.Config.WtSmpAvg = weighted;
        gbx::LoadFolderSideFiles(state, ui);
    }
};

// One run of the menu command: reading, computing, Simple.AVG; with
// diagnostics, also each curve's distance, the average without it and the
// jackknife (one more minimisation per equilibrium of a file, so about as
// many times as long as a file has curves: one iteration).
void RunSimpleAverages(benchmark::State& st, bool diagnostics) {
    Loaded l(st.range(0) != 0);
    const unsigned threads = unsigned(st.range(1));
    for (auto _ : st) {
        l.ui.Messages.clear();
        benchmark::DoNotOptimize(gbx::ComputeSimpleAverages(l.state.Folder, l.state.Model,
                                                            l.state.Config, l.ui, threads, {},
                                                            diagnostics)
                                     .Processed);
    }
    st.counters["per_file"] =
        benchmark::Counter(double(Files) * double(st.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_SimpleAverages(benchmark::State& st) {
    RunSimpleAverages(st, false);
}
void BM_SimpleAveragesWithDiagnostics(benchmark::State& st) {
    RunSimpleAverages(st, true);
}
// Unweighted and weighted, on one thread and on two.
void Cases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"weighted", "threads"})
        ->Args({0, 1})
        ->Args({0, 2})
        ->Args({1, 1})
        ->Args({1, 2})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK(BM_SimpleAverages)->Apply(Cases);
BENCHMARK(BM_SimpleAveragesWithDiagnostics)->Apply(Cases)->Iterations(1);

// Seconds of the fastest of `runs` runs of the command.
double BestSeconds(bool weighted, unsigned threads, int runs) {
    Loaded l(weighted);
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        gbx::ComputeSimpleAverages(l.state.Folder, l.state.Model, l.state.Config, l.ui, threads);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// Runs the reference on the folder and compares with this program's results.
bool CompareWithReference(bool weighted) {
    const std::string out =
        (std::filesystem::temp_directory_path() /
         (std::string("gbx-bench-simple-reference") + (weighted ? "-weighted" : "") + ".json"))
            .string();
    const std::string cmd = std::string("/usr/bin/python3 ") + GBX_BENCH_DIR +
                            "/simple_averages_reference.py " + (weighted ? "--weighted " : "") +
                            "'" + Folder() + "' '" + out + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "reference failed: %s\n", cmd.c_str());
        return false;
    }
    std::ifstream in(out);
    const nlohmann::json ref = nlohmann::json::parse(in);
    const double refSeconds = ref["Seconds"].get<double>();

    const gbx::PlotModel model;
    double startDiff = 0, pointDiff = 0, fDiff = 0;
    int compared = 0, mismatched = 0, beyondGradient = 0;
    const auto& files = ref["Files"];
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto bytes =
            gbx::ReadFileBytes(gbx::JoinPath(Folder(), files[i]["File"].get<std::string>()));
        const gbx::SimplePlot plot = gbx::ReadSimplePlot(*bytes, model);
        const gbx::SimpleComputation c = gbx::ComputeScaledSimpleAverage(plot, weighted);
        const auto& r = files[i];
        if (c.nR != r["nR"].get<int>() || c.Minimum.has_value() != !r["Point"].is_null()) {
            ++mismatched;
            continue;
        }
        if (!c.Minimum) continue;
        ++compared;
        const double sx = r["Start"][0], sy = r["Start"][1], px = r["Point"][0], py = r["Point"][1];
        const double f = r["F"];
        startDiff = std::max(startDiff, std::hypot(c.Start->X - sx, c.Start->Y - sy));
        const double d = std::hypot(c.Minimum->Point.X - px, c.Minimum->Point.Y - py);
        pointDiff = std::max(pointDiff, d);
        const double df = std::fabs(c.Minimum->LastF - f);
        fDiff = std::max(fDiff, df);
        // Two points where the gradient is below the stop differ in the
        // objective by at most about the stop times their distance.
        if (df > 0.15 * d + 1e-9) ++beyondGradient;
    }

    const double one = BestSeconds(weighted, 1, 3);
    const double all = BestSeconds(weighted, 0, 3);
    std::printf("\n%s, %d files of %d curves x %d nodes\n", weighted ? "weighted" : "unweighted",
                Files, Curves, Nodes);
    std::printf("  this program, 1 thread : %8.3f s  (%.3f ms per file)\n", one,
                one * 1000 / Files);
    std::printf("  this program, %u threads: %8.3f s  (%.3f ms per file)\n",
                std::max(1u, std::thread::hardware_concurrency()), all, all * 1000 / Files);
    std::printf("  SciPy reference        : %8.3f s  (%.3f ms per file)\n", refSeconds,
                refSeconds * 1000 / Files);
    std::printf("  ratio SciPy / this: %.1fx on 1 thread, %.1fx on all\n", refSeconds / one,
                refSeconds / all);
    std::printf("  files with an average compared: %d, disagreeing on whether there is one: %d\n",
                compared, mismatched);
    std::printf("  largest difference: start point %.3g, minimum %.3g (scaled units), "
                "Scatter %.3g\n",
                startDiff, pointDiff, fDiff);
    std::printf("  files whose Scatter differs by more than the gradient stop allows: %d\n",
                beyondGradient);
    return mismatched == 0 && beyondGradient == 0;
}

} // namespace

int main(int argc, char** argv) {
    bool reference = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no_reference") {
            reference = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!reference) return 0;
    const bool unweighted = CompareWithReference(false);
    const bool weighted = CompareWithReference(true);
    return unweighted && weighted ? 0 : 1;
}
