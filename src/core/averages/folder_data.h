// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The working folder's side data. The readers and writers of its side files
// take and fill this, never the whole application state.
#pragma once

#include "averages/averages_data.h"
#include "averages/side_information.h"
#include "averages/simple_diagnostics_data.h"
#include "util/files.h"

#include <optional>
#include <string>
#include <vector>

namespace gbx {

// What belongs to the working folder: its plot-file list and side data, all
// addressed by a file's position in PlotFileList.
struct FolderData {
    // The folder as listed by the last load of its side files: every name found
    // inside a file during a load is resolved against this one listing.
    FolderIndex Listing;
    std::vector<std::string> PlotFileList; // bare names, sorted
    std::vector<std::string> FileComments;
    std::vector<std::string> RefLines;          // lines of the folder's reference file
    ReferenceIndex RefIndex;                    // of RefLines, made when they are read
    AvgSlotList AvgSlots;                       // parallel to PlotFileList
    std::vector<tSimpleAverage> SimpleAverages; // parallel to PlotFileList
    // The curves' diagnostics of each simple average, where the last run over
    // the folder asked for them (else nothing); parallel to PlotFileList.
    std::vector<std::optional<SimpleDiagnostics>> SimpleDiagnoses;
    std::vector<int> AvgOrder;    // slots with an "All" average, by DispDX of the first
    std::vector<int> SimpleOrder; // 0..n-1 by Scatter
    int CurrentKind = 0;          // kind shown in the table of averages
    bool PlotAllAverages = false; // overlays show every file's averages, not only the loaded
    // The working folder when it was read-only at its load (the user was told
    // so once): its side files stay in memory and are not written there.
    std::string UnwritableFolder;
    // Whether reading the package's output may rewrite Averages.dat, the
    // folder's cache of it; false for a reader that must leave the folder as
    // it found it (the Python module).
    bool CacheAverages = true;
};

} // namespace gbx
