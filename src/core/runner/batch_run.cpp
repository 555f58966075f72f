// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/batch_run.h"

#include "averages/avg_files.h"
#include "averages/side_information.h"
#include "model/plot_file_writer.h"
#include "runner/package_files.h"
#include "runner/plot_swaps.h"
#include "runner/process_runner.h"
#include "runner/run_hooks.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace gbx {

namespace {

constexpr int ProgressThreshold = 99;
constexpr std::string_view CollectedOutputName = "TEMP.AVG";

// Removes the file of folder named name whatever its case (DOSBox writes
// upper-case names).
void RemoveAnyCase(const std::string& folder, std::string_view name) {
    while (const auto p = ResolveInFolder(folder, name))
        if (std::remove(p->c_str()) != 0) break;
}

// The backups of one batch run: each batch file's original kept under its .BAK
// name while its reduced copy is in place. Whatever way the run leaves, the
// originals are renamed back.
class BatchBackups {
  public:
    BatchBackups(AppState& state, Ui& ui) : state_(state), ui_(ui) {}
    BatchBackups(const BatchBackups&) = delete;
    BatchBackups& operator=(const BatchBackups&) = delete;
    ~BatchBackups() { restore(); }

    // False (after a message) when a backup name is taken: by an existing file
    // or by another file of the batch. Nothing has changed then.
    bool namesFree(const std::vector<BatchEntry>& batch) {
        std::set<std::string> present;
        for (const std::string& n : ListFiles(state_.Model.WorkDir))
            present.insert(UpperCase(n));
        std::set<std::string> taken;
        std::string clashes;
        for (const BatchEntry& e : batch) {
            const std::string& name = state_.Folder.PlotFileList[std::size_t(e.FileIndex)];
            const std::string bak = UpperCase(BackupName(name));
            if (present.count(bak) || !taken.insert(bak).second)
                clashes += "  " + name + " -> " + BackupName(name) + "\n";
        }
        if (clashes.empty()) return true;
        ui_.message("Error: the backup names of these plot files are taken (by an existing file "
                    "or by another plot file of the batch):\n" +
                    clashes + "The batch run is stopped; no plot file was changed.");
        return false;
    }

    // BackupAndFilterPlotFiles: false after a message; what was done is undone
    // by restore.
    bool make(const std::vector<BatchEntry>& batch) {
        const bool progress = int(batch.size()) > ProgressThreshold;
        if (progress) ui_.progressStart("Backup and writing of plot files:", int(batch.size()) - 1);
        bool ok = true;
        for (std::size_t i = 0; i < batch.size() && ok; ++i) {
            const std::string& name = state_.Folder.PlotFileList[std::size_t(batch[i].FileIndex)];
            const std::string plot = JoinPath(state_.Model.WorkDir, name);
            const std::string bak = JoinPath(state_.Model.WorkDir, BackupName(name));
            const std::string reduced = JoinPath(state_.Model.WorkDir, "." + name + ".reduced");
            std::string error;
            if (!KeepOriginalAs(plot, bak, error)) {
                ok = false;
            } else {
                kept_.push_back({plot, bak});
                const PlotCopyResult copy = CopyPlotFileFiltered(state_.Model, bak, reduced);
                if (!copy.Ok()) error = copy.Error;
                if (!copy.Ok() || !PutBack(reduced, plot, error)) {
                    std::remove(reduced.c_str());
                    ok = false;
                }
            }
            if (!ok)
                ui_.message("Error: can not write the copy of " + plot +
                            " without hidden curves (" + error +
                            "). The batch run is stopped; the plot files are put back.");
            if (progress) ui_.progressStep(int(i));
            ui_.processEvents();
        }
        if (progress) ui_.progressFinish();
        return ok;
    }

