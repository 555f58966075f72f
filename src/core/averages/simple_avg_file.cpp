#include "averages/simple_avg_file.h"

#include "averages/folder_data.h"
#include "averages/side_file_write.h"
#include "util/files.h"
#include "util/name_index.h"
#include "util/numbers.h"
#include "util/text.h"

#include <limits>

namespace gbx {

namespace {

double NumberOrZero(const std::string& field) {
    return ParseDouble(field).value_or(0.0);
}

int CountOrZero(const std::string& field) {
    const auto v = ParseInt(field);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return 0;
    return int(*v);
}

} // namespace

void ApplySimpleAvg(std::string_view bytes, FolderData& f) {
    f.SimpleAverages.resize(f.PlotFileList.size());
    const NameIndex names(f.PlotFileList);
    for (std::string_view raw : SplitLines(bytes)) {
        std::string line = Trim(raw), field;
        if (line.empty()) continue;
        SplitField(line, '\t', field);
        const int i = names.Find(field);
        if (i < 0) continue;
        tSimpleAverage& a = f.SimpleAverages[std::size_t(i)];
        SplitField(line, '\t', field);
        a.Xm = NumberOrZero(field);
        SplitField(line, '\t', field);
        a.Ym = NumberOrZero(field);
        SplitField(line, '\t', field);
        a.nR = CountOrZero(field);
        SplitField(line, '\t', field);
        if (!line.empty()) {
            // Six fields: the fourth was an extra one.
            a.nR = CountOrZero(field);
            SplitField(line, '\t', field);
        }
        a.Scatter = NumberOrZero(field);
    }
}

bool ReadSimpleAvg(FolderData& folderData, const std::string& workDir, const FolderIndex* folder) {
    const auto path =
        folder ? folder->Resolve(SimpleAvgFileName) : ResolveInFolder(workDir, SimpleAvgFileName);
    const auto bytes = path ? ReadFileBytes(*path) : std::nullopt;
    if (!bytes) return false;
    ApplySimpleAvg(*bytes, folderData);
    return true;
}

std::string FormatSimpleAvg(const FolderData& f) {
    std::string bytes;
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        const tSimpleAverage a =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        bytes += f.PlotFileList[i] + '\t' + FormatNumber(a.Xm, "0.0#") + '\t' +
                 FormatNumber(a.Ym, "0.0#") + '\t' + std::to_string(a.nR) + '\t' +
                 FormatNumber(a.Scatter, "0.0#") + std::string(CrLf);
    }
    return bytes;
}

bool WriteSimpleAvg(const FolderData& folderData, const std::string& workDir, Ui& ui) {
    return ReplaceSideFile(workDir, SimpleAvgFileName, FormatSimpleAvg(folderData), ui);
}

} // namespace gbx
