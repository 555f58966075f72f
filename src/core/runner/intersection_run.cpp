// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/intersection_run.h"

#include "averages/averages_dat.h"
#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "averages/side_information.h"
#include "config/settings_file.h"
#include "runner/batch_run.h"
#include "runner/dosbox.h"
#include "runner/package_files.h"
#include "runner/plot_swaps.h"
#include "runner/process_runner.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/ui.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace gbx {

namespace {

// A loaded plot that takes part in a single run.
struct SinglePlot {
    // Index into both state.Model.Plots and state.Model.PlotFiles, which are walked in parallel.
    int Plot = 0;
    // Index into the working folder's plot-file list; it also selects the averages slot and the
    // composition name.
    int FileIndex = 0;
    std::string Composition;
};

// The swap of one plot file for its reduced copy in a single run; put back
// when the object ends, whichever way the run leaves.
class SingleSwap {
  public:
    SingleSwap(std::string plotPath, std::string original)
        : plot_(std::move(plotPath)), original_(std::move(original)) {}
    SingleSwap(const SingleSwap&) = delete;
    SingleSwap& operator=(const SingleSwap&) = delete;
    // Any error from putting the original back is dropped here. The paths that stop the run call
    // restore first, so they can report the error.
    ~SingleSwap() {
        std::string error;
        if (active_) PutBack(original_, plot_, error);
    }

    // The original is moved aside first. active_ is set before the reduced bytes are written, so a
    // failed write still has the original put back, either by restore or by the destructor.
    bool swap(std::string_view reduced, std::string& error) {
        if (!KeepOriginalAs(plot_, original_, error)) return false;
        active_ = true;
        return ReplaceWith(plot_, reduced, error);
    }
    // active_ is cleared before PutBack, so a failed put-back is not tried again by the
    // destructor. The original then stays under original_, which SingleRun names in its message.
    bool restore(std::string& error) {
        if (!active_) return true;
        active_ = false;
        return PutBack(original_, plot_, error);
    }

  private:
    std::string plot_, original_;
    bool active_ = false;
};

// An averages slot emptied for the time of a run: what it held comes back
// unless the run filled it anew.
class SlotAside {
  public:
    // slot_ is bound before held_ is built, so held_ takes the slot's content and leaves the slot
    // null while the run goes on.
    explicit SlotAside(std::unique_ptr<Intrsx>& slot) : slot_(slot), held_(std::move(slot)) {}
    SlotAside(const SlotAside&) = delete;
    SlotAside& operator=(const SlotAside&) = delete;
    // A slot that the run filled (through ReadAvgFile) keeps the new averages and the held ones
    // are dropped. An empty slot gets the old ones back.
    ~SlotAside() {
        if (!slot_) slot_ = std::move(held_);
    }

