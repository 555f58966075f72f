// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// ParseInt's result is range-checked before the cast, so a count outside int, such as 3000000000,
// reads as 0 like an unreadable one instead of wrapping.
int CountOrZero(const std::string& field) {
    const auto v = ParseInt(field);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return 0;
    return int(*v);
}

// The fields of a line cut at every tab, each trimmed: two tabs in a row
// hold an empty field (it counts as 0), not one separator.
std::vector<std::string> TabFields(std::string_view line) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // For the last field tab is npos, so tab - start wraps to a huge length that substr cuts
        // at the line's end; "a\t\tb" thus gives "a", "" and "b".
        fields.push_back(Trim(line.substr(start, tab - start)));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

} // namespace

void ApplySimpleAvg(std::string_view bytes, FolderData& f) {
    // Values already held for files that no line names are kept, and the vector is fitted to the
    // plot-file list so every index Find returns is in range.
    f.SimpleAverages.resize(f.PlotFileList.size());
    const NameIndex names(f.PlotFileList);
    for (std::string_view raw : SplitLines(bytes)) {
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        std::vector<std::string> fields = TabFields(line);
        const int i = names.Find(fields[0]);
        if (i < 0) continue;
        // Six fields: the fourth was an extra one.
        if (fields.size() > 5) fields.erase(fields.begin() + 3);
        // Missing fields become empty strings that read as 0, and extra ones are dropped; for the
        // six fields a, 1, 2, x, 3, 4 the erase leaves nR 3 and Scatter 4.
        fields.resize(5);
        tSimpleAverage& a = f.SimpleAverages[std::size_t(i)];
        a.Xm = NumberOrZero(fields[1]);
        a.Ym = NumberOrZero(fields[2]);
        a.nR = CountOrZero(fields[3]);
        a.Scatter = NumberOrZero(fields[4]);
    }
}

bool ReadSimpleAvg(FolderData& folderData, const std::string& workDir, const FolderIndex* folder) {
    const auto path =
        folder ? folder->Resolve(SimpleAvgFileName) : ResolveInFolder(workDir, SimpleAvgFileName);
    // A path that cannot be resolved or read gives false, and SimpleAverages keeps its old
    // contents.
    const auto bytes = path ? ReadFileBytes(*path, SideFileLimit) : std::nullopt;
    if (!bytes) return false;
    ApplySimpleAvg(*bytes, folderData);
    return true;
}

std::string FormatSimpleAvg(const FolderData& f) {
    std::string bytes;
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i) {
        // Entries past the end of SimpleAverages are written as default averages, and every line
        // has five fields, so ApplySimpleAvg reads it back without the six-field shift.
        const tSimpleAverage a =
            i < f.SimpleAverages.size() ? f.SimpleAverages[i] : tSimpleAverage();
        bytes += f.PlotFileList[i] + '\t' + FormatNumber(a.Xm, "0.0#") + '\t' +
                 FormatNumber(a.Ym, "0.0#") + '\t' + std::to_string(a.nR) + '\t' +
                 FormatNumber(a.Scatter, "0.0#") + std::string(CrLf);
    }
    return bytes;
}

bool WriteSimpleAvg(const FolderData& folderData, const std::string& workDir, Ui& ui) {
    if (!SideFilesWritable(folderData, workDir)) return false;
    return ReplaceSideFile(workDir, SimpleAvgFileName, FormatSimpleAvg(folderData), ui);
}

} // namespace gbx
