#include "tvl_cli.h"

#include "app_state.h"
#include "cli/chart_cli.h"
#include "cli/cli_settings.h"
#include "export/overlay_file.h"
#include "headless_app.h"
#include "overlay_file_format.h"
#include "util/files.h"
#include "util/text.h"

#include <nlohmann/json.hpp>

#include <map>
#include <ostream>

namespace gbx {

namespace {

constexpr const char* Usage =
    "usage: GBX_View --tvl OUT.tvl [--config-dir DIR] [--all-averages] FILE...";

// Objects of the written file by kind: after the six lines of the head, every
// object starts with an empty line followed by its kind line "Kind=flags;name".
std::map<std::string, int> ObjectCounts(const std::string& text) {
    constexpr std::size_t HeadLines = 6;
    std::map<std::string, int> counts;
    const auto lines = SplitLines(text);
    for (std::size_t i = HeadLines; i + 1 < lines.size(); ++i)
        if (lines[i].empty()) ++counts[std::string(lines[i + 1].substr(0, lines[i + 1].find('=')))];
    return counts;
}

} // namespace

int RunTvl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << Usage << '\n';
        return 1;
    }
    const std::string target = args[0];
    // Only a .tvl name: a plot file given first by mistake is never overwritten.
    if (UpperCase(ExtensionOf(FileNameOf(target))) != "TVL") {
        err << "Error: the output must end in .tvl\n" << Usage << '\n';
        return 1;
    }
    ChartCliOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string error;
        if (!TakeChartArgument(args, i, options, error)) {
            err << error << '\n' << Usage << '\n';
            return 1;
        }
    }
    if (options.Files.empty()) {
        err << Usage << '\n';
        return 1;
    }

    const auto app = HeadlessGuiApplication(); // the legend font needs one
    AppState state;
    ScriptedUi ui = CliUi(err);
    const int status = LoadChartFiles(state, ui, options, err);
    if (status == 1) return 1;

    const std::string path = AbsolutePath(target);
    const OverlayFileFormat format = OverlayFormatFor();
    if (!WriteOverlayFile(state, ui, path, format)) return 1;
    const auto written = ReadFileBytes(path);
    out << nlohmann::json{{"File", path},
                          {"DecimalSeparator",
                           Cp1252ToUtf8(std::string(1, format.DecimalSeparator))},
                          {"Objects", ObjectCounts(written ? *written : std::string())}}
               .dump()
        << '\n';
    return status;
}

} // namespace gbx
