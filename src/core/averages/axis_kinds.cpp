#include "averages/axis_kinds.h"

#include "ui.h"
#include "util/files.h"
#include "util/text.h"

namespace gbx {

namespace {
// Enough for any pair of axis titles; a plot file may be many megabytes.
constexpr std::size_t TitleBytes = 64 * 1024;
} // namespace

char AxisKindOfTitle(std::string_view title) {
    if (Contains(title, "Log")) return 'A';
    if (Contains(title, "(bar")) return 'P';
    return 'T';
}

std::string ReadAxisKinds(const std::string& plotPath, Ui& ui) {
    std::string axes = "TT";
    const auto bytes = ReadFilePrefix(plotPath, TitleBytes);
    if (!bytes) {
        ui.message("Error: can not open file " + plotPath);
        return axes;
    }
    const std::vector<std::string_view> lines = SplitLines(*bytes);
    for (std::size_t a = 0; a < 2 && a < lines.size(); ++a)
        axes[a] = AxisKindOfTitle(TrimView(lines[a]));
    return axes;
}

} // namespace gbx
