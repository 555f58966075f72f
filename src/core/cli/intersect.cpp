// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/intersect.h"

#include "cli/averages.h"
#include "cli/cli_settings.h"
#include "cli/command_line.h"
#include "cli/load_files.h"
#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/load_plot.h"
#include "runner/dosbox.h"
#include "runner/intersection_run.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <cstdlib>
#include <ostream>

#include <nlohmann/json.hpp>

namespace gbx {

namespace {

// The run's account on the error stream: the run log line by line as it
// grows (a line per file); and whether any file got averages.
class RunLog : public RunHooks {
  public:
    // RunLog keeps references to state and streams, so it must not outlive them; it is made just
    // before RunIntersections and is used only during that call.
    RunLog(const AppState& state, const ModeStreams& streams) : state_(state), streams_(streams) {}
    void logChanged() override {
        const auto& memo = state_.Package.Log;
        if (memo.size() < printed_) printed_ = 0; // the log was started afresh
        for (; printed_ < memo.size(); ++printed_)
            streams_.Err << Cp1252ToUtf8(memo[printed_]) << '\n';
    }
    // The flags are ORed over the files, so a single file with averages is enough.
    void fileFinished(const std::string& /*file*/, bool averages) override {
        anyAverages_ = anyAverages_ || averages;
    }
    bool anyAverages() const { return anyAverages_; }

  private:
    const AppState& state_;
    const ModeStreams& streams_;
    std::size_t printed_ = 0;
    bool anyAverages_ = false;
};

} // namespace

int RunIntersectMode(const ModeArgs& args, const ModeStreams& streams, ProcessRunner& runner,
                     bool batch) {
    AppState state;
    ScriptedUi ui = streams.ui();
    // The --hide values of every occurrence, merged. Without --hide the list is empty and nothing
    // is hidden.
    const std::vector<int> hidden =
        EquilibriumNumbers(args.list("--hide").value_or(std::vector<std::string>()));
    // In a batch the first plot file is loaded only when --hide is given, so that the numbers
    // count its equilibria.
    if (batch) {
        OpenCliFolder(state, ui, args);
        // The equilibria to withhold are numbered as in the first file.
        if (!hidden.empty() && !state.Folder.PlotFileList.empty() &&
            !OpenPlotFile(state, ui,
                          JoinPath(state.Model.WorkDir, state.Folder.PlotFileList.front())))
            return streams.refuse("no run: the folder's first plot file was refused");
        state.Package.BatchRun = true;
    } else {
        LoadCliSettings(state, args, ui);
        UseDefaultPlotTypes(state.Config);
        // In a single run any refused file stops the run before DOSBox is looked for, e.g. "no
        // run: 1 of 3 plot files refused".
        if (const int refused = LoadFilesForCli(state, args.Operands[0], streams))
            return streams.refuse("no run: " + RefusedFilesText(refused, args.Operands[0].size()));
    }
    // An unset PATH is searched as an empty string.
    const char* pathVariable = std::getenv("PATH");
    const auto dosbox = FindDosBox(state.Config.DOSBox, pathVariable ? pathVariable : "");
    // When no DOSBox is found, UseDosBox is false and the program name is empty.
    state.Package.UseDosBox = dosbox.has_value();
    state.Package.DosBoxProgram = dosbox.value_or(std::string());
    state.Package.NoPause = true;
    state.Package.HasDisplay = HasDisplay();

    BuildChart(state, true);
    for (int n : hidden) {
        // With 3 series curves, --hide 4 is refused. The hiding happens before the database checks
        // below.
        if (n > int(state.Model.SeriesCurves.size()))
            return streams.refuse("there is no equilibrium " + std::to_string(n) + " to hide");
        SetEquilibriumVisible(state, n - 1, false);
    }
    const Settings& s = state.Config;
    // CurrentTDB must index Databases; a negative index or one past the end refuses the run.
    if (s.CurrentTDB < 0 || s.CurrentTDB >= int(s.Databases.size()))
        return streams.refuse("no database is in use (TDB and CurrentTDB in GBX_View.ini)");
    if (s.Databases[std::size_t(s.CurrentTDB)].SLN == "?")
        return streams.refuse("the database in use has no solution file (SLN in GBX_View.ini)");
    RunLog log(state, streams);
    const bool ran = RunIntersections(state, ui, runner, log);
    // The averages are printed before the status is chosen, so they are printed even when the run
    // was refused.
    streams.json(FolderAveragesToJson(state));
    if (!ran) return ExitRefused;
    // The run went through but no file reported averages, which also ends with 2.
    if (!log.anyAverages()) return streams.refuse("no plot file got averages from the package");
    return ExitDone;
}

} // namespace gbx
