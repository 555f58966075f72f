// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averaging/simple_averages.h"

#include "averages/avg_orders.h"
#include "averages/folder_data.h"
#include "averages/simple_avg_file.h"
#include "averages/simple_diagnostics_data.h"
#include "config/settings.h"
#include "util/files.h"
#include "util/ui.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <optimization.h>

namespace gbx {

SimpleObjective::SimpleObjective(const CurveSet& curves, std::vector<double> weights)
    : curves_(curves), weights_(std::move(weights)), nearest_(curves.size(), 0) {
    // Unweighted, the objective is the root mean square of the distances, so it divides by the
    // curve count; weighted, it divides by the sum of the weights, e.g. 1.5 for weights 0.5 and 1.
    if (weights_.empty()) {
        normaliser_ = double(curves_.size());
    } else {
        normaliser_ = 0;
        for (double c : weights_)
            normaliser_ += c;
    }
}

// Each weight multiplies its distance before squaring; for distances 3 and 4 unweighted the result
// is sqrt((9 + 16) / 2), about 3.54.
double SimpleObjective::operator()(double x, double y) const {
    double sum = 0;
    for (std::size_t k = 0; k < curves_.size(); ++k) {
        double e = curves_.Distance(k, {x, y}, &nearest_[k]);
        if (!weights_.empty()) e = weights_[k] * e;
        sum += e * e;
    }
    return std::sqrt(sum / normaliser_);
}

std::vector<double> CurveWeights(const CurveSet& curves, XYCoord start) {
    std::vector<double> c(curves.size());
    // Curves far from the start point weigh less: distance 0 gives 1, distance 10 gives 0.5.
    for (std::size_t k = 0; k < curves.size(); ++k)
        c[k] = 1 / (1 + 0.1 * curves.Distance(k, start));
    return c;
}

MinimiserResult MinimiseSimpleAverage(const SimpleObjective& f, XYCoord start) {
    constexpr double step = 0.01;
    MinimiserResult r{start, 0, false};
    try {
        alglib::real_1d_array x;
        x.setlength(2);
        x[0] = start.X;
        x[1] = start.Y;
        alglib::minlbfgsstate state;
        alglib::minlbfgscreate(2, 1, x, state);
        // Stop at a gradient norm below 0.1. Where curves meet in one point
        // the objective is a cone whose gradient never falls below that, and
        // the minimiser would creep towards its tip for ever: a step shorter
        // than a millionth of a unit, or 1000 iterations, end it there.
        alglib::minlbfgssetcond(state, GradientStop, 0, StepStop, MaxIterations);
        while (alglib::minlbfgsiteration(state)) {
            if (!state.needfg && !state.needf) continue;
            const double px = state.x[0], py = state.x[1];
            const double value = f(px, py);
            state.f = value;
            // LastF holds the objective at the last point the minimiser asked for, and
            // SimpleAverageOfPlot reports it as the scatter.
            r.LastF = value;
            if (state.needfg) {
                // The divisor is the step as it survives rounding at px, not the nominal 0.01, so
                // the quotient matches the points actually evaluated for large coordinates.
                state.g[0] = (f(px + step, py) - value) / ((px + step) - px);
                state.g[1] = (f(px, py + step) - value) / ((py + step) - py);
            }
        }
        alglib::minlbfgsreport report;
        alglib::minlbfgsresults(state, x, report);
        r.Point = {x[0], x[1]};
        // ALGLIB gives positive termination types for a regular stop; any other type, or an
        // ap_error, leaves Completed false, and an error raised before minlbfgsresults keeps Point
        // at the start.
        r.Completed = report.terminationtype > 0;
    } catch (const alglib::ap_error&) {
        r.Completed = false;
    }
    return r;
}

SimpleComputation ComputeScaledSimpleAverage(const SimplePlot& plot, bool weighted) {
    SimpleComputation c;
    c.nR = int(plot.Curves.size());
    // With fewer than two curves neither Start nor Minimum is set, so no average results.
    if (c.nR < 2) return c;
    const CurveSet curves(plot.Curves);
    std::vector<double> weights;
    if (weighted) {
        c.Start = WeightedStartPoint(plot.Curves);
        // Curves without a qualifying crossing give no weighted start, and again no minimum.
        if (!c.Start) return c;
        weights = CurveWeights(curves, *c.Start);
    } else {
        // Unweighted, the search starts at the centre of the plot range: X from 0 to 10 and Y from
        // 2 to 6 start at (5, 4).
        c.Start = XYCoord{(plot.Range[0] + plot.Range[1]) / 2, (plot.Range[2] + plot.Range[3]) / 2};
    }
    const SimpleObjective objective(curves, std::move(weights));
    c.Minimum = MinimiseSimpleAverage(objective, *c.Start);
    return c;
}

tSimpleAverage SimpleAverageOfPlot(const SimplePlot& plot, bool weighted, bool bar2kbar, bool log2a,
                                   XYCoord* scaled) {
    const SimpleComputation c = ComputeScaledSimpleAverage(plot, weighted);
    tSimpleAverage a;
    // nR is reported even when no average is found, so the file still shows how many curves it
    // had.
    a.nR = c.nR;
    if (!c.Minimum || !c.Minimum->Completed) return a;
    // The minimum is found in scaled units; only Xm and Ym are converted back, each with its own
    // axis scale, while the scatter stays in scaled units.
    const double xm = UnscaleValue(c.Minimum->Point.X, plot.Scale[0], bar2kbar, log2a);
    const double ym = UnscaleValue(c.Minimum->Point.Y, plot.Scale[1], bar2kbar, log2a);
    const double scatter = c.Minimum->LastF;
    // A result that is not a number (from values near the limits of the
    // number range) is no result.
    if (!std::isfinite(xm) || !std::isfinite(ym) || !std::isfinite(scatter)) return a;
    a.Xm = xm;
    a.Ym = ym;
    a.Scatter = scatter;
    if (scaled) *scaled = c.Minimum->Point;
    return a;
}

tSimpleAverage SimpleAverageOfFile(std::string_view bytes, const PlotModel& model, bool weighted,
                                   bool bar2kbar, bool log2a) {
    return SimpleAverageOfPlot(ReadSimplePlot(bytes, model), weighted, bar2kbar, log2a);
}

namespace {

// What a worker computes for one file.
struct FileResult {
    tSimpleAverage Average;
    std::optional<SimpleDiagnostics> Diagnostics; // when asked for
};

// The files of one command, computed by worker threads and handed to the
// calling thread in list order. The workers see only this: a copy of what
// they need from the model and the settings, never the live state.
class SimpleJob {
  public:
    SimpleJob(const PlotModel& model, const Settings& settings, std::vector<std::string> paths,
              bool diagnostics)
        : paths_(std::move(paths)), diagnostics_(diagnostics), results_(paths_.size()),
          done_(paths_.size(), 0) {
        model_.Equilibria = model.Equilibria;
        model_.ReplaceTables = model.ReplaceTables;
        weighted_ = settings.WtSmpAvg;
        bar2kbar_ = settings.Bar2kbar;
        log2a_ = settings.Log2a;
    }

