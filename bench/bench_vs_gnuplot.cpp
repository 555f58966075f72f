// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole --render run against gnuplot on the same data, in the same run,
// on two plot files of 2,000 curves of 100 nodes: "current", curves of one
// pen width running from the left of the plot to the right (many leave it at
// the top), and "crossing", long gently bent curves that each cross the whole
// plot, with pen widths of 1, 2 and 3 pixels mixed. Each file is read with
// the program's own reader to write the same polylines (in the chart's units,
// in the curves' colours and pen widths) as a gnuplot data file, and then
// GBX_View --render to PNG and gnuplot's pngcairo terminal draw them at
// 1600 x 1000, each as a whole process, taking turns. Printed per file: the
// median wall-clock and processor times of both, the fastest run of each,
// and the ratios (gnuplot's time over ours): of the medians, the median of
// the ratios of each pair of runs, and of the fastest runs, so the ratio can
// be measured on any machine; on a busy machine the ratios of the pairs and
// of the fastest runs are the steadier. A third run in each turn is
// GBX_View --render with the memory set-up of a command-line run undone (a
// library preloaded into it, plain_allocator.cpp): its times, minor page
// faults and ratios to the set-up run are printed too, and its picture must
// be the same byte for byte.
//
//   build/bench/bench_vs_gnuplot      (15 runs of each, per file)
#include "commands/chart_builder.h"
#include "commands/load_plot.h"
#include "plot_file_maker.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Timing {
    double wall = 0;   // seconds
    double cpu = 0;    // user + system seconds of the process
    double faults = 0; // minor page faults
    bool ok = false;
};

// Runs argv as a child process with its output thrown away, with
// extraEnvironment ("NAME=value") added to this process's.
Timing Run(const std::vector<std::string>& argv, const std::string& extraEnvironment = {}) {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    if (!extraEnvironment.empty()) env.push_back(const_cast<char*>(extraEnvironment.c_str()));
    env.push_back(nullptr);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Timing t;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return t;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return t;
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    t.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    t.faults = double(usage.ru_minflt);
    t.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return t;
}

std::string Num(double v) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

std::string Hex(gbx::TColor c) {
    char buf[16];
    // gnuplot reads the colour as 0xRRGGBB; TColor keeps red in the low byte.
    std::snprintf(buf, sizeof buf, "%u",
                  unsigned((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)));
    return buf;
}

