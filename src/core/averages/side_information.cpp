#include "averages/side_information.h"

#include "averages/averages_data.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

namespace gbx {

int FindInPlotFileList(const std::vector<std::string>& list, const std::string& fileName) {
    const std::string name = FileNameOf(fileName);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualsNoCase(list[i], name)) return int(i);
    return -1;
}

std::optional<std::string> ReferenceOf(const std::vector<std::string>& refLines,
                                       const std::string& fileName) {
    // The reference file is text in the files' code page; the name is the
    // system's (UTF-8).
    std::string key = Utf8ToCp1252(FileNameOf(fileName));
    key = key.substr(0, key.find('.')) + ":";
    for (const std::string& line : refLines) {
        if (line.find(key) == std::string::npos) continue;
        const std::size_t colon = line.find(':');
        return colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
    }
    return std::nullopt;
}

std::string ReferenceText(const std::vector<std::string>& refLines, const std::string& fileName) {
    const auto ref = ReferenceOf(refLines, fileName);
    return ref ? std::string(CrLf) + *ref + std::string(CrLf) : std::string(CrLf);
}

std::string AveragesInfoText(const Intrsx& record) {
    std::string text;
    auto number = [](double v) { return FormatNumber(v, "0.00##"); };
    for (int k = 0; k < AvgKindCount; ++k)
        for (const tAverage& a : record.ByKind[std::size_t(k)])
            text += std::string(CrLf) + AvgKindNames[std::size_t(k)] + ": X=" + number(a.DispX) +
                    " msd=" + number(a.DispDX) + "; Y=" + number(a.DispY) +
                    " msd=" + number(a.DispDY) + ";";
    return text;
}

} // namespace gbx
