// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading time of the readers of outside input against input size, for the
// shapes a damaged or hostile file can take: one endless line, nothing but
// line ends, one endless field, endless runs of separators. Every shape runs at
// sizes growing by 4 and Google Benchmark fits the complexity ("BigO" rows):
// each must come out as N (linear), never N^2. A last group reads 100 MB files
// of one line and of blank lines through the file entries the program uses.
// The readers of the averages side files (.AVG, CMP.AVG, Averages.dat,
// Comments.dat, Simple.AVG, the reference file) have shapes of their own.
//
//   build/bench/bench_reader_linearity [--benchmark_filter=cmp/]
#include "averages/averages_dat.h"
#include "averages/comments_file.h"
#include "averages/package_output.h"
#include "averages/side_information.h"
#include "averages/simple_avg_file.h"
#include "commands/read_plot.h"
#include "compositions/composition_reader.h"
#include "model/plot_reader.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/name_index.h"
#include "util/scripted_ui.h"
#include "util/text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Maker = std::function<std::string(std::size_t)>;

// Repeats unit until the text is about n bytes long.
std::string Repeat(std::string_view unit, std::size_t n) {
    std::string s;
    // Reserving n plus one unit always suffices, because the loop stops at the first length not
    // below n and so overshoots by less than one unit; for example, a unit of 4 bytes with n = 10
    // stops at 12, within the 14 reserved.
    s.reserve(n + unit.size());
    while (s.size() < n)
        s += unit;
    return s;
}

// Two title lines and a line of four numbers, put ahead of the body in most plot shapes so that
// the parser reaches the part that grows.
constexpr std::string_view PlotHead = "T(C)\r\nP(bar)\r\n400 800 2000 12000\r\n";
// A curve's head line of five integers and one line of two node values, put ahead of the label
// lines that the label shapes stretch.
constexpr std::string_view CurveHead = "    2    1    0    1    1\r\n     500.0    5000.0  \r\n";

// One input shape for a reader: its benchmark name, a maker that takes a byte target, and the top
// of its size range.
struct Shape {
    const char* Name;
    Maker Make;
    // With multiplier 4 and a start of 1 << 16, a MaxSize of 1 << 24 gives the plot shapes five
    // sizes: 64 KiB, 256 KiB, 1 MiB, 4 MiB and 16 MiB.
    std::size_t MaxSize; // the largest size measured
};

// A maker's n is only a target. The head text and Repeat's overshoot add to it, which is why each
// benchmark fits against the real byte count.
const Shape PlotShapes[] = {
    {"one_line", [](std::size_t n) { return std::string(n, 'x'); }, 1 << 24},
    {"blank_lines_lf", [](std::size_t n) { return std::string(n, '\n'); }, 1 << 24},
    {"blank_lines_after_ranges",
     [](std::size_t n) { return std::string(PlotHead) + Repeat("  \r\n", n); }, 1 << 24},
    {"blank_ranges_line",
     [](std::size_t n) { return "T(C)\nP(bar)\n" + std::string(n, ' ') + "1 2 3 4\n"; }, 1 << 24},
    {"long_text_record",
     [](std::size_t n) {
         // A single text record whose one line grows with n, by repeats of a short run of
         // backslash, space, letters and a dot.
         return std::string(PlotHead) + "    1\r\n0 0 0 0 " + Repeat("c:\\a b.cm", n) + "\r\n";
     },
     1 << 24},
    {"many_text_records",
     [](std::size_t n) { return std::string(PlotHead) + Repeat("    1\r\n0 0 0 0 t.cm\r\n", n); },
     1 << 24},
    {"long_node_line",
     [](std::size_t n) {
         // One curve head, then a single node line made of n bytes of value pairs.
         return std::string(PlotHead) + "    0  255    0    1    1\r\n" +
                Repeat("     500.0    5000.0  ", n) + "\r\n";
     },
     1 << 24},
    {"long_label_of_plus_signs",
     [](std::size_t n) {
         // A label of n plus signs, followed by a second, short label so that the curve still ends
         // normally.
         return std::string(PlotHead) + std::string(CurveHead) + "0 0 0 1 " + std::string(n, '+') +
                "\r\n0 0 0 1 Ky\r\n";
     },
     1 << 24},
    {"many_curves",
     [](std::size_t n) {
         // Each repeat is a whole curve (head, node line, two labels), so the curve count, not a
         // line length, grows with n.
         return std::string(PlotHead) +
                Repeat(std::string(CurveHead) + "0 0 0 1 Grt+2Qz\r\n0 0 0 1 Ky\r\n", n);
     },
     1 << 24},
};