// The data in a scratch folder: the plot file, the same curves for gnuplot
// (one block of curves per pen width), and its script.
struct Data {
    std::string folder, plotFile, gnuplotScript, ours, theirs, plain;
    Data(const std::string& name, const std::string& plotFileBytes) {
        folder = (fs::temp_directory_path() / ("gbx_bench_vs_gnuplot_" + name)).string();
        fs::remove_all(folder);
        fs::create_directories(folder);
        plotFile = gbx::JoinPath(folder, "BIG.P1");
        gbx::WriteFileAtomic(plotFile, plotFileBytes);

        gbx::AppState state;
        gbx::ScriptedUi ui;
        gbx::OpenPlotFile(state, ui, plotFile);
        gbx::BuildChart(state, true);
        std::map<int, std::string> byWidth;
        for (const gbx::ChartSeries& s : state.Chart.Series) {
            std::string& data = byWidth[std::max(1, s.PenWidth)];
            for (const gbx::XYCoord& p : s.Points)
                data += Num(p.X) + ' ' + Num(p.Y) + ' ' + Hex(s.Color) + '\n';
            data += '\n';
        }
        const std::string dataFile = gbx::JoinPath(folder, "curves.dat");
        std::string data, plot;
        int index = 0;
        for (const auto& [width, curves] : byWidth) {
            data += curves + "\n\n";
            plot += std::string(index ? ", ''" : "'" + dataFile + "'") + " index " +
                    std::to_string(index) + " using 1:2:3 with lines lw " + std::to_string(width) +
                    " lc rgb variable";
            ++index;
        }
        gbx::WriteFileAtomic(dataFile, data);
        const auto [xMin, xMax] = gbx::EffectiveRange(state.Chart, true);
        const auto [yMin, yMax] = gbx::EffectiveRange(state.Chart, false);
        ours = gbx::JoinPath(folder, "gbx_view.png");
        theirs = gbx::JoinPath(folder, "gnuplot.png");
        plain = gbx::JoinPath(folder, "gbx_view_plain_allocator.png");
        gnuplotScript = gbx::JoinPath(folder, "curves.gp");
        gbx::WriteFileAtomic(
            gnuplotScript, "set terminal pngcairo size 1600,1000\nset output '" + theirs + "'\n" +
                               "set xrange [" + Num(xMin) + ":" + Num(xMax) + "]\nset yrange [" +
                               Num(yMin) + ":" + Num(yMax) +
                               "]\nset grid\nunset key\nset xlabel 'T(C)'\nset ylabel 'P(kbar)'\n" +
                               "plot " + plot + "\n");
    }
    ~Data() { fs::remove_all(folder); }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Runs {
    std::vector<Timing> ours, theirs, plain;
    bool samePicture = true;
};
std::map<std::string, Runs> RunsOf;

void RenderVsGnuplot(benchmark::State& state, const std::string& name, const Data* data) {
    Runs& runs = RunsOf[name];
    for (auto _ : state) {
        fs::remove(data->ours);
        fs::remove(data->theirs);
        const Timing ours =
            Run({GBX_VIEW_EXE, "--render", data->ours, "--size", "1600x1000", data->plotFile});
        const Timing theirs = Run({"gnuplot", data->gnuplotScript});
        fs::remove(data->plain);
        const Timing plain =
            Run({GBX_VIEW_EXE, "--render", data->plain, "--size", "1600x1000", data->plotFile},
                std::string("LD_PRELOAD=") + GBX_PLAIN_ALLOCATOR);
        if (!ours.ok || !fs::exists(data->ours)) {
            state.SkipWithError("GBX_View --render failed");
            break;
        }
        if (!theirs.ok || !fs::exists(data->theirs)) {
            state.SkipWithError("gnuplot failed (is the Debian package gnuplot-nox installed?)");
            break;
        }
        if (!plain.ok || !fs::exists(data->plain)) {
            state.SkipWithError("GBX_View --render with the plain allocator failed");
            break;
        }
        runs.samePicture = runs.samePicture && gbx::ReadFileBytes(data->ours).value_or("") ==
                                                   gbx::ReadFileBytes(data->plain).value_or("-");
        state.SetIterationTime(ours.wall);
        runs.ours.push_back(ours);
        runs.theirs.push_back(theirs);
        runs.plain.push_back(plain);
    }
}

void Report(const std::string& name, const Runs& runs) {
    auto medians = [](const std::vector<Timing>& list) {
        std::vector<double> wall, cpu;
        for (const Timing& t : list) {
            wall.push_back(t.wall);
            cpu.push_back(t.cpu);
        }
        return std::pair{Median(wall), Median(cpu)};
    };
    const auto [ourWall, ourCpu] = medians(runs.ours);
    const auto [theirWall, theirCpu] = medians(runs.theirs);
    // Each pair ran back to back, under the same load: the ratio of a pair is
    // steadier on a shared machine than the ratio of the two medians.
    std::vector<double> pairWall, pairCpu;
    double ourFastest = runs.ours[0].wall, theirFastest = runs.theirs[0].wall;
    for (std::size_t i = 0; i < runs.ours.size(); ++i) {
        pairWall.push_back(runs.theirs[i].wall / runs.ours[i].wall);
        pairCpu.push_back(runs.theirs[i].cpu / runs.ours[i].cpu);
        ourFastest = std::min(ourFastest, runs.ours[i].wall);
        theirFastest = std::min(theirFastest, runs.theirs[i].wall);
    }
    std::printf("\n%s: 2,000 curves x 100 nodes to PNG 1600x1000, %zu runs each, by turns, "
                "medians:\n",
                name.c_str(), runs.ours.size());
    std::printf("  GBX_View --render  wall %7.3f s   processor %7.3f s   fastest %7.3f s\n",
                ourWall, ourCpu, ourFastest);
    std::printf("  gnuplot pngcairo   wall %7.3f s   processor %7.3f s   fastest %7.3f s\n",
                theirWall, theirCpu, theirFastest);
    std::printf("  ratio (gnuplot / GBX_View)  of the medians: wall %5.2f   processor %5.2f\n",
                theirWall / ourWall, theirCpu / ourCpu);
    std::printf("  median ratio of the pairs:  wall %5.2f   processor %5.2f   "
                "of the fastest runs: wall %5.2f\n",
                Median(pairWall), Median(pairCpu), theirFastest / ourFastest);
    // The budget of a chart: the whole run within a second on two cores.
    constexpr double BudgetSeconds = 1.0;
    std::printf("  budget %.1f s for the whole run: %s (fastest %.3f s)\n", BudgetSeconds,
                ourFastest <= BudgetSeconds ? "met" : "NOT MET", ourFastest);

    // The same run without the memory set-up of a command-line run.
    std::vector<double> plainWall, plainCpu, plainOverOursWall, plainOverOursCpu, faults,
        plainFaults;
    for (std::size_t i = 0; i < runs.plain.size(); ++i) {
        plainWall.push_back(runs.plain[i].wall);
        plainCpu.push_back(runs.plain[i].cpu);
        plainOverOursWall.push_back(runs.plain[i].wall / runs.ours[i].wall);
        plainOverOursCpu.push_back(runs.plain[i].cpu / runs.ours[i].cpu);
        faults.push_back(runs.ours[i].faults);
        plainFaults.push_back(runs.plain[i].faults);
    }
    std::printf("  GBX_View, plain allocator  wall %7.3f s   processor %7.3f s   "
                "minor faults %.0f (with the set-up %.0f)\n",
                Median(plainWall), Median(plainCpu), Median(plainFaults), Median(faults));
    std::printf("  median ratio of the pairs (plain / with the set-up): wall %5.2f   processor "
                "%5.2f   pictures %s\n",
                Median(plainOverOursWall), Median(plainOverOursCpu),
                runs.samePicture ? "the same" : "DIFFER");
}

} // namespace

int main(int argc, char** argv) {
    const Data current("current", gbx::bench::MakePlotFile(2000, 100));
    const Data crossing("crossing", gbx::bench::MakeCrossingPlotFile(26, 2000, 100));
    for (const auto& [name, data] :
         {std::pair{"current", &current}, std::pair{"crossing", &crossing}})
        benchmark::RegisterBenchmark((std::string("RenderVsGnuplot/") + name).c_str(),
                                     RenderVsGnuplot, std::string(name), data)
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (RunsOf.empty()) return 1;
    for (const auto& [name, runs] : RunsOf)
        if (!runs.ours.empty()) Report(name, runs);
    return 0;
}
