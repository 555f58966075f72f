// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/side_information.h"

#include "averages/averages_data.h"
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <algorithm>

namespace gbx {

int FindInPlotFileList(const std::vector<std::string>& list, const std::string& fileName) {
    const std::string name = FileNameOf(fileName);
    // The list is sorted without regard to case (as the folder is listed): the
    // first equal name is where a binary search lands. A list in another order
    // is still searched through.
    const auto at = std::lower_bound(
        list.begin(), list.end(), name,
        [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
    if (at != list.end() && EqualsNoCase(*at, name)) return int(at - list.begin());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualsNoCase(list[i], name)) return int(i);
    return -1;
}

namespace {

// The reference file is text in the files' code page; the name is the
// system's (UTF-8).
std::string ReferenceKey(const std::string& fileName) {
    const std::string key = Utf8ToCp1252(FileNameOf(fileName));
    return key.substr(0, key.find('.')) + ":";
}

std::string ReferenceOfLine(const std::string& line) {
    const std::size_t colon = line.find(':');
    return colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
}

} // namespace

std::optional<std::string> ReferenceOf(const std::vector<std::string>& refLines,
                                       const std::string& fileName) {
    const std::string key = ReferenceKey(fileName);
    for (const std::string& line : refLines)
        if (line.find(key) != std::string::npos) return ReferenceOfLine(line);
    return std::nullopt;
}

ReferenceIndex::ReferenceIndex(const std::vector<std::string>& refLines)
    : data_(refLines.data()), count_(refLines.size()) {
    // A reference file names each file once, before its only ":": a few tails
    // per line. One made of colons would cost far more; it is searched
    // through instead.
    std::size_t budget = (refLines.size() + 16) * 4 * MaxIndexedKey;
    for (std::size_t i = 0; i < refLines.size() && indexed_; ++i) {
        const std::string& line = refLines[i];
        for (std::size_t colon = line.find(':'); colon != std::string::npos && indexed_;
             colon = line.find(':', colon + 1)) {
            // A name without blanks ends at this colon within the word before it.
            std::size_t word = colon;
            while (word > 0 && colon - word < MaxIndexedKey && !IsBlank(line[word - 1]))
                --word;
            for (std::size_t k = word; k <= colon && indexed_; ++k) {
                first_.emplace(line.substr(k, colon + 1 - k), i);
                indexed_ = budget-- > 0;
            }
        }
    }
    if (!indexed_) first_.clear();
}

std::optional<std::string> ReferenceIndex::Find(const std::vector<std::string>& refLines,
                                                const std::string& fileName) const {
    const std::string key = ReferenceKey(fileName);
    const bool indexed = indexed_ && refLines.data() == data_ && refLines.size() == count_ &&
                         key.size() <= MaxIndexedKey;
    if (!indexed || std::any_of(key.begin(), key.end(), IsBlank))
        return ReferenceOf(refLines, fileName);
    const auto it = first_.find(key);
    if (it == first_.end()) return std::nullopt;
    return ReferenceOfLine(refLines[it->second]);
}

std::string ReferenceText(const std::vector<std::string>& refLines, const std::string& fileName) {
    return ReferenceText(ReferenceIndex(), refLines, fileName);
}

std::string ReferenceText(const ReferenceIndex& index, const std::vector<std::string>& refLines,
                          const std::string& fileName) {
    const auto ref = index.Find(refLines, fileName);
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