// These shapes start at 1 << 12 rather than 1 << 16; see the registration in main.
const Shape CompositionShapes[] = {
    {"one_line", [](std::size_t n) { return std::string(n, 'x'); }, 1 << 24},
    // Every pair of lines is a phase record of its own: memory grows with the
    // phase count, so this shape stops early.
    {"blank_lines_lf", [](std::size_t n) { return std::string(n, '\n'); }, 1 << 18},
    {"header_bracket_at_end",
     [](std::size_t n) { return "GRT  " + std::string(n, 'x') + "]\r\n     0.5\r\n"; }, 1 << 24},
    {"header_of_brackets",
     [](std::size_t n) { return "GRT  " + Repeat("[ALM ]", n) + "\r\n     0.5\r\n"; }, 1 << 24},
    {"long_value_line",
     [](std::size_t n) { return "GRT  " + Repeat("[ALM ]", 150) + "\r\n" + Repeat(" 0.5  ", n); },
     1 << 24},
    {"fixed_block", [](std::size_t n) { return "FIXED ACTIVITY\r\n" + Repeat("H2O 1.0\r\n", n); },
     1 << 24},
};

// The readers of the averages side files, over a folder of a thousand plot
// files (their names are looked up once per line).
const gbx::FolderData& ThousandFiles() {
    // Built once, on the first call, and shared by every side-file shape and every size.
    static const gbx::FolderData f = [] {
        gbx::FolderData d;
        for (int i = 0; i < 1000; ++i)
            d.PlotFileList.push_back("F" + std::to_string(i) + ".P1");
        // One comment per plot file, so the comment list is as long as the name list.
        d.FileComments.assign(d.PlotFileList.size(), "new comment");
        return d;
    }();
    return f;
}

// A row of six numbers, the data line that follows a "Tot Ints #" line in the .AVG shapes.
constexpr std::string_view DataLine = "      40      30   6100.00   300.00    640.00     9.00\n";

struct SideShape {
    const char* Name;
    Maker Make;
    // The result is reduced to a count so that DoNotOptimize has a value to keep.
    std::function<std::size_t(const std::string&)> Read; // returns something to keep
};

