// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How each headless mode and the window's Combine grow with their work: every
// row runs at 1x and at 4x of one kind of work (plot files of one folder,
// files combined from a large folder, curves with distinct phases of one
// file) and the program prints the ratio of the times after the table (the
// fastest of three repetitions each). Linear work gives about 4; the bound is
// 5 (N log N at these sizes stays under it).
//
//   build/bench/bench_scaling [--benchmark_filter=Info]
#include "cli/command_line.h"
#include "cli/modes.h"
#include "commands/chart_builder.h"
#include "commands/load_plot.h"
#include "one_run_memory.h"
#include "plot_file_maker.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#ifdef GBX_BENCH_GUI
#include "render_cli.h"
#include "tvl_cli.h"
#endif

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Root =
    fs::temp_directory_path() / ("gbx_bench_scaling_" + std::to_string(::getpid()));

std::string Numbered(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "S%05d", i);
    return buf;
}

// A folder of n plot files of 10 curves (the phases of a sample), each naming
// its composition file, which lies beside it in lower case; made once.
const std::string& Folder(int n) {
    static std::map<int, std::string> made;
    if (auto it = made.find(n); it != made.end()) return it->second;
    const std::string dir = (Root / ("folder_" + std::to_string(n))).string();
    fs::create_directories(dir);
    const std::string plot = gbx::bench::MakePlotFile(10, 12);
    const std::string named = "BENCH.CMP";
    for (int i = 0; i < n; ++i) {
        std::string bytes = plot;
        bytes.replace(bytes.find(named), named.size(), Numbered(i) + ".CMP");
        gbx::WriteFileAtomic(gbx::JoinPath(dir, Numbered(i) + ".P1"), bytes);
        std::string cmp = Numbered(i) + ".cmp";
        cmp[0] = 's';
        gbx::WriteFileAtomic(gbx::JoinPath(dir, cmp),
                             "GRT  [ALM ][PY  ][GRS ][SPS ]\r\n      0.724 0.173 0.065 0.038\r\n");
    }
    return made.emplace(n, dir).first->second;
}

std::vector<std::string> FilesOf(int folder, int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
        files.push_back(gbx::JoinPath(Folder(folder), Numbered(i) + ".P1"));
    return files;
}

// One plot file of `curves` curves of 10 nodes whose labels name three phases
// of their own each: 3 x curves distinct phases.
const std::string& DistinctFile(int curves) {
    static std::map<int, std::string> made;
    if (auto it = made.find(curves); it != made.end()) return it->second;
    fs::create_directories(Root);
    const std::string path = (Root / ("distinct_" + std::to_string(curves) + ".P1")).string();
    gbx::WriteFileAtomic(path, gbx::bench::MakeSamplePlotFile(7, curves, 10));
    return made.emplace(curves, path).first->second;
}

std::string Out(const std::string& name) {
    fs::create_directories(Root / "out");
    return (Root / "out" / name).string();
}

const std::vector<gbx::ModeSpec>& Modes() {
    static const std::vector<gbx::ModeSpec> modes = [] {
        gbx::PlatformRunners platform;
#ifdef GBX_BENCH_GUI
        platform.Render = gbx::RunRenderMode;
        platform.Tvl = gbx::RunTvlMode;
#endif
        return gbx::CommandLineModes(platform);
    }();
    return modes;
}

// Runs GBX_View with args as the program would; a failure ends the row.
void Run(benchmark::State& state, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = gbx::RunCommandLine(Modes(), args, out, err);
    if (status != 0)
        state.SkipWithError(("exit " + std::to_string(status) + ": " + err.str()).c_str());
    benchmark::DoNotOptimize(out.str().size());
}

// The work of a row at 1x (range 1) and 4x (range 4).
int Scale(const benchmark::State& state, int base) {
    return base * int(state.range(0));
}

