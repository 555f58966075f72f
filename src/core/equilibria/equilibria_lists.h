// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text lists of equilibria written into the working folder.
//
// "This plot" writes the Equilibria window's list as it stands, one item a
// line. "All plots" reads every plot file of the folder's plot-file list with
// a light reader of its own, which looks only at the first two label lines of
// each curve, and writes each distinct equilibrium once, in order of first
// appearance. Both lists are CR LF text, replaced atomically without asking.
//
// The light reader finds records and counts nodes by the plot-file reader's
// own header fields and node rule, and is silent about what it cannot make
// sense of: it never refuses a file. A label line is cut into tokens at blanks
// and at every "+" and "=" (labels are written both as "2 Grt + Qz" and as
// "2Grt+Qz"); "+" only separates, "=" marks the side boundary, a token of
// digits is a coefficient, and any other token, cut to 6 characters, is a
// phase with its leading digits as coefficient.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace gbx {

struct FolderData;
struct PlotModel;
class Ui;

// "EQ_" + the name without its extension + ".TXT".
std::string EquilibriaListName(std::string_view plotFileName);

// "This plot": the items of the Equilibria window (items), checked or not, into
// EQ_<name>.TXT of the working folder, name from entry index of the plot-file
// list. No entry selected, or a failed write: a message and nothing written.
// Returns the path written.
std::optional<std::string> WriteEquilibriaList(const FolderData& folder, const PlotModel& model,
                                               const std::vector<std::string>& items, Ui& ui,
                                               int index);

// The distinct equilibria met so far: numbered reaction lines and the keys
// (phase names, sorted and joined, upper-cased for comparing without regard
// to case) of the equilibria they stand for.
struct EquilibriaCollector {
    std::vector<std::string> Lines;
    std::unordered_set<std::string> Keys;
};

// The light reader: adds the equilibria of one plot file that are not yet in
// collector. Phase names go through replacement table 2 of model.
void CollectEquilibria(std::string_view bytes, const PlotModel& model,
                       EquilibriaCollector& collector);

// The lines of EQ_ALL.TXT for the files of the plot-file list; files that
// cannot be read are passed over. Shows progress for more than 10 files.
std::vector<std::string> ListAllEquilibria(const FolderData& folder, const PlotModel& model,
                                           Ui& ui);

// "All plots": ListAllEquilibria into EQ_ALL.TXT of the working folder, with
// a message. Returns the path written, nothing when the write failed.
std::optional<std::string> WriteAllEquilibriaList(const FolderData& folder, const PlotModel& model,
                                                  Ui& ui);

} // namespace gbx