    // Workers that cannot be started leave their share to the others, or to
    // the calling thread.
    void Start(unsigned threads) {
        // A thread that fails to start throws system_error; the threads already started share all
        // the work through next_, and with none started Take computes each file itself.
        try {
            for (unsigned t = 0; t < threads; ++t)
                workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }

    // The result of file i (nothing when it could not be read), computed here
    // when no worker runs; while waiting, waiting() is called now and then.
    template <class Waiting> std::optional<FileResult> Take(std::size_t i, Waiting waiting) {
        // Without workers, files are computed on the calling thread one at a time, in the order
        // Take is called.
        if (workers_.empty()) return Compute(i);
        std::unique_lock lock(mutex_);
        while (!done_[i]) {
            // The 50 ms timeout lets waiting() run even when no result arrives, and the loop also
            // absorbs spurious wake-ups; the lock is released meanwhile so workers can store
            // results.
            if (cv_.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout) {
                lock.unlock();
                waiting();
                lock.lock();
            }
        }
        return results_[i];
    }

    // Stops the workers after the files they are computing.
    void Finish() {
        // Workers test stop_ after taking an index, so each finishes its current file and takes no
        // more; clearing workers_ makes the destructor's second call join nothing.
        stop_ = true;
        for (std::thread& t : workers_)
            t.join();
        workers_.clear();
    }
    ~SimpleJob() { Finish(); }

  private:
    std::optional<FileResult> Compute(std::size_t i) const {
        // The whole file is read with no size limit; a failed read gives nothing, which the caller
        // reports as a file it cannot open.
        const auto bytes = ReadFileBytes(paths_[i]);
        if (!bytes) return std::nullopt;
        FileResult r;
        // A bad_alloc leaves a default FileResult: the file counts as read, so no error message
        // appears, but it has no average.
        try {
            if (diagnostics_) {
                r.Diagnostics =
                    SimpleDiagnosticsOfFile(*bytes, model_, weighted_, bar2kbar_, log2a_);
                r.Average = r.Diagnostics->Average;
            } else {
                r.Average = SimpleAverageOfFile(*bytes, model_, weighted_, bar2kbar_, log2a_);
            }
        } catch (const std::bad_alloc&) {
            // A file too large to compute gets no average.
            r = FileResult{};
        }
        return r;
    }

    void Work() {
        for (;;) {
            // The atomic increment hands each index to exactly one worker; an index taken after
            // stop_ is set is dropped, which is why Finish comes only once Take is no longer
            // called.
            const std::size_t i = next_++;
            if (i >= paths_.size() || stop_) return;
            auto r = Compute(i);
            {
                const std::lock_guard lock(mutex_);
                results_[i] = std::move(r);
                done_[i] = 1;
            }
            cv_.notify_all();
        }
    }

    std::vector<std::string> paths_;
    bool diagnostics_ = false;
    PlotModel model_;
    bool weighted_ = false, bar2kbar_ = true, log2a_ = false;
    std::vector<std::optional<FileResult>> results_;
    std::vector<char> done_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

} // namespace

bool SimpleDiagnosesComplete(const FolderData& f) {
    // Every known average must have a diagnosis made for that very average; unknown averages need
    // none, and an empty list counts as complete.
    for (std::size_t i = 0; i < f.SimpleAverages.size(); ++i) {
        if (!SimpleAverageKnown(f.SimpleAverages[i])) continue;
        if (i >= f.SimpleDiagnoses.size() || !f.SimpleDiagnoses[i] ||
            f.SimpleDiagnoses[i]->Average != f.SimpleAverages[i])
            return false;
    }
    return true;
}

SimpleAveragesRun ComputeSimpleAveragesInMemory(FolderData& folderData, const PlotModel& model,
                                                const Settings& settings, Ui& ui, unsigned threads,
                                                bool diagnostics) {
    FolderData& f = folderData;
    const std::size_t n = f.PlotFileList.size();
    // Resizing keeps earlier results, so files not reached on a cancelled run, or files that could
    // not be read, keep their previous averages and diagnoses.
    f.SimpleAverages.resize(n);
    f.SimpleDiagnoses.resize(n);
    std::vector<std::string> paths;
    for (const std::string& name : f.PlotFileList)
        paths.push_back(JoinPath(model.WorkDir, name));

    // hardware_concurrency may report 0, hence the floor of 1; capping at n means an empty list
    // starts no thread and a single file runs on the calling thread.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<std::size_t>(threads, n));
    SimpleJob job(model, settings, paths, diagnostics);
    if (threads > 1) job.Start(threads);

    const bool progress = n > 10;
    // Progress is shown only for more than 10 files; its maximum n - 1 matches the index passed to
    // progressStep.
    if (progress) ui.progressStart("Processing plot files:", int(n) - 1, true);
    SimpleAveragesRun run;
    for (std::size_t i = 0; i < n; ++i) {
        auto result = job.Take(i, [&] {
            if (progress) ui.processEvents();
        });
        if (result) {
            f.SimpleAverages[i] = result->Average;
            f.SimpleDiagnoses[i] = std::move(result->Diagnostics);
        } else
            ui.message("Error: can not open plot-file " + paths[i]);
        ++run.Processed;
        if (progress) {
            ui.progressStep(int(i));
            ui.processEvents();
            if (ui.progressCancelled()) {
                // Cancelling at the last file is no cancellation, since nothing remains; results
                // that workers finished beyond i are discarded.
                run.Cancelled = i + 1 < n;
                break;
            }
        }
    }
    job.Finish();
    if (progress) ui.progressFinish();

    BuildSimpleOrder(f);
    return run;
}

SimpleAveragesRun ComputeSimpleAverages(FolderData& folderData, const PlotModel& model,
                                        const Settings& settings, Ui& ui, unsigned threads,
                                        const std::function<void()>& shown, bool diagnostics) {
    FolderData& f = folderData;
    const std::size_t n = f.PlotFileList.size();
    SimpleAveragesRun run =
        ComputeSimpleAveragesInMemory(folderData, model, settings, ui, threads, diagnostics);
    run.Saved = n == 0 || WriteSimpleAvg(f, model.WorkDir, ui);
    if (shown) shown();
    std::string text = std::to_string(run.Processed) + " plot files processed!";
    if (run.Cancelled) {
        // For 20 files cancelled after 7: "7 plot files processed! The run was cancelled: the
        // other 13 plot files keep their previous simple averages."
        const std::size_t kept = n - std::size_t(run.Processed);
        text += " The run was cancelled: the other " + std::to_string(kept) +
                (kept == 1 ? " plot file keeps its" : " plot files keep their") +
                " previous simple average" + (kept == 1 ? "." : "s.");
    }
    ui.message(text);
    return run;
}

} // namespace gbx
