// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/avg_files.h"

#include "averages/averages_dat.h"
#include "averages/avg_orders.h"
#include "averages/axis_kinds.h"
#include "averages/convert_average.h"
#include "averages/folder_data.h"
#include "averages/package_output.h"
#include "config/settings.h"
#include "model/plot_model.h"
#include "util/files.h"
#include "util/name_index.h"

namespace gbx {

namespace {

// The slots are parallel to the plot-file list.
void MatchSlots(FolderData& f) {
    // Resizing adds empty slots for new entries and drops trailing slots when the list has shrunk.
    if (f.AvgSlots.size() != f.PlotFileList.size()) f.AvgSlots.resize(f.PlotFileList.size());
}

// Fills slot index with averages read for it: the axis kinds from the plot
// file's titles, the display fields by the settings; a record left without
// any average is freed.
bool StoreAverages(FolderData& folderData, const PlotModel& model, const Settings& settings, Ui& ui,
                   int index, AvgKinds kinds) {
    FolderData& f = folderData;
    // OpenAvgSlot makes the record or empties its averages. The axis kinds are always read from
    // the plot file in the working folder, even when the averages came from beside a loaded plot
    // elsewhere.
    Intrsx& record = OpenAvgSlot(f, index);
    record.Axes = ReadAxisKinds(JoinPath(model.WorkDir, f.PlotFileList[std::size_t(index)]), ui);
    record.ByKind = std::move(kinds);
    ConvertRecord(record, settings);
    // A record with no average in any kind is freed and reported as false, so that an empty slot
    // always means a file without averages.
    if (!record.Empty()) return true;
    f.AvgSlots[std::size_t(index)].reset();
    return false;
}

} // namespace

Intrsx& OpenAvgSlot(FolderData& f, int index) {
    // The slots are matched to the list first, so any index valid in the list is also valid in the
    // slots. An existing record keeps its FileName and Axes.
    MatchSlots(f);
    auto& slot = f.AvgSlots[std::size_t(index)];
    if (!slot) {
        slot = std::make_unique<Intrsx>();
        slot->FileName = f.PlotFileList[std::size_t(index)];
    } else {
        for (auto& kind : slot->ByKind)
            kind.clear();
    }
    return *slot;
}

bool ReadAvgFile(FolderData& folderData, const PlotModel& model, const Settings& settings, Ui& ui,
                 int plotIndex, int fileIndex, const FolderIndex* folder) {
    FolderData& f = folderData;
    if (fileIndex < 0 || fileIndex >= int(f.PlotFileList.size())) return false;
    MatchSlots(f);
    std::optional<std::string> path;
    // A plotIndex of -1, or any index outside the loaded plots, means the list entry's name with
    // ".AVG" in the working folder; otherwise the .AVG beside the loaded plot's path, which may be
    // in another folder.
    if (plotIndex < 0 || plotIndex >= int(model.PlotFiles.size())) {
        const std::string name = ChangeFileExt(f.PlotFileList[std::size_t(fileIndex)], ".AVG");
        path = folder ? folder->Resolve(name) : ResolveInFolder(model.WorkDir, name);
    } else {
        const std::string avg = ChangeFileExt(model.PlotFiles[std::size_t(plotIndex)], ".AVG");
        path = folder ? ResolveListed(*folder, FolderOf(avg), FileNameOf(avg))
                      : ResolveInFolder(FolderOf(avg), FileNameOf(avg));
    }
    const auto bytes = path ? ReadFileBytes(*path, SideFileLimit) : std::nullopt;
    // An unreadable file leaves the slot as it was, and the result reports whether that slot still
    // holds a record.
    if (!bytes) return f.AvgSlots[std::size_t(fileIndex)] != nullptr;
    return StoreAverages(folderData, model, settings, ui, fileIndex, ParseAvgFile(*bytes));
}

void ReadCmpAvg(FolderData& folderData, const PlotModel& model, const Settings& settings, Ui& ui,
                const FolderIndex* folder) {
    FolderData& f = folderData;
    MatchSlots(f);
    // One listing of the working folder serves the CMP.AVG lookup and every .AVG lookup after it.
    FolderIndex listing;
    if (!folder) {
        listing = FolderIndex(model.WorkDir);
        folder = &listing;
    }
    bool readAll = false;
    const auto path = folder->Resolve(CmpAvgFileName);
    if (const auto bytes = path ? ReadFileBytes(*path, SideFileLimit) : std::nullopt) {
        CmpAvgContent content = ParseCmpAvg(*bytes, NameIndex(f.PlotFileList));
        for (CmpAvgSection& section : content.Sections) {
            if (section.Discarded)
                f.AvgSlots[std::size_t(section.Index)].reset();
            else
                StoreAverages(folderData, model, settings, ui, section.Index,
                              std::move(section.ByKind));
        }
        readAll = content.ReadAll;
    }
    // A plot file's own .AVG file replaces what the batch gave for it.
    bool any = false;
    for (int i = 0; i < int(f.PlotFileList.size()); ++i)
        any = ReadAvgFile(folderData, model, settings, ui, -1, i, folder) || any;
    // An "All" average from the batch forces the cache to be written even when no .AVG file added
    // anything.
    if ((any || readAll) && f.CacheAverages) WriteAveragesDat(folderData, model.WorkDir, ui);
    BuildAvgOrder(f);
}

} // namespace gbx