  private:
    std::unique_ptr<Intrsx>& slot_;
    std::unique_ptr<Intrsx> held_;
};

// A plot with no curves gives false, so it runs from its file unreduced.
bool AnyHidden(const tPlot& plot) {
    for (const tCurve& c : plot.Curves)
        if (!c.Visible) return true;
    return false;
}

// The names among the taking part that the DOS program cannot open, in one message.
void ReportDosNames(Ui& ui, const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    std::string text = "NB! ZORIRIR.EXE can not open files of these names (DOS names have at most "
                       "8 characters, a point and 3 more, without blanks or + , ; = [ ]): they "
                       "are left out of the run.\n";
    for (const std::string& n : refused)
        text += "  " + n + "\n";
    text += "Rename them to take part.";
    ui.message(text);
}

// The plot's own .AVG file as it is before and after a single run: where it
// is and when it was last written (nothing when it does not exist).
struct AvgStamp {
    std::optional<std::filesystem::file_time_type> Written;
    bool operator==(const AvgStamp&) const = default;
};
AvgStamp StampOf(const std::string& plotPath) {
    // A missing .AVG file, or a failing last_write_time, gives an empty stamp.
    const auto path =
        ResolveInFolder(FolderOf(plotPath), FileNameOf(ChangeFileExt(plotPath, ".AVG")));
    std::error_code ec;
    if (!path) return {};
    const auto t = std::filesystem::last_write_time(*path, ec);
    return ec ? AvgStamp{} : AvgStamp{t};
}

// How a single run went for one plot: its .AVG file written and read back
// with averages, written without any, or not written at all (an old one is
// then still read, as before the run).
std::string SingleOutcome(const AvgStamp& before, const AvgStamp& after, bool read) {
    // When the file was written at time T both before and after the run, the result is "no output"
    // even if the old file was read. A newer time gives "OK" or "no averages", depending on read.
    if (!after.Written || after == before) return "no output";
    return read ? "OK" : "no averages";
}

void SingleRun(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks) {
    // The path is resolved up front so the script can be removed at every exit below.
    const std::string scriptPath = PackagePath(state.Config.GBXDir, RunScriptName);
    if (!WriteRunScript(state, false)) {
        ui.message("Error: can not create file " +
                   JoinPath(state.Config.GBXDir, std::string(RunScriptName)));
        return;
    }
    // Which loaded plots take part: files of the working folder's list with a
    // usable composition, under names the DOS program can open.
    std::vector<SinglePlot> plots;
    std::vector<std::string> refused, withoutComposition;
    const std::string& dir = state.Model.WorkDir;
    for (int s = 0; s < int(state.Model.Plots.size()); ++s) {
        const std::string& path = state.Model.PlotFiles[std::size_t(s)];
        // Only files lying directly in the working folder can take part, because that folder is
        // the only one mounted as the work drive.
        if (FolderOf(path) != dir) continue;
        const int f = FindInPlotFileList(state.Folder.PlotFileList, FileNameOf(path));
        if (f < 0) continue;
        const std::string comp = CompositionNameOf(state, f);
        if (!IsUsableComposition(comp)) {
            withoutComposition.push_back(FileNameOf(path));
            continue;
        }
        bool ok = true;
        // Both the plot file name and its composition name are checked; each failing name is
        // listed, so one plot can add two.
        for (const std::string& n : {FileNameOf(path), comp})
            if (!IsDosFileName(n)) refused.push_back(n), ok = false;
        if (ok) plots.push_back({s, f, comp});
    }
    ReportDosNames(ui, refused);
    // This message appears only when nothing was refused, because refused names were already
    // reported by ReportDosNames.
    if (plots.empty() && refused.empty()) {
        std::string text = "None of the loaded plots can be run: ";
        if (withoutComposition.empty())
            text += "ZORIRIR.EXE runs the plot files of the working folder, and none is loaded.";
        else
            text += "ZORIRIR.EXE needs the composition file a plot file names, and these name "
                    "none that can be read (see Windows › CMP-files): " +
                    JoinTexts(withoutComposition, ", ") + ".";
        ui.message(text);
    }
    if (plots.empty()) {
        std::remove(scriptPath.c_str());
        return;
    }

    state.Package.Log.clear();
    hooks.logChanged();
    std::vector<std::string> outcomes, silent;
    // Built once, since the DOSBox command line is the same for every plot; what differs per plot
    // is the answer file.
    const ChildCommand command = PackageCommandLine(state);
    bool stopped = false;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const SinglePlot& p = plots[i];
        const std::string& plotPath = state.Model.PlotFiles[std::size_t(p.Plot)];
        const std::string name = FileNameOf(plotPath);
        // The file's averages are read afresh from what the run writes; kept
        // aside meanwhile, they come back whenever the run brings none.
        std::optional<SlotAside> aside;
        // No slot is set aside when the slot list is shorter than the file index.
        if (p.FileIndex < int(state.Folder.AvgSlots.size()))
            aside.emplace(state.Folder.AvgSlots[std::size_t(p.FileIndex)]);
        // Built for every plot, but a swap happens only when curves are hidden; otherwise restore
        // returns true without touching any file.
        SingleSwap swap(plotPath, JoinPath(dir, std::string(SingleRunOriginal)));
        std::string error;
        if (AnyHidden(state.Model.Plots[std::size_t(p.Plot)])) {
            const auto bytes = ReadFileBytes(plotPath);
            if (!bytes ||
                !swap.swap(ReduceByLineNo(*bytes, state.Model.Plots[std::size_t(p.Plot)]), error)) {
                // After a failed swap, restore puts back an original that was already moved aside;
                // when nothing was moved, it does nothing.
                swap.restore(error);
                ui.message("Error: can not write the copy of " + plotPath +
                           " without hidden curves (" + (bytes ? error : "can not read it") +
                           "). The run is stopped; the plot file is unchanged.");
                stopped = true;
                break;
            }
        }
        if (!WriteAnswerFile(state, p.Plot, p.Composition)) {
            swap.restore(error);
            ui.message("Error: can not create file " +
                       JoinPath(state.Config.GBXDir, std::string(AnswerFileName)));
            stopped = true;
            break;
        }
        hooks.running(name, int(i) + 1, int(plots.size()));
        // The stamp is taken just before the run, so SingleOutcome can tell a freshly written .AVG
        // file from an old one.
        const AvgStamp before = StampOf(plotPath);
        const RunOutcome outcome = RunWatched(runner, command, hooks);
        // The plot file is restored and the answer file removed right after the run, before any
        // early exit, so neither is left behind.
        const bool restored = swap.restore(error);
        std::remove(PackagePath(state.Config.GBXDir, AnswerFileName).c_str());
        // When the put-back fails, the loop ends rather than handing the same original name to the
        // next plot's swap.
        if (!restored) {
            ui.message("Error: " + error + ". The original of " + plotPath + " is kept in " +
                       JoinPath(dir, std::string(SingleRunOriginal)) + ".");
            stopped = true;
            break;
        }
        if (!outcome.Started) {
            ui.message("Error: can not start " + command.Program + " (" + outcome.Error + ")");
            stopped = true;
            break;
        }
        // The averages are read only after the restore, while the SlotAside is still holding the
        // old ones.
        const bool read =
            ReadAvgFile(state.Folder, state.Model, state.Config, ui, p.Plot, p.FileIndex);
        // New averages rewrite the averages file, rebuild the order and tell the windows; a failed
        // read leaves all three untouched.
        if (read) {
            WriteAveragesDat(state.Folder, state.Model.WorkDir, ui);
            BuildAvgOrder(state.Folder);
            hooks.averagesChanged();
        }
        const std::string result = SingleOutcome(before, StampOf(plotPath), read);
        outcomes.push_back(result);
        state.Package.Log.push_back(std::to_string(i + 1) + ". " + name + ": " + result);
        hooks.logChanged();
        if (result != "OK")
            silent.push_back(name + " (" + FileNameOf(ChangeFileExt(plotPath, ".AVG")) +
                             (result == "no output" ? " was not written)" : " holds none)"));
        hooks.fileFinished(FileNameOf(plotPath), result == "OK");
    }
    // Reached after the loop ends normally and after every break.
    std::remove(scriptPath.c_str());
    // stopped marks a summary for a run that ended early.
    state.Package.Summary = RunSummary("Single run", int(plots.size()), outcomes, stopped);
    if (!silent.empty())
        ui.message("ZORIRIR.EXE wrote no averages for " + JoinTexts(silent, ", ") + ". " +
                   (state.Config.GBXPaused
                        ? "What its window said before the key was pressed tells why."
                        : "To see what it says, tick \"Paused run\" in Analysis › Database and "
                          "run again: its window then waits for a key."));
}

} // namespace

