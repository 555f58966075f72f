#include "cli/intersect.h"

#include "app_state.h"
#include "chart/chart_builder.h"
#include "cli/averages.h"
#include "cli/cli_settings.h"
#include "commands/load_plot.h"
#include "equilibria/equilibria_commands.h"
#include "plotfiles/folder_files.h"
#include "runner/dosbox.h"
#include "runner/intersection_run.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <cstdlib>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

namespace gbx {

namespace {

constexpr const char* SingleUsage =
    "usage: GBX_View --intersect [--config-dir DIR] [--hide N[,N...]] FILE...\n";
constexpr const char* BatchUsage = "usage: GBX_View --intersect-batch [--config-dir DIR] [--types "
                                   "EXT[,EXT...]] [--hide N[,N...]] FOLDER\n";

// The log lines as the run writes them, to standard error.
class LogToStream : public RunHooks {
  public:
    LogToStream(const AppState& state, std::ostream& err) : state_(state), err_(err) {}
    void logChanged() override {
        const auto& memo = state_.Package.Log;
        if (memo.size() < printed_) printed_ = 0; // the log was started afresh
        for (; printed_ < memo.size(); ++printed_)
            err_ << Cp1252ToUtf8(memo[printed_]) << '\n';
    }

  private:
    const AppState& state_;
    std::ostream& err_;
    std::size_t printed_ = 0;
};

} // namespace

int RunIntersect(const std::vector<std::string>& args, bool batch, ProcessRunner& runner,
                 std::ostream& out, std::ostream& err) {
    const char* usage = batch ? BatchUsage : SingleUsage;
    std::string configDir;
    std::optional<std::vector<std::string>> types, hide;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--config-dir" || a == "--hide" || (batch && a == "--types");
        if (takesValue && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (a == "--config-dir") {
                configDir = value;
            } else if (!((a == "--types" ? types : hide) = ParseCommaList(value))) {
                err << "Error: " << a << " takes values separated by commas\n" << usage;
                return 1;
            }
        } else if (a.rfind("--", 0) == 0) {
            err << usage;
            return 1;
        } else {
            inputs.push_back(a);
        }
    }
    if (inputs.empty() || (batch && inputs.size() > 1)) {
        err << usage;
        return 1;
    }
    std::vector<int> hidden;
    for (const std::string& h : hide.value_or(std::vector<std::string>())) {
        const auto n = ParseInt(h);
        if (!n || *n < 1) {
            err << "Error: --hide takes equilibrium numbers from 1\n" << usage;
            return 1;
        }
        hidden.push_back(*n);
    }

    AppState state;
    ScriptedUi ui = CliUi(err);
    if (!LoadCliSettings(state, configDir, ui, err)) return 1;
    const char* pathVariable = std::getenv("PATH");
    const auto dosbox = FindDosBox(state.Config.DOSBox, pathVariable ? pathVariable : "");
    state.Package.UseDosBox = dosbox.has_value();
    state.Package.DosBoxProgram = dosbox.value_or(std::string());
    state.Package.NoPause = true;
    state.Package.HasDisplay = HasDisplay();

    if (batch) {
        if (const int status = OpenCliWorkFolder(state, ui, inputs[0], types, err)) return status;
        // The equilibria to withhold are numbered as in the first file.
        if (!hidden.empty() && !state.Folder.PlotFileList.empty() &&
            !OpenPlotFile(state, ui,
                          JoinPath(state.Model.WorkDir, state.Folder.PlotFileList.front())))
            return 2;
        state.Package.BatchRun = true;
    } else {
        UseDefaultPlotTypes(state.Config);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const std::string path = AbsolutePath(inputs[i]);
            if (!(i == 0 ? OpenPlotFile(state, ui, path) : CombinePlotFile(state, ui, path)))
                return 2;
        }
    }
    BuildChart(state, true);
    for (int n : hidden) {
        if (n > int(state.Model.SeriesCurves.size())) {
            err << "Error: there is no equilibrium " << n << " to hide\n";
            return 2;
        }
        SetEquilibriumVisible(state, n - 1, false);
    }
    const Settings& s = state.Config;
    if (s.CurrentTDB < 0 || s.CurrentTDB >= int(s.Databases.size())) {
        err << "Error: no database is in use (TDB and CurrentTDB in GBX_View.ini)\n";
        return 2;
    }
    if (s.Databases[std::size_t(s.CurrentTDB)].SLN == "?") {
        err << "Error: the database in use has no solution file (SLN in GBX_View.ini)\n";
        return 2;
    }
    LogToStream hooks(state, err);
    const bool ran = RunIntersections(state, ui, runner, hooks);
    out << FolderAveragesToJson(state).dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    return ran ? 0 : 2;
}

} // namespace gbx