const SideShape SideShapes[] = {
    {"avg/one_line", [](std::size_t n) { return std::string(n, 'x'); },
     [](const std::string& b) { return gbx::ParseAvgFile(b)[0].size(); }},
    {"avg/many_all_averages",
     [](std::size_t n) { return Repeat("Tot Ints #\n" + std::string(DataLine), n); },
     [](const std::string& b) { return gbx::ParseAvgFile(b)[0].size(); }},
    {"avg/long_data_line",
     [](std::size_t n) { return "Tot Ints #\n      40      30" + Repeat(" 1", n); },
     [](const std::string& b) { return gbx::ParseAvgFile(b)[0].size(); }},
    {"cmp_avg/many_sections",
     [](std::size_t n) {
         return Repeat("C:\\W\\F123.P1\nTot Ints #\n" + std::string(DataLine) + "Refining\n", n);
     },
     [](const std::string& b) {
         // Built on this lambda's first call and reused by every later size. The other cmp_avg
         // lambda holds its own index.
         static const gbx::NameIndex names(ThousandFiles().PlotFileList);
         return gbx::ParseCmpAvg(b, names).Sections.size();
     }},
    {"cmp_avg/point_p_line", [](std::size_t n) { return Repeat(".PX.P", n); },
     [](const std::string& b) {
         static const gbx::NameIndex names(ThousandFiles().PlotFileList);
         return gbx::ParseCmpAvg(b, names).Sections.size();
     }},
    {"averages_dat/many_records",
     [](std::size_t n) { return Repeat("File=F7.P1\nAxes=TP\nAll=1 2 3 4 5\n", n); },
     [](const std::string& b) {
         // A fresh FolderData on every call, so the slots of one iteration do not pile onto the
         // next. The copy of the thousand names is timed along with the read.
         gbx::FolderData f;
         f.PlotFileList = ThousandFiles().PlotFileList;
         gbx::ApplyAveragesDat(b, f, gbx::Settings());
         return f.AvgSlots.size();
     }},
    {"averages_dat/long_value", [](std::size_t n) { return "File=F7.P1\nAll=" + Repeat("1 ", n); },
     [](const std::string& b) {
         gbx::FolderData f;
         f.PlotFileList = ThousandFiles().PlotFileList;
         gbx::ApplyAveragesDat(b, f, gbx::Settings());
         return f.AvgSlots.size();
     }},
    {"comments/many_lines",
     [](std::size_t n) { return Repeat("F1.P1=old\r\nGONE.P1=kept\r\n", n); },
     [](const std::string& b) { return gbx::MergeComments(b, ThousandFiles()).size(); }},
    {"simple_avg/many_tabs", [](std::size_t n) { return "F1.P1" + std::string(n, '\t') + "1"; },
     [](const std::string& b) {
         gbx::FolderData f;
         f.PlotFileList = ThousandFiles().PlotFileList;
         gbx::ApplySimpleAvg(b, f);
         return f.SimpleAverages.size();
     }},
    {"reference/many_lines", [](std::size_t n) { return Repeat("RS-01: Grt-1 Bi-2\r\n", n); },
     [](const std::string& b) {
         // The line views are copied into owned strings to make the vector that ReferenceText is
         // given. The copy is part of the timed work.
         std::vector<std::string> lines;
         for (std::string_view l : gbx::SplitLines(b))
             lines.emplace_back(l);
         return gbx::ReferenceText(lines, "NOT-THERE.P1").size();
     }},
};

void BM_Side(benchmark::State& st, const SideShape* shape) {
    // The input is made once, outside the timed loop.
    const std::string bytes = shape->Make(std::size_t(st.range(0)));
    for (auto _ : st)
        benchmark::DoNotOptimize(shape->Read(bytes));
    // N is the real length of the input, not range(0), so the head text and Repeat's overshoot do
    // not skew the fit.
    st.SetComplexityN(std::int64_t(bytes.size()));
    st.SetBytesProcessed(std::int64_t(st.iterations() * bytes.size()));
}

void BM_Plot(benchmark::State& st, const Shape* shape) {
    const std::string bytes = shape->Make(std::size_t(st.range(0)));
    // An empty model that every iteration parses against, so that each parse starts from the same
    // state.
    const gbx::PlotModel model;
    gbx::PlotParseOptions options;
    options.FileName = "LINEARITY.P1";
    for (auto _ : st) {
        gbx::PlotParseResult r = gbx::ParsePlotFile(bytes, model, options);
        benchmark::DoNotOptimize(r);
    }
    st.SetComplexityN(std::int64_t(bytes.size()));
    st.SetBytesProcessed(std::int64_t(st.iterations() * bytes.size()));
}

// Same as BM_Plot, but for the composition parser, which takes no options.
void BM_Composition(benchmark::State& st, const Shape* shape) {
    const std::string bytes = shape->Make(std::size_t(st.range(0)));
    const gbx::PlotModel model;
    for (auto _ : st) {
        gbx::CompositionData d = gbx::ParseCompositionFile(bytes, model);
        benchmark::DoNotOptimize(d);
    }
    st.SetComplexityN(std::int64_t(bytes.size()));
    st.SetBytesProcessed(std::int64_t(st.iterations() * bytes.size()));
}