    // RestorePlotFiles.
    void restore() {
        if (kept_.empty()) return;
        const bool progress = int(state_.Folder.PlotFileList.size()) > ProgressThreshold;
        if (progress) ui_.progressStart("Restoring of original plot files:", int(kept_.size()));
        std::string failed;
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            std::string error;
            if (!PutBack(kept_[i].second, kept_[i].first, error)) failed += "  " + error + "\n";
            if (progress) ui_.progressStep(int(i));
            ui_.processEvents();
        }
        kept_.clear();
        if (progress) ui_.progressFinish();
        if (!failed.empty())
            ui_.message("Error: these plot files could not be put back; their originals are "
                        "kept in the .BAK files:\n" +
                        failed);
    }

  private:
    AppState& state_;
    Ui& ui_;
    std::vector<std::pair<std::string, std::string>> kept_; // plot file, its backup
};

// The batch state while the passes run.
struct Passes {
    Passes(AppState& s, Ui& u, RunHooks& h, const std::vector<BatchEntry>& b, std::string d)
        : state(s), ui(u), hooks(h), batch(b), dir(std::move(d)) {}
    AppState& state;
    Ui& ui;
    RunHooks& hooks;
    const std::vector<BatchEntry>& batch;
    const std::string dir; // the working folder of the run
    int Started = 0;
    int PreviousStarted = 0;
    bool TotSeen = false;
    bool StopRequested = false;
    std::string CurrentName;
    std::string Collected; // every pass's output, as TEMP.AVG holds it
    // The outcome of each file reached, by its number: the first word said of it.
    std::map<int, std::string> Outcomes;

    // The plot file of batch entry i.
    const std::string& fileOf(std::size_t i) const {
        return state.Folder.PlotFileList[std::size_t(batch[i].FileIndex)];
    }
    void log(const std::string& line) {
        state.Package.Log.push_back(line);
        hooks.logChanged();
    }
    // A log line for the current section. A pass that wrote no section at all
    // names the file it was to begin with.
    void logOutcome(const std::string& what) {
        if (CurrentName.empty() && Started < int(batch.size())) {
            const std::size_t next = std::size_t(Started);
            Outcomes.emplace(Started + 1, "no output");
            log(std::to_string(Started + 1) + ". " + fileOf(next) + ": no output (" + what + ")");
            hooks.fileFinished(fileOf(next), false);
            return;
        }
        Outcomes.emplace(Started, what);
        log(std::to_string(Started) + ". " + CurrentName + ": " + what);
        hooks.fileFinished(CurrentName, TotSeen);
    }
    std::vector<std::string> outcomes() const {
        std::vector<std::string> out;
        for (const auto& [number, what] : Outcomes)
            if (number >= 1) out.push_back(what);
        return out;
    }

    // Reads one pass's output (nothing when it could not be opened).
    void readPass(const std::optional<std::string>& output) {
        TotSeen = false;
        CurrentName.clear();
        std::string previousName;
        if (!output) return;
        for (std::string_view line : SplitLines(*output)) {
            if (StopRequested) break;
            Collected.append(line);
            Collected.append(CrLf);
            const std::size_t p = FindPlotFileMarker(line);
            if (p != std::string_view::npos) {
                if (TotSeen) logOutcome("OK");
                CurrentName = LastComponent(TrimView(line.substr(0, p + 3)));
                if (CurrentName == previousName) {
                    ui.message("Error: duplicate file name \"" + CurrentName +
                               "\" detected in the ZORIRIR output! Process terminated due to "
                               "possible data mess.");
                    StopRequested = true;
                } else {
                    previousName = CurrentName;
                    ++Started;
                    TotSeen = false;
                }
            } else if (!TotSeen && Contains(line, "Tot Ints #")) {
                TotSeen = true;
            }
        }
    }

