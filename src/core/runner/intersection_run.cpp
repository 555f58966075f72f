#include "runner/intersection_run.h"

#include "app_state.h"
#include "averages/averages_dat.h"
#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "config/settings_file.h"
#include "model/side_information.h"
#include "runner/batch_run.h"
#include "runner/dosbox.h"
#include "runner/package_files.h"
#include "runner/plot_swaps.h"
#include "runner/process_runner.h"
#include "ui.h"
#include "util/files.h"

#include <cstdio>

namespace gbx {

namespace {

// A loaded plot that takes part in a single run.
struct SinglePlot {
    int Plot = 0;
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
    ~SingleSwap() {
        std::string error;
        if (active_) PutBack(original_, plot_, error);
    }

    bool swap(std::string_view reduced, std::string& error) {
        if (!KeepOriginalAs(plot_, original_, error)) return false;
        active_ = true;
        return ReplaceWith(plot_, reduced, error);
    }
    bool restore(std::string& error) {
        if (!active_) return true;
        active_ = false;
        return PutBack(original_, plot_, error);
    }

  private:
    std::string plot_, original_;
    bool active_ = false;
};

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

void SingleRun(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks) {
    const std::string scriptPath = PackagePath(state.Config.GBXDir, RunScriptName);
    if (!WriteRunScript(state, false)) {
        ui.message("Error: can not create file " +
                   JoinPath(state.Config.GBXDir, std::string(RunScriptName)));
        return;
    }
    // Which loaded plots take part: files of the working folder's list with a
    // usable composition, under names the DOS program can open.
    std::vector<SinglePlot> plots;
    std::vector<std::string> refused;
    const std::string& dir = state.Model.WorkDir;
    for (int s = 0; s < int(state.Model.Plots.size()); ++s) {
        const std::string& path = state.Model.PlotFiles[std::size_t(s)];
        if (FolderOf(path) != dir) continue;
        const int f = FindInPlotFileList(state.Folder.PlotFileList, FileNameOf(path));
        if (f < 0) continue;
        const std::string comp = CompositionNameOf(state, f);
        if (!IsUsableComposition(comp)) continue;
        bool ok = true;
        for (const std::string& n : {FileNameOf(path), comp})
            if (!IsDosFileName(n)) refused.push_back(n), ok = false;
        if (ok) plots.push_back({s, f, comp});
    }
    ReportDosNames(ui, refused);

    const ChildCommand command = PackageCommandLine(state);
    for (const SinglePlot& p : plots) {
        const std::string& plotPath = state.Model.PlotFiles[std::size_t(p.Plot)];
        if (p.FileIndex < int(state.Folder.AvgSlots.size()))
            state.Folder.AvgSlots[std::size_t(p.FileIndex)].reset();
        SingleSwap swap(plotPath, JoinPath(dir, std::string(SingleRunOriginal)));
        std::string error;
        if (AnyHidden(state.Model.Plots[std::size_t(p.Plot)])) {
            const auto bytes = ReadFileBytes(plotPath);
            if (!bytes ||
                !swap.swap(ReduceByLineNo(*bytes, state.Model.Plots[std::size_t(p.Plot)]), error)) {
                swap.restore(error);
                ui.message("Error: can not write the copy of " + plotPath +
                           " without hidden curves (" + (bytes ? error : "can not read it") +
                           "). The run is stopped; the plot file is unchanged.");
                break;
            }
        }
        if (!WriteAnswerFile(state, p.Plot, p.Composition)) {
            swap.restore(error);
            ui.message("Error: can not create file " +
                       JoinPath(state.Config.GBXDir, std::string(AnswerFileName)));
            break;
        }
        const RunOutcome outcome = runner.run(command);
        const bool restored = swap.restore(error);
        std::remove(PackagePath(state.Config.GBXDir, AnswerFileName).c_str());
        if (!restored) {
            ui.message("Error: " + error + ". The original of " + plotPath + " is kept in " +
                       JoinPath(dir, std::string(SingleRunOriginal)) + ".");
            break;
        }
        if (!outcome.Started) {
            ui.message("Error: can not start " + command.Program + " (" + outcome.Error + ")");
            break;
        }
        const bool read = ReadAvgFile(state, ui, p.Plot, p.FileIndex);
        if (read) {
            WriteAveragesDat(state, ui);
            BuildAvgOrder(state.Folder);
            hooks.averagesChanged();
        }
        hooks.fileFinished(FileNameOf(plotPath), read);
    }
    std::remove(scriptPath.c_str());
}

} // namespace

bool RunIntersections(AppState& state, Ui& ui, ProcessRunner& runner, RunHooks& hooks) {
    const Settings& cfg = state.Config;
    if (cfg.GBXDir.empty()) {
        ui.message("Error: variable GBXDir is not specified in GBX_View.ini");
        return false;
    }
    if (cfg.CurrentTDB < 0 || cfg.CurrentTDB >= int(cfg.Databases.size())) return false;
    if (cfg.Databases[std::size_t(cfg.CurrentTDB)].SLN == "?") return false;
    if (!state.Package.UseDosBox) {
        ui.message(NoDosBoxNotice(JoinPath(state.ConfigDir, std::string(SettingsFileName))));
        return false;
    }
    if (!CheckMountableFolder(cfg.GBXDir, ui) || !CheckMountableFolder(state.Model.WorkDir, ui))
        return false;
    if (!CheckNoLeftovers(state, ui)) return false;
    const bool batch = state.Package.BatchRun;
    if (batch && !CheckBatchFile(state, ui)) return false;
    if (!UpdateControlFile(state, ui)) return false;
    if (batch)
        BatchRun(state, ui, runner, hooks);
    else
        SingleRun(state, ui, runner, hooks);
    hooks.refreshAveragesTable();
    return true;
}

} // namespace gbx