// A 100 MB file in the temporary folder, removed after the benchmark.
class HugeFile {
  public:
    // Writes 100 chunks of 1 MiB (104,857,600 bytes) of one byte value. If fopen fails, nothing is
    // written.
    HugeFile(const std::string& name, char fill)
        : path_((std::filesystem::temp_directory_path() / name).string()) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        const std::string chunk(1 << 20, fill);
        for (int i = 0; f && i < 100; ++i)
            std::fwrite(chunk.data(), 1, chunk.size(), f);
        if (f) std::fclose(f);
    }
    // The file lives only as long as the benchmark function's local object, so it is gone before
    // the next registration runs.
    ~HugeFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

void BM_ReadPlotFile100MB(benchmark::State& st, char fill) {
    // Written before the loop, so the 100 MB write is not timed. The two plot fills reuse the name
    // one after the other, since each file is removed on return.
    const HugeFile file("gbx-linearity-100MB.P1", fill);
    for (auto _ : st) {
        gbx::AppState state;
        gbx::ScriptedUi ui;
        state.Model.WorkDir = gbx::FolderOf(file.Path());
        // The result is ignored: a refused file counts the same, since what is measured is the
        // time to get through the input.
        gbx::ReadPlotFile(state, ui, file.Path(), true);
        benchmark::DoNotOptimize(state.Model.Plots.size());
    }
}

void BM_ReadCompositionFile100MB(benchmark::State& st, char fill) {
    const HugeFile file("gbx-linearity-100MB.CMP", fill);
    for (auto _ : st) {
        gbx::AppState state;
        gbx::ScriptedUi ui;
        gbx::CompositionData d;
        // Read into a fresh CompositionData each iteration, through the same entry point the
        // program uses, with the state's reported-file list.
        gbx::ReadCompositionFile(state.Model, state.ReportedFiles, ui, file.Path(), d);
        benchmark::DoNotOptimize(d.Compositions.size());
    }
}

} // namespace

int main(int argc, char** argv) {
    // The "plot/" prefix groups these rows, so that a filter such as the one in the usage line
    // picks out one reader.
    for (const Shape& s : PlotShapes)
        benchmark::RegisterBenchmark((std::string("plot/") + s.Name).c_str(), BM_Plot, &s)
            ->RangeMultiplier(4)
            ->Range(1 << 16, std::int64_t(s.MaxSize))
            ->Complexity()
            ->Unit(benchmark::kMillisecond);
    // From 4,096 bytes. Most shapes run to 16 MiB, but blank_lines_lf stops at 262,144 after four
    // sizes.
    for (const Shape& s : CompositionShapes)
        benchmark::RegisterBenchmark((std::string("cmp/") + s.Name).c_str(), BM_Composition, &s)
            ->RangeMultiplier(4)
            ->Range(1 << 12, std::int64_t(s.MaxSize))
            ->Complexity()
            ->Unit(benchmark::kMillisecond);
    // Six sizes each, 4,096 bytes to 4 MiB, with no per-shape limit.
    for (const SideShape& s : SideShapes)
        benchmark::RegisterBenchmark(s.Name, BM_Side, &s)
            ->RangeMultiplier(4)
            ->Range(1 << 12, 1 << 22)
            ->Complexity()
            ->Unit(benchmark::kMillisecond);
    // Each fill registers one plot read and one composition read of a single iteration each, with
    // no complexity fit: one pass over 100 MB.
    for (const auto& [name, fill] : {std::pair{"one_line", 'x'}, std::pair{"blank_lines", '\n'}}) {
        benchmark::RegisterBenchmark((std::string("file/ReadPlotFile/100MB_") + name).c_str(),
                                     BM_ReadPlotFile100MB, fill)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            (std::string("file/ReadCompositionFile/100MB_") + name).c_str(),
            BM_ReadCompositionFile100MB, fill)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    // Initialize takes the benchmark flags out of argv. Any argument left over is reported, and
    // the program exits with 1 before running anything.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