// Each check reports its own message and returns false. Nothing in the package folder is written
// until UpdateControlFile.
bool RunIntersections(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks) {
    const Settings& cfg = state.Config;
    if (cfg.GBXDir.empty()) {
        ui.message("Error: variable GBXDir is not specified in GBX_View.ini. Choose the package "
                   "folder in Analysis › Database: \"Add\" a database file of the package.");
        return false;
    }
    if (cfg.CurrentTDB < 0 || cfg.CurrentTDB >= int(cfg.Databases.size())) {
        ui.message("No database is in use, so ZORIRIR.EXE was not run. Choose one in Analysis › "
                   "Database (\"Select\", or a double click on it).");
        return false;
    }
    // "?" is the SLN value that marks a database without a solution file.
    if (cfg.Databases[std::size_t(cfg.CurrentTDB)].SLN == "?") {
        ui.message("The database in use, " + cfg.Databases[std::size_t(cfg.CurrentTDB)].TDB +
                   ", has no solution file, so ZORIRIR.EXE was not run. Choose one in Analysis › "
                   "Database (\"Solution\").");
        return false;
    }
    if (!state.Package.UseDosBox) {
        ui.message(NoDosBoxNotice(JoinPath(state.ConfigDir, std::string(SettingsFileName))));
        return false;
    }
    // Both folders are mounted by DOSBox, so both are checked.
    if (!CheckMountableFolder(cfg.GBXDir, ui) || !CheckMountableFolder(state.Model.WorkDir, ui))
        return false;
    if (!CheckNoLeftovers(state, ui)) return false;
    const bool batch = state.Package.BatchRun;
    // The batch checks run only for a batch run; a single run never reads BATCH.DAT.
    if (batch && (!CheckBatchFile(state, ui) || !CheckBatchOutputWritable(state, ui))) return false;
    // The control file is rewritten before either kind of run, and this also sets PtaxconField2,
    // which UpdateBatchFile reads.
    if (!UpdateControlFile(state, ui)) return false;
    state.Package.Summary.clear();
    if (batch)
        BatchRun(state, ui, runner, hooks);
    else
        SingleRun(state, ui, runner, hooks);
    // The table is refreshed and true is returned even when the run stopped early.
    hooks.refreshAveragesTable();
    return true;
}

} // namespace gbx
