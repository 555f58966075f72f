// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/curves_view.h"

#include "commands/equilibria_commands.h"
#include "commands/recompute_simple_average.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <new>

namespace gbx {

namespace {

// The reaction of an Equilibria window item: its title after "n. ".
std::string ReactionOfTitle(const std::string& title) {
    // The first ". " ends the number. For "2.3. A = B", the dots of "2.3" are not followed by a
    // space, so the result is "A = B".
    const auto at = title.find(". ");
    return at == std::string::npos ? title : title.substr(at + 2);
}

} // namespace

// The file is alone only when exactly one plot is loaded, that plot comes from the working folder,
// and its name equals entry index without regard to case.
bool FileAloneOnChart(const AppState& st, int index) {
    if (index < 0 || std::size_t(index) >= st.Folder.PlotFileList.size()) return false;
    return st.Model.PlotFiles.size() == 1 && FolderOf(st.Model.PlotFiles[0]) == st.Model.WorkDir &&
           EqualsNoCase(FileNameOf(st.Model.PlotFiles[0]),
                        st.Folder.PlotFileList[std::size_t(index)]);
}

CurvesViewContent CurvesViewOf(const AppState& st, int index) {
    CurvesViewContent v;
    const FolderData& f = st.Folder;
    if (index < 0 || std::size_t(index) >= f.PlotFileList.size()) return v;
    v.Index = index;
    v.File = f.PlotFileList[std::size_t(index)];
    // The averages may be fewer than the listed files. A missing one stays a default
    // tSimpleAverage.
    if (std::size_t(index) < f.SimpleAverages.size())
        v.Average = f.SimpleAverages[std::size_t(index)];
    v.AloneOnChart = FileAloneOnChart(st, index);
    std::optional<SimpleDiagnostics> d;
    // The file is read from disk on every call, so the rows follow its current content even when
    // it differs from the plot as read.
    if (const auto bytes = ReadFileBytes(JoinPath(st.Model.WorkDir, v.File))) {
        try {
            d = SimpleDiagnosticsOfFile(*bytes, st.Model, st.Config.WtSmpAvg, st.Config.Bar2kbar,
                                        st.Config.Log2a);
        } catch (const std::bad_alloc&) {
            // A file too large to compute is shown as one that cannot be read.
        }
    }
    // An unreadable file gives Readable false, no Now, no Jack and no rows, but keeps Index, File
    // and Average.
    if (!d) return v;
    v.Readable = true;
    // Now is filled only when the recomputed average differs from the folder's, which is how the
    // view tells the two apart.
    if (!(d->Average == v.Average)) v.Now = d->Average;
    v.Jack = d->Jack;
    // ByShift gives the indices of the curves in order of shift, largest first.
    for (const std::size_t k : ByShift(*d)) {
        const CurveDiagnostics& c = d->Curves[k];
        v.Rows.push_back({c.Number, c.Equilibrium, c.Distance, c.Shift, c.LeftOut, false});
    }
    // Hidden rows come from the chart's unchecked items. They are numbered by list position from 1
    // and come after the used curves, so a number can appear twice.
    if (v.AloneOnChart) {
        const EquilibriaList& list = st.EquilibriaView;
        for (std::size_t i = 0; i < list.Items.size(); ++i) {
            if (i < list.Checked.size() && list.Checked[i]) continue;
            CurvesViewRow r;
            r.Number = int(i + 1);
            r.Equilibrium = ReactionOfTitle(list.Items[i]);
            r.Hidden = true;
            v.Rows.push_back(std::move(r));
        }
    }
    return v;
}

bool ToggleCurvesViewCurve(AppState& st, Ui& ui, int index, int number, bool hiddenRow) {
    const CurvesViewContent v = CurvesViewOf(st, index);
    if (v.Index < 0) return false;
    if (!v.AloneOnChart) {
        ui.message("NB! Open " + v.File + " alone on the chart to hide its equilibria from here.");
        return false;
    }
    // When several rows match both number and kind, the last one in Rows is used.
    const CurvesViewRow* row = nullptr;
    for (const CurvesViewRow& r : v.Rows)
        if (r.Number == number && r.Hidden == hiddenRow) row = &r;
    // Row numbers start at 1 while series start at 0, so number 3 acts on series 2.
    const int series = number - 1;
    const EquilibriaList& list = st.EquilibriaView;
    if (!row) return false;
    // The rows come from the file on disk, the chart from the plot as read:
    // when they no longer agree (the file changed and was not read again),
    // hiding by number would hide another equilibrium.
    const bool onChart = series >= 0 && std::size_t(series) < list.Items.size() &&
                         std::size_t(series) < list.Checked.size();
    if (!onChart || ReactionOfTitle(list.Items[std::size_t(series)]) != row->Equilibrium) {
        ui.message("NB! " + v.File + " on disk differs from the plot on the chart (" +
                   (onChart ? "equilibrium " + std::to_string(number) + " is " +
                                  Cp1252ToUtf8(ReactionOfTitle(list.Items[std::size_t(series)])) +
                                  " there"
                            : "it has no equilibrium " + std::to_string(number)) +
                   "): refresh (F5) or open it again first.");
        return false;
    }
    // The equilibrium's check is flipped first, so the recomputed average sees the new visibility.
    SetEquilibriumChecked(st, series, !list.Checked[std::size_t(series)]);
    RecomputeSimpleAverage(st, ui, index);
    return true;
}

} // namespace gbx