    // After a pass: the infinite-loop test, the fault of an early stop and the
    // shortened CMP.DAT for the next pass.
    void afterPass() {
        if (Started == PreviousStarted) {
            const std::string comp = Started < int(batch.size())
                                         ? batch[std::size_t(Started)].Composition
                                         : std::string();
            ui.message("Error: infinite loop detected at " + comp + "! Process terminated.");
            StopRequested = true;
        } else {
            PreviousStarted = Started;
        }
        if (Started < int(batch.size())) {
            logOutcome(TotSeen ? "exclusion fault" : "averages fault");
            std::vector<std::string> rest;
            for (std::size_t i = std::size_t(Started); i < batch.size(); ++i)
                rest.push_back(batch[i].Composition);
            std::string error;
            if (!WriteFileAtomic(PackagePath(dir, BatchListName), CrLfLines(rest), &error)) {
                ui.message("Error: " + error);
                StopRequested = true;
            }
        }
    }

    // While a pass runs: which file the package has come to, as far as its
    // output shows (DOS writes it in pieces, so this may lag behind).
    void showProgress(std::optional<std::uintmax_t>& seenSize) {
        const auto path = ResolveInFolder(dir, CmpAvgFileName);
        std::error_code ec;
        const std::uintmax_t size = path ? std::filesystem::file_size(*path, ec) : 0;
        if (ec || (seenSize && *seenSize == size)) return;
        seenSize = size;
        int sections = 0;
        std::string name;
        if (const auto bytes = path ? ReadFileBytes(*path) : std::nullopt)
            for (std::string_view line : SplitLines(*bytes))
                if (const std::size_t p = FindPlotFileMarker(line); p != std::string_view::npos) {
                    ++sections;
                    name = LastComponent(TrimView(line.substr(0, p + 3)));
                }
        const int count = int(batch.size());
        if (sections == 0) {
            if (Started < count) hooks.running(fileOf(std::size_t(Started)), Started + 1, count);
        } else {
            hooks.running(name, std::min(Started + sections, count), count);
        }
    }
};

// The CMP.AVG of the batch before this one, kept under a second name while the
// passes run (each pass's output is written afresh) and put back at the end.
// A run whose output holds no result leaves it as it was; otherwise the
// collected output replaces it.
class PreviousOutput {
  public:
    explicit PreviousOutput(std::string dir) : dir_(std::move(dir)) {}