// --info of every file of a folder of 250 (1x) or 1,000 (4x) files.
void BM_InfoFolderFiles(benchmark::State& state) {
    std::vector<std::string> args = {"--info"};
    for (const std::string& f : FilesOf(Scale(state, 250), Scale(state, 250)))
        args.push_back(f);
    for (auto _ : state)
        Run(state, args);
}
// --info of 100 or 400 files of one folder of 4,000.
void BM_InfoCombinedFromLargeFolder(benchmark::State& state) {
    std::vector<std::string> args = {"--info"};
    for (const std::string& f : FilesOf(4000, Scale(state, 100)))
        args.push_back(f);
    for (auto _ : state)
        Run(state, args);
}
// --info of one file of 3,000 or 12,000 curves with three phases of their own each.
void BM_InfoDistinctPhases(benchmark::State& state) {
    const std::vector<std::string> args = {"--info", DistinctFile(Scale(state, 3000))};
    for (auto _ : state)
        Run(state, args);
}
void BM_SaveWithoutDistinctPhases(benchmark::State& state) {
    const std::vector<std::string> args = {"--save-without", "1,2,3", Out("without.P1"),
                                           DistinctFile(Scale(state, 3000))};
    for (auto _ : state)
        Run(state, args);
}
void BM_ListEquilibriaFolder(benchmark::State& state) {
    const std::vector<std::string> args = {"--list-equilibria", "--types", "P1",
                                           Folder(Scale(state, 250))};
    for (auto _ : state)
        Run(state, args);
}
void BM_AveragesFolder(benchmark::State& state) {
    const std::vector<std::string> args = {"--averages", "--types", "P1",
                                           Folder(Scale(state, 250))};
    for (auto _ : state)
        Run(state, args);
}
void BM_SimpleAveragesFolder(benchmark::State& state) {
    const std::vector<std::string> args = {"--simple-averages", "--types", "P1",
                                           Folder(Scale(state, 250))};
    for (auto _ : state)
        Run(state, args);
}
#ifdef GBX_BENCH_GUI
void BM_RenderDistinctPhases(benchmark::State& state) {
    const std::vector<std::string> args = {"--render", Out("chart.png"),
                                           DistinctFile(Scale(state, 3000))};
    for (auto _ : state)
        Run(state, args);
}
void BM_RenderFolderFiles(benchmark::State& state) {
    std::vector<std::string> args = {"--render", Out("folder.png")};
    for (const std::string& f : FilesOf(4000, Scale(state, 100)))
        args.push_back(f);
    for (auto _ : state)
        Run(state, args);
}
void BM_TvlDistinctPhases(benchmark::State& state) {
    const std::vector<std::string> args = {"--tvl", Out("chart.tvl"),
                                           DistinctFile(Scale(state, 3000))};
    for (auto _ : state)
        Run(state, args);
}
#endif

// The window's Combine: files of one folder of 4,000 combined in one action
// (a drop, a session) and the chart built, as the main window does it.
void BM_CombineInCore(benchmark::State& state) {
    const std::vector<std::string> files = FilesOf(4000, Scale(state, 100));
    for (auto _ : state) {
        gbx::AppState app;
        app.Config.Extensions = {"P1"};
        app.Config.ExtensionChecked = {true};
        gbx::ScriptedUi ui;
        if (gbx::LoadPlotFiles(app, ui, files, true) != 0)
            state.SkipWithError("a file was refused");
        gbx::BuildChart(app, true);
        benchmark::DoNotOptimize(app.Chart.Series.data());
    }
}
#define SCALING(name)                                                                              \
    BENCHMARK(name)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)
// The rows of one large file first: after the folders, the heap they leave
// (kept for reuse, as in a run of the program) slows the building of a large
// JSON text by its scattered free memory, which no run of the program meets.
SCALING(BM_InfoDistinctPhases);
SCALING(BM_SaveWithoutDistinctPhases);
SCALING(BM_InfoFolderFiles);
SCALING(BM_InfoCombinedFromLargeFolder);
SCALING(BM_ListEquilibriaFolder);
SCALING(BM_AveragesFolder);
SCALING(BM_SimpleAveragesFolder);
#ifdef GBX_BENCH_GUI
SCALING(BM_RenderDistinctPhases);
SCALING(BM_RenderFolderFiles);
SCALING(BM_TvlDistinctPhases);
#endif
SCALING(BM_CombineInCore);

// The console table, and the time of each run kept by its name.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The fastest of the repetitions: the least disturbed by the rest of
        // the machine.
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.str();
            const auto it = times_.find(name);
            if (it == times_.end() || r.GetAdjustedRealTime() < it->second)
                times_[name] = r.GetAdjustedRealTime();
        }
    }
    // "BM_Info/4/..." against "BM_Info/1/..." for every row that has both,
    // each the fastest of its repetitions.
    void PrintRatios(std::ostream& out) const {
        out << "\n4x the work against 1x (at most 5 for linear growth):\n";
        for (const auto& [name, time] : times_) {
            const std::size_t four = name.find("/4");
            if (four == std::string::npos) continue;
            std::string oneName = name;
            oneName[four + 1] = '1';
            const auto one = times_.find(oneName);
            if (one == times_.end() || one->second <= 0) continue;
            const double ratio = time / one->second;
            char line[160];
            std::snprintf(line, sizeof line, "  %-40s %6.2f  %s\n", name.substr(0, four).c_str(),
                          ratio, ratio <= 5 ? "ok" : "TOO SLOW");
            out << line;
        }
    }

  private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    // The memory set-up of a command-line run, as the program makes it.
    gbx::PrepareMemoryForOneRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Root, ec);
    return 0;
}
