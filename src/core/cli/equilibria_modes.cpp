#include "cli/equilibria_modes.h"

#include "app_state.h"
#include "chart/chart_builder.h"
#include "cli/cli_settings.h"
#include "commands/load_plot.h"
#include "equilibria/equilibria_commands.h"
#include "equilibria/equilibria_lists.h"
#include "equilibria/plot_file_writer.h"
#include "plotfiles/folder_files.h"
#include "scripted_ui.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

namespace gbx {

namespace {

constexpr int Done = 0, UsageError = 1, Refused = 2;

// The words of a mode: --config-dir and the mode's other options with one
// value each, and the remaining words in order.
struct ModeArgs {
    std::optional<std::string> ConfigDir;
    std::optional<std::string> Types;
    std::vector<std::string> Words;
    std::string Error;
};

ModeArgs SplitArgs(const std::vector<std::string>& args, bool typesAllowed) {
    ModeArgs a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        std::optional<std::string>* option = nullptr;
        if (w == "--config-dir") option = &a.ConfigDir;
        if (w == "--types" && typesAllowed) option = &a.Types;
        if (option) {
            if (i + 1 >= args.size() || option->has_value()) {
                a.Error = "option " + w + " needs one value";
                return a;
            }
            *option = args[++i];
        } else if (w.rfind("--", 0) == 0) {
            a.Error = "unknown option " + w;
            return a;
        } else {
            a.Words.push_back(w);
        }
    }
    return a;
}

// What every mode does first: its words counted, the settings folder read.
// The exit status when the mode cannot go on.
std::optional<int> Start(const std::string& mode, const ModeArgs& a, std::size_t words,
                         const std::string& usage, std::ostream& err, AppState& state, Ui& ui) {
    if (!a.Error.empty() || a.Words.size() != words) {
        err << "GBX_View " << mode << ": " << (a.Error.empty() ? usage : a.Error) << '\n';
        return UsageError;
    }
    if (!LoadCliSettings(state, a.ConfigDir.value_or(""), ui, err)) return UsageError;
    return std::nullopt;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string rest = text, part;
    while (!rest.empty()) {
        SplitField(rest, ',', part);
        parts.push_back(part);
    }
    return parts;
}

std::string Utf8(const std::string& bytes) {
    return Cp1252ToUtf8(bytes);
}

void PrintJson(std::ostream& out, const nlohmann::json& j) {
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace

int RunSaveWithout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ModeArgs a = SplitArgs(args, false);
    AppState state;
    ScriptedUi ui = CliUi(err);
    if (const auto status = Start("--save-without", a, 3, "give N[,N...] OUT FILE", err, state, ui))
        return *status;

    std::vector<int> numbers;
    for (const std::string& word : SplitAtCommas(a.Words[0])) {
        const auto n = ParseInt(word);
        if (!n || *n < 1 || *n > INT32_MAX) {
            ui.message("Error: incorrect equilibrium number: " + word);
            return Refused;
        }
        numbers.push_back(int(*n));
    }
    const std::string dest = AbsolutePath(a.Words[1]);
    const std::string source = AbsolutePath(a.Words[2]);
    NameFileInMessages(ui, err, &a.Words[2]);
    if (!OpenPlotFile(state, ui, source)) return Refused;
    BuildChart(state, true);

    const auto& items = state.EquilibriaView.Items;
    nlohmann::json removed = nlohmann::json::array();
    for (const int n : numbers) {
        if (std::size_t(n) > items.size()) {
            ui.message("Error: plot-file " + source + " has no equilibrium " + std::to_string(n) +
                       " (it has " + std::to_string(items.size()) + ")");
            return Refused;
        }
        SetEquilibriumChecked(state, n - 1, false);
        removed.push_back({{"Number", n}, {"Equilibrium", Utf8(items[std::size_t(n - 1)])}});
    }
    const PlotCopyResult r = CopyPlotFileFiltered(state.Model, source, dest);
    if (!r.Ok()) {
        ui.message(r.Error);
        return Refused;
    }
    PrintJson(out, {{"File", source},
                    {"Out", dest},
                    {"Hidden", removed},
                    {"CurvesWritten", r.CurvesWritten},
                    {"CurvesLeftOut", r.CurvesLeftOut}});
    return Done;
}

int RunListEquilibria(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ModeArgs a = SplitArgs(args, true);
    AppState state;
    ScriptedUi ui = CliUi(err);
    if (const auto status = Start("--list-equilibria", a, 1, "give one FOLDER", err, state, ui))
        return *status;

    std::vector<std::string> types;
    std::vector<bool> checked;
    if (a.Types) {
        for (const std::string& t : SplitAtCommas(*a.Types)) {
            if (t.empty() || t.size() > MaxExtensionLength) {
                ui.message("Error: incorrect plot-file type: " + t);
                return Refused;
            }
            types.push_back(t);
        }
        checked.assign(types.size(), true);
    } else {
        UseDefaultPlotTypes(state.Config);
        types = state.Config.Extensions;
        checked = state.Config.ExtensionChecked;
    }
    const std::string folder = AbsolutePath(a.Words[0]);
    if (!IsDirectory(folder)) {
        ui.message("Error: folder " + folder + " does not exist");
        return Refused;
    }
    state.Model.WorkDir = folder;
    state.Folder.PlotFileList = ListPlotFiles(folder, types, checked);
    const auto path = WriteAllEquilibriaList(state, ui);
    if (!path) return Refused;
    nlohmann::json lines = nlohmann::json::array();
    if (const auto bytes = ReadFileBytes(*path))
        for (const std::string_view line : SplitLines(*bytes))
            lines.push_back(Utf8(std::string(line)));
    PrintJson(
        out,
        {{"File", *path}, {"PlotFiles", state.Folder.PlotFileList.size()}, {"Equilibria", lines}});
    return Done;
}

} // namespace gbx