    // Before the first pass; false (with why) when it could not be moved.
    bool keep(std::string& error) {
        const auto existing = ResolveInFolder(dir_, CmpAvgFileName);
        if (!existing) return true;
        const std::string kept = JoinPath(dir_, std::string(PreviousBatchOutputName));
        if (std::rename(existing->c_str(), kept.c_str()) != 0) {
            error = "can not rename " + *existing + " to " + kept + ": " + std::strerror(errno);
            return false;
        }
        name_ = *existing;
        return true;
    }
    // Puts it back under its own name; false (with why) when that failed.
    bool putBack(std::string& error) {
        if (name_.empty()) return true;
        const std::string kept = JoinPath(dir_, std::string(PreviousBatchOutputName));
        if (std::rename(kept.c_str(), name_.c_str()) != 0) {
            error = "can not rename " + kept + " back to " + name_ + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    // The path the collected output goes to.
    std::string target() const {
        return name_.empty() ? JoinPath(dir_, std::string(CmpAvgFileName)) : name_;
    }
    bool existed() const { return !name_.empty(); }

  private:
    std::string dir_;
    std::string name_; // its path, when there was one
};

// The batch list: the ticked rows of the table of averages while it is shown,
// else every file of the plot-file list; only files with a usable composition
// whose names the DOS program can open.
std::vector<BatchEntry> CollectBatch(AppState& state, Ui& ui, RunHooks& hooks, bool& anyRefused) {
    std::vector<int> files;
    const auto& list = state.Folder.PlotFileList;
    if (const auto rows = hooks.averagesTableRows()) {
        for (const auto& [caption, ticked] : *rows) {
            const int f = FindInPlotFileList(list, caption);
            if (ticked && f >= 0) files.push_back(f);
        }
    } else {
        for (int f = 0; f < int(list.size()); ++f)
            files.push_back(f);
    }
    std::vector<BatchEntry> batch;
    std::vector<std::string> refused;
    for (int f : files) {
        const std::string comp = CompositionNameOf(state, f);
        if (!IsUsableComposition(comp)) continue;
        bool ok = true;
        for (const std::string& n : {list[std::size_t(f)], comp})
            if (!IsDosFileName(n)) refused.push_back(n), ok = false;
        if (ok) batch.push_back({f, comp});
    }
    anyRefused = !refused.empty();
    if (!refused.empty()) {
        std::string text = "NB! ZORIRIR.EXE can not open files of these names (DOS names have at "
                           "most 8 characters, a point and 3 more, without blanks or + , ; = [ "
                           "]): they are left out of the batch.\n";
        for (const std::string& n : refused)
            text += "  " + n + "\n";
        ui.message(text + "Rename them to take part.");
    }
    return batch;
}

bool AnyHidden(const AppState& state) {
    if (state.Model.Plots.empty()) return false;
    for (const tCurve& c : state.Model.Plots[0].Curves)
        if (!c.Visible) return true;
    return false;
}

} // namespace

std::size_t FindPlotFileMarker(std::string_view line) {
    for (std::size_t p = line.find(".P"); p != std::string_view::npos; p = line.find(".P", p + 1))
        if (p + 2 < line.size() && line[p + 2] >= '1' && line[p + 2] <= '9') return p;
    return std::string_view::npos;
}

bool CheckBatchOutputWritable(const AppState& state, Ui& ui) {
    const auto existing = ResolveInFolder(state.Model.WorkDir, CmpAvgFileName);
    const auto refusal = existing ? ReadOnlyRefusal(*existing) : std::nullopt;
    if (!refusal) return true;
    ui.message(*refusal + ". A batch run writes its output there: make it writable (or move it "
                          "away) to run a batch. Nothing was run.");
    return false;
}

void BatchRun(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks) {
    const std::string dir = state.Model.WorkDir; // kept: events between passes may change it
    const std::string pkg = state.Config.GBXDir;
    const std::string batchList = PackagePath(dir, BatchListName);
    bool anyRefused = false;
    const std::vector<BatchEntry> batch = CollectBatch(state, ui, hooks, anyRefused);
    if (batch.empty()) {
        // Nothing runs, so the batch is still to come: "Batch run" stays on.
        const auto rows = hooks.averagesTableRows();
        const bool ticked = !rows || std::any_of(rows->begin(), rows->end(),
                                                 [](const auto& r) { return r.second; });
        if (!ticked)
            ui.message("No row of the table of averages is ticked, so the batch is empty and "
                       "nothing was run. Tick the files to run (right-click the table for \"Check "
                       "all\"), or close the table to run every file of the folder. \"Batch "
                       "run\" stays on.");
        else if (!anyRefused)
            ui.message("None of the files of the batch names a composition file that can be read "
                       "(see Windows › CMP-files), so nothing was run. \"Batch run\" stays on.");
        return;
    }
    state.Package.BatchRun = false;
    std::vector<std::string> compositions;
    for (const BatchEntry& e : batch)
        compositions.push_back(e.Composition);
    std::string error;
    BatchBackups backups(state, ui);
    const bool filesReduced = AnyHidden(state);
    const bool ready = WriteFileAtomic(batchList, CrLfLines(compositions), &error) &&
                       (!filesReduced || backups.namesFree(batch)) &&
                       UpdateBatchFile(state, ui, false);
    if (!error.empty()) ui.message("Error: " + error);
    if (ready) {
        const bool scripts = WriteRunScript(state, true) && WriteAnswerFile(state, -1, "");
        if (!scripts)
            ui.message("Error: can not create files " + JoinPath(pkg, std::string(RunScriptName)) +
                       " and " + JoinPath(pkg, std::string(AnswerFileName)));
        PreviousOutput previous(dir);
        std::string keepError;
        const bool kept = scripts && previous.keep(keepError);
        if (scripts && !kept) ui.message("Error: " + keepError + ". Nothing was run.");
        if (kept && (!filesReduced || backups.make(batch))) {
            Passes run{state, ui, hooks, batch, dir};
            state.Package.Log.clear();
            hooks.logChanged();
            hooks.showStopButton(true);
            const ChildCommand command = PackageCommandLine(state);
            const std::string collected = JoinPath(dir, std::string(CollectedOutputName));
            bool stoppedByUser = false;
            for (;;) {
                // Each pass's output is only what that pass wrote.
                RemoveAnyCase(dir, CmpAvgFileName);
                hooks.running(run.fileOf(std::size_t(run.Started)), run.Started + 1,
                              int(batch.size()));
                std::optional<std::uintmax_t> seenSize;
                const RunOutcome outcome =
                    RunWatched(runner, command, hooks, [&] { run.showProgress(seenSize); });
                if (!outcome.Started) {
                    ui.message("Error: can not start " + command.Program + " (" + outcome.Error +
                               ")");
                    break;
                }
                const auto output = ResolveInFolder(dir, CmpAvgFileName);
                std::optional<std::string> bytes;
                if (output) bytes = ReadFileBytes(*output);
                if (!bytes)
                    ui.message("Error: can not open " + JoinPath(dir, std::string(CmpAvgFileName)));
                run.readPass(bytes);
                WriteFileAtomic(collected, run.Collected);
                run.afterPass();
                ui.processEvents();
                if (hooks.stopRequested()) run.StopRequested = stoppedByUser = true;
                if (run.Started >= int(batch.size()) || run.StopRequested) break;
            }
            // Finish.
            hooks.showStopButton(false);
            backups.restore();
            run.logOutcome(run.TotSeen ? "OK or exclusion fault" : "averages fault");
            UpdateBatchFile(state, ui, true);
            // The previous output comes back first, so that whatever happens
            // next it is never lost; then the new one replaces it (through a
            // link, and not when it is read-only) when it holds a result.
            const bool result = Contains(run.Collected, "Tot Ints #");
            RemoveAnyCase(dir, CmpAvgFileName); // what the last pass wrote: TEMP.AVG holds it
            std::string putBackError;
            if (!previous.putBack(putBackError)) {
                ui.message("Error: " + putBackError + ". The output of this run is kept in " +
                           collected + ".");
            } else if (result) {
                const WriteResult w = ReplaceFile(previous.target(), run.Collected);
                if (w.Ok())
                    std::remove(collected.c_str());
                else
                    ui.message(WriteFailureMessage(w) + ". The output of this run is kept in " +
                               collected + ".");
            } else {
                std::remove(collected.c_str());
                run.log(
                    std::string("No result in the output of ZORIRIR.EXE (no \"Tot Ints #\" "
                                "line): ") +
                    (previous.existed() ? "CMP.AVG is kept as it was." : "no CMP.AVG is written."));
            }
            std::remove(PackagePath(pkg, RunScriptName).c_str());
            std::remove(PackagePath(pkg, AnswerFileName).c_str());
            // Without a result nothing changed: the averages stay as they are.
            if (result) ReadCmpAvg(state.Folder, state.Model, state.Config, ui);
            state.Package.Summary =
                RunSummary("Batch run", int(batch.size()), run.outcomes(), stoppedByUser);
        } else {
            backups.restore();
            std::string putBackError;
            if (!previous.putBack(putBackError)) ui.message("Error: " + putBackError);
            UpdateBatchFile(state, ui, true);
            std::remove(PackagePath(pkg, RunScriptName).c_str());
            std::remove(PackagePath(pkg, AnswerFileName).c_str());
        }
    }
    std::remove(batchList.c_str());
    hooks.averagesChanged();
}

} // namespace gbx
