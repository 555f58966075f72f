#include "averages/axis_kinds.h"

#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

namespace gbx {

namespace {
// The titles are short: a first read of a few kilobytes nearly always holds
// both; a longer one is read up to a limit (a plot file may be megabytes).
constexpr std::size_t FirstRead = 4 * 1024;
constexpr std::size_t TitleBytes = 64 * 1024;
} // namespace

char AxisKindOfTitle(std::string_view title) {
    if (Contains(title, "Log")) return 'A';
    if (Contains(title, "(bar")) return 'P';
    return 'T';
}

std::string ReadAxisKinds(const std::string& plotPath, Ui& ui) {
    std::string axes = "TT";
    auto bytes = ReadFilePrefix(plotPath, FirstRead);
    if (!bytes) {
        ui.message("Error: can not open file " + plotPath);
        return axes;
    }
    std::vector<std::string_view> lines = SplitLines(*bytes);
    if (lines.size() < 3 && bytes->size() == FirstRead) {
        // The second title may go on beyond the first read.
        bytes = ReadFilePrefix(plotPath, TitleBytes);
        lines = bytes ? SplitLines(*bytes) : std::vector<std::string_view>();
    }
    for (std::size_t a = 0; a < 2 && a < lines.size(); ++a)
        axes[a] = AxisKindOfTitle(TrimView(lines[a]));
    return axes;
}

} // namespace gbx
