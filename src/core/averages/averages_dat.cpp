// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/averages_dat.h"

#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "averages/convert_average.h"
#include "averages/folder_data.h"
#include "averages/side_file_write.h"
#include "config/settings.h"
#include "util/files.h"
#include "util/name_index.h"
#include "util/numbers.h"
#include "util/text.h"

#include <limits>

namespace gbx {

namespace {

// A field that does not parse as a number counts as 0, so a damaged line still gives a record
// instead of being dropped.
double NumberOrZero(const std::string& field) {
    return ParseDouble(field).value_or(0.0);
}

// "Used X DX Y DY", split at blanks; the last field is the rest of the line.
tAverage ParseRecordLine(const std::string& value) {
    // Each SplitField call takes the next blank-separated field off rest; after four fields
    // whatever remains, trimmed, is read as DY. For example "12 1.5 0.02 3.4 0.1" gives Used 12, X
    // 1.5, DX 0.02, Y 3.4, DY 0.1.
    std::string rest = value, field;
    tAverage a;
    SplitField(rest, ' ', field);
    // Used is stored only when it fits std::uint16_t, so "70000", "-1" or unreadable text leave it
    // 0 instead of wrapping in the cast.
    const auto used = ParseInt(field);
    if (used && *used >= 0 && *used <= std::numeric_limits<std::uint16_t>::max())
        a.Used = std::uint16_t(*used);
    SplitField(rest, ' ', field);
    a.X = NumberOrZero(field);
    SplitField(rest, ' ', field);
    a.DX = NumberOrZero(field);
    SplitField(rest, ' ', field);
    a.Y = NumberOrZero(field);
    a.DY = NumberOrZero(Trim(rest));
    return a;
}

} // namespace

void ApplyAveragesDat(std::string_view bytes, FolderData& f, const Settings& s) {
    // The name index is built once for all "File" lookups; current is the slot of the record being
    // read, -1 before the first record or inside a record of an unlisted file.
    const NameIndex names(f.PlotFileList);
    int current = -1;
    // Closes the open record: computes its display fields from the settings, frees it when no
    // average line filled it, and sets current to -1 so that a second call does nothing.
    auto finish = [&] {
        if (current < 0) return;
        auto& slot = f.AvgSlots[std::size_t(current)];
        ConvertRecord(*slot, s);
        if (slot->Empty()) slot.reset();
        current = -1;
    };
    // Key and value are trimmed, and lines without "=" (the empty line before each record among
    // them) are skipped.
    for (std::string_view line : SplitLines(bytes)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = TrimView(line.substr(0, eq));
        const std::string_view value = TrimView(line.substr(eq + 1));
        if (key == "File") {
            // The previous record is closed before current moves, so each record is converted
            // exactly once.
            finish();
            current = names.Find(value);
            // OpenAvgSlot empties the averages of a slot that already holds a record, so a second
            // record of the same file replaces the first instead of adding to it.
            if (current >= 0) OpenAvgSlot(f, current);
        } else if (current < 0) {
            continue;
        } else if (key == "Axes") {
            // The first two characters as written, so the file is written back
            // as it was; a kind other than "P" and "A" is shown as it is. A
            // value shorter than two characters keeps "T" for the missing
            // kinds, and so does a blank or control character, which reading
            // the value back would trim away.
            std::string axes = "TT";
            // Each of the first two characters that is not blank replaces a "T": "PA" stays "PA",
            // "P" gives "PT" and " A" gives "TA".
            for (std::size_t a = 0; a < 2 && a < value.size(); ++a)
                if (!IsBlank(value[a])) axes[a] = value[a];
            f.AvgSlots[std::size_t(current)]->Axes = axes;
        } else {
            // A key that matches no kind name is dropped; matching lines are appended in file
            // order, so the first line of a kind is the one the table shows.
            for (int k = 0; k < AvgKindCount; ++k)
                if (key == AvgKindNames[std::size_t(k)])
                    f.AvgSlots[std::size_t(current)]->ByKind[std::size_t(k)].push_back(
                        ParseRecordLine(std::string(value)));
        }
    }
    // Closes the last record, which no following "File" line ends.
    finish();
}

std::string FormatAveragesDat(const FolderData& f) {
    std::string out;
    for (const auto& slot : f.AvgSlots) {
        if (!slot) continue;
        // The raw X, DX, Y and DY are written, not the display fields; reading the file back
        // recomputes those from the current settings.
        out += "\r\nFile=" + slot->FileName + "\r\nAxes=" + slot->Axes + "\r\n";
        for (int k = 0; k < AvgKindCount; ++k)
            for (const tAverage& a : slot->ByKind[std::size_t(k)])
                out += std::string(AvgKindNames[std::size_t(k)]) + "=" + std::to_string(a.Used) +
                       " " + FormatNumber(a.X, "0.00##") + " " + FormatNumber(a.DX, "0.00##") +
                       " " + FormatNumber(a.Y, "0.00##") + " " + FormatNumber(a.DY, "0.00##") +
                       "\r\n";
    }
    return out;
}

bool ReadAveragesDat(FolderData& folderData, const PlotModel& model, const Settings& settings,
                     Ui& ui, const FolderIndex* folder) {
    FolderData& f = folderData;
    FolderIndex listing;
    if (!folder) {
        listing = FolderIndex(model.WorkDir);
        folder = &listing;
    }
    const auto path = folder->Resolve(AveragesDatName);
    // A missing or unreadable file returns false before the slots are touched.
    const auto bytes = path ? ReadFileBytes(*path, SideFileLimit) : std::nullopt;
    if (!bytes) return false;
    // ApplyAveragesDat indexes the slots by list position, so they are sized to the list first;
    // existing slots are kept.
    f.AvgSlots.resize(f.PlotFileList.size());
    ApplyAveragesDat(*bytes, f, settings);
    bool added = false;
    for (int i = 0; i < int(f.PlotFileList.size()); ++i)
        if (!f.AvgSlots[std::size_t(i)])
            added = ReadAvgFile(folderData, model, settings, ui, -1, i, folder) || added;
    if (added && f.CacheAverages) WriteAveragesDat(folderData, model.WorkDir, ui);
    // The order is rebuilt only after the cache and every .AVG file have filled the slots.
    BuildAvgOrder(f);
    return true;
}

bool WriteAveragesDat(const FolderData& folderData, const std::string& workDir, Ui& ui) {
    if (!SideFilesWritable(folderData, workDir)) return false;
    return ReplaceSideFile(workDir, AveragesDatName, FormatAveragesDat(folderData), ui);
}

} // namespace gbx
