// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/folder_refresh.h"

#include "averages/averages_dat.h"
#include "averages/avg_files.h"
#include "averages/avg_orders.h"
#include "averages/comments_file.h"
#include "averages/reference_file.h"
#include "averages/side_information.h"
#include "averages/simple_avg_file.h"
#include "commands/attach_side_information.h"
#include "commands/chart_builder.h"
#include "commands/folder_files.h"
#include "commands/read_plot.h"
#include "model/plot_reader.h"
#include "plotfiles/plot_file_list.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/text.h"
#include "util/ui.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace gbx {

namespace fs = std::filesystem;

// --- Stamps ---

FolderStamps StampFolder(const std::string& folder) {
    // Files whose stamp cannot be taken are left out and so count as absent in any comparison.
    FolderStamps stamps;
    for (const std::string& name : ListFiles(folder))
        if (const auto s = StampFile(JoinPath(folder, name))) stamps.emplace(name, *s);
    return stamps;
}

// Names are matched exactly as map keys. For example, before {a:1, b:1} and after {a:2, c:1} give
// Changed [a], Added [c] and Removed [b].
FolderChanges CompareStamps(const FolderStamps& before, const FolderStamps& after) {
    FolderChanges c;
    for (const auto& [name, stamp] : after) {
        const auto it = before.find(name);
        if (it == before.end())
            c.Added.push_back(name);
        else if (!(it->second == stamp))
            c.Changed.push_back(name);
    }
    for (const auto& [name, stamp] : before)
        if (!after.count(name)) c.Removed.push_back(name);
    return c;
}

// An added or changed file is the program's own write only if its current stamp passes IsOwnWrite.
// A removed file is tested with its earlier stamp, and one with no earlier stamp is kept as an
// outside change.
FolderChanges WithoutOwnWrites(const FolderChanges& changes, const std::string& folder,
                               const FolderStamps& before, const FolderStamps& now) {
    FolderChanges outside;
    auto written = [&](const std::string& name) {
        const auto it = now.find(name);
        return it != now.end() && IsOwnWrite(JoinPath(folder, name), it->second);
    };
    for (const std::string& name : changes.Added)
        if (!written(name)) outside.Added.push_back(name);
    for (const std::string& name : changes.Changed)
        if (!written(name)) outside.Changed.push_back(name);
    for (const std::string& name : changes.Removed) {
        const auto it = before.find(name);
        if (it == before.end() || !IsOwnRemoval(JoinPath(folder, name), it->second))
            outside.Removed.push_back(name);
    }
    return outside;
}

// Only the difference between atStart and atEnd is taken into known, so changes made by others
// outside that window still show up as changes later. The at() call cannot fail because the names
// come from atEnd.
FolderStamps AbsorbOwnWrites(const FolderStamps& known, const FolderStamps& atStart,
                             const FolderStamps& atEnd) {
    FolderStamps result = known;
    const FolderChanges own = CompareStamps(atStart, atEnd);
    for (const auto& names : {own.Added, own.Changed})
        for (const std::string& name : names)
            result[name] = atEnd.at(name);
    for (const std::string& name : own.Removed)
        result.erase(name);
    return result;
}

// --- Plans ---

FolderFileKind ClassifyFolderFile(std::string_view name, const std::vector<std::string>& extensions,
                                  const std::vector<bool>& checked) {
    // The fixed names are tested first, so Averages.dat and the others are never classified by
    // their extension.
    if (EqualsNoCase(name, AveragesDatName)) return FolderFileKind::AveragesCache;
    if (EqualsNoCase(name, CommentsFileName)) return FolderFileKind::Comments;
    if (EqualsNoCase(name, SimpleAvgFileName)) return FolderFileKind::SimpleAverages;
    if (EqualsNoCase(name, CmpAvgFileName)) return FolderFileKind::BatchOutput;
    const std::string upper = UpperCase(name);
    constexpr std::string_view RefEnding = "_REF.TXT";
    // A name ending in _REF.TXT is the reference file even when TXT is a checked plot-file type.
    if (upper.size() >= RefEnding.size() &&
        std::string_view(upper).substr(upper.size() - RefEnding.size()) == RefEnding)
        return FolderFileKind::ReferenceFile;
    // A name without a dot has no extension to test and is Other.
    if (name.find('.') == std::string_view::npos) return FolderFileKind::Other;
    const std::string ext = ExtensionOf(name);
    // .AVG is tested before the plot types, so a plot-file type named AVG would never make a file
    // a PlotFile.
    if (EqualsNoCase(ext, "AVG")) return FolderFileKind::PackageOutput;
    // A type with no entry in checked counts as checked.
    for (std::size_t t = 0; t < extensions.size(); ++t)
        if ((t >= checked.size() || checked[t]) && EqualsNoCase(ext, extensions[t]))
            return FolderFileKind::PlotFile;
    return FolderFileKind::Other;
}

namespace {

bool ContainsNoCase(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return EqualsNoCase(n, name); });
}

} // namespace

RefreshPlan PlanRefresh(const FolderChanges& changes, const std::vector<std::string>& loaded,
                        const std::vector<std::string>& extensions,
                        const std::vector<bool>& checked) {
    RefreshPlan plan;
    auto sideFile = [&](const std::string& name) {
        switch (ClassifyFolderFile(name, extensions, checked)) {
        case FolderFileKind::PackageOutput:
            plan.AvgFiles.push_back(name);
            break;
        case FolderFileKind::BatchOutput:
            plan.BatchOutput = true;
            break;
        case FolderFileKind::Comments:
            plan.Comments = true;
            break;
        case FolderFileKind::SimpleAverages:
            plan.SimpleAverages = true;
            break;
        case FolderFileKind::ReferenceFile:
            plan.Reference = true;
            break;
        default:
            break;
        }
    };
    // An added plot file of a checked type only forces a new listing; it is not loaded.
    for (const std::string& name : changes.Added)
        if (ClassifyFolderFile(name, extensions, checked) == FolderFileKind::PlotFile)
            plan.Relist = true;
        else
            sideFile(name);
    // A side file gone: what is left is read (no comments, no simple averages,
    // the next reference file); the averages a gone .AVG or CMP.AVG gave stay
    // in the cache, as they do when the folder is opened.
    for (const std::string& name : changes.Removed) {
        // Removing a plot file also forces a new listing, and the removal of a package .AVG or of
        // CMP.AVG is dropped here.
        const FolderFileKind kind = ClassifyFolderFile(name, extensions, checked);
        if (kind == FolderFileKind::PlotFile)
            plan.Relist = true;
        else if (kind != FolderFileKind::PackageOutput && kind != FolderFileKind::BatchOutput)
            sideFile(name);
    }
    // A changed file that is not loaded goes to sideFile; a plot file there falls to the default
    // case and so leads to nothing.
    for (const std::string& name : changes.Changed)
        if (ContainsNoCase(loaded, name))
            plan.ChangedPlots.push_back(name);
        else
            sideFile(name);
    // A file replaced by renaming another over it comes as gone and made at once.
    for (const std::string& name : changes.Added)
        if (ContainsNoCase(loaded, name) && !ContainsNoCase(plan.ChangedPlots, name))
            plan.ChangedPlots.push_back(name);
    // A loaded file removed and added again counts as replaced, not gone.
    for (const std::string& name : changes.Removed)
        if (ContainsNoCase(loaded, name) && !ContainsNoCase(changes.Added, name))
            plan.GonePlots.push_back(name);
    // Sorted so the report and the reading order do not depend on the map order.
    std::sort(plan.AvgFiles.begin(), plan.AvgFiles.end());
    return plan;
}

std::vector<std::string> LoadedInWorkDir(const AppState& state) {
    std::vector<std::string> names;
    // The folder is compared as an exact string, so a loaded path spelt differently from WorkDir
    // is not counted as in the folder.
    for (const std::string& path : state.Model.PlotFiles)
        if (FolderOf(path) == state.Model.WorkDir) names.push_back(FileNameOf(path));
    return names;
}

RefreshPlan PlanRefresh(const AppState& state, const FolderChanges& changes) {
    return PlanRefresh(changes, LoadedInWorkDir(state), state.Config.Extensions,
                       state.Config.ExtensionChecked);
}

std::vector<std::string> FilesToWatch(const FolderStamps& folder,
                                      const std::vector<std::string>& loaded,
                                      const std::vector<std::string>& extensions,
                                      const std::vector<bool>& checked) {
    std::vector<std::string> names;
    for (const auto& [name, stamp] : folder) {
        const FolderFileKind kind = ClassifyFolderFile(name, extensions, checked);
        // Watched files are the side files the program reads, plus the loaded plots. Averages.dat
        // is left out because the program writes it itself, and unloaded plot files are left out
        // because new ones come as additions.
        const bool read = kind != FolderFileKind::Other && kind != FolderFileKind::PlotFile &&
                          kind != FolderFileKind::AveragesCache;
        if (read || ContainsNoCase(loaded, name)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> FilesToWatch(const AppState& state, const FolderStamps& folder) {
    return FilesToWatch(folder, LoadedInWorkDir(state), state.Config.Extensions,
                        state.Config.ExtensionChecked);
}

bool FileSystemTellsChanges(std::string_view type) {
    static constexpr std::string_view Network[] = {"nfs",   "nfs4",  "cifs", "smb3",
                                                   "smbfs", "ncpfs", "9p",   "afs",
                                                   "coda",  "davfs", "ceph", "glusterfs"};
    // Any FUSE type counts as not reporting changes; the type is compared without case.
    if (UpperCase(type).rfind("FUSE.", 0) == 0) return false; // sshfs, rclone and the like
    return std::none_of(std::begin(Network), std::end(Network),
                        [&](std::string_view n) { return EqualsNoCase(type, n); });
}

// --- Matching the curves of a plot read again ---

CurveMatch MatchCurves(const tPlot& before, const tPlot& after) {
    // Curves are matched by their phases, not by position. For example, before {A+B, B+C} and
    // after {B+C, C+D} give Gone [0] and New [1].
    CurveMatch m;
    auto inPlot = [](const tPlot& plot, const tCurve& c) {
        return std::any_of(plot.Curves.begin(), plot.Curves.end(),
                           [&](const tCurve& o) { return SamePhases(o, c); });
    };
    for (std::size_t i = 0; i < before.Curves.size(); ++i)
        if (!inPlot(after, before.Curves[i])) m.Gone.push_back(int(i));
    for (std::size_t i = 0; i < after.Curves.size(); ++i)
        if (!inPlot(before, after.Curves[i])) m.New.push_back(int(i));
    return m;
}

FolderBaseline BaselineOf(const AppState& state) {
    return {state.Folder.PlotFileList, state.Folder.FileComments, state.Folder.SimpleAverages};
}

void TakeOwnWritesIntoBaseline(const AppState& state, const FolderChanges& all,
                               const FolderChanges& outside, FolderBaseline& baseline) {
    auto ownWrite = [&](std::string_view file) {
        for (const auto* names : {&all.Added, &all.Changed})
            for (const std::string& n : *names)
                if (EqualsNoCase(n, file)) {
                    const auto& o = names == &all.Added ? outside.Added : outside.Changed;
                    return !ContainsNoCase(o, n);
                }
        return false;
    };
    // Only an own write of Comments.dat, with the plot-file list unchanged since the baseline,
    // moves the baseline. The file is read into a scratch FolderData, so the live comments and
    // their unsaved edits stay as they are.
    if (!ownWrite(CommentsFileName) || baseline.Names != state.Folder.PlotFileList) return;
    FolderData read;
    read.PlotFileList = state.Folder.PlotFileList;
    read.FileComments.assign(read.PlotFileList.size(), std::string());
    ReadComments(read, state.Model.WorkDir);
    baseline.Comments = read.FileComments;
}

std::string RefreshNote(const RefreshReport& report) {
    std::string note;
    auto list = [](const std::vector<std::string>& items) {
        std::string s;
        for (const std::string& item : items)
            s += (s.empty() ? "" : ", ") + item;
        return s;
    };
    // Example: Refreshed {comments, RS.P1} and Kept {x} give "Refreshed from disk: comments,
    // RS.P1; x". With nothing refreshed, the kept items stand alone.
    if (!report.Refreshed.empty()) note = "Refreshed from disk: " + list(report.Refreshed);
    if (!report.Kept.empty()) note += std::string(note.empty() ? "" : "; ") + list(report.Kept);
    return note;
}

namespace {

// Whether loaded plot j was read with its axis ranges: a plot added from the
// repository was read without them, which then stay zero.
bool ReadWithRanges(const tPlot& plot, std::size_t j) {
    const auto& r = plot.Range;
    // Plot 0 always counts, since it sets the axes even if its ranges are all zero.
    return j == 0 || r[0][0] != 0 || r[0][1] != 0 || r[1][0] != 0 || r[1][1] != 0;
}

// The combined ranges of the loaded plots, as their reads in order merged them.
std::array<std::array<double, 2>, 2> CombinedRange(const PlotModel& m) {
    // Starts from the current AxisRange, which is returned unchanged when no plot qualifies. For
    // example, x ranges [0,10] and [-5,5] merge to [-5,10].
    std::array<std::array<double, 2>, 2> range = m.AxisRange;
    bool first = true;
    for (std::size_t j = 0; j < m.Plots.size(); ++j) {
        if (!ReadWithRanges(m.Plots[j], j)) continue;
        const auto& r = m.Plots[j].Range;
        for (int a = 0; a < 2; ++a) {
            range[a][0] = first ? r[a][0] : std::min(range[a][0], r[a][0]);
            range[a][1] = first ? r[a][1] : std::max(range[a][1], r[a][1]);
        }
        first = false;
    }
    return range;
}

std::string ReloadQuestion(const std::string& path, const tPlot& before, const CurveMatch& match) {
    std::string text = "NB! Plot-file " + path +
                       " has changed on disk: " + std::to_string(match.Gone.size()) +
                       " of the equilibria shown are gone";
    // Reads Gone[0], so it expects at least one gone curve.
    text += " (" + Cp1252ToUtf8(WrittenReaction(before.Curves[std::size_t(match.Gone[0])]));
    text += match.Gone.size() > 1 ? ", ...)" : ")";
    if (!match.New.empty()) text += " and " + std::to_string(match.New.size()) + " are new";
    return text + ".\nRead it again? (No keeps the plot as shown.)";
}

// A chart rebuilt over plots read again keeps the user's zoom as long as the
// data ranges stayed as they were.
void RebuildChartKeepingZoom(AppState& state, const std::array<std::array<double, 2>, 2>& range) {
    // The axes are copied before BuildChart, which rebuilds them; the zoom is restored only when
    // the combined range equals the range from before the reload.
    const ChartAxis bottom = state.Chart.Bottom;
    const ChartAxis left = state.Chart.Left;
    state.Chart.PlotsShown.clear(); // every plot is built afresh
    BuildChart(state, true);
    if (range != state.Model.AxisRange) return;
    for (auto [axis, was] : {std::pair{&state.Chart.Bottom, &bottom}, {&state.Chart.Left, &left}}) {
        axis->Automatic = was->Automatic;
        axis->MinimumFixed = was->MinimumFixed;
        axis->MaximumFixed = was->MaximumFixed;
        axis->Minimum = was->Minimum;
        axis->Maximum = was->Maximum;
    }
}

} // namespace

bool ReloadPlot(AppState& state, Ui& ui, int plotIndex) {
    PlotModel& m = state.Model;
    if (plotIndex < 0 || std::size_t(plotIndex) >= m.Plots.size() ||
        std::size_t(plotIndex) >= m.PlotFiles.size())
        return false;
    const std::size_t j = std::size_t(plotIndex);
    const std::string path = m.PlotFiles[j];
    // The first plot is read as the one that sets the axes; a later one is
    // checked against the first as when it was combined.
    auto checked = CheckPlotFile(state, ui, path, ReadWithRanges(m.Plots[j], j), j == 0);
    // A failed check returns false with the model unchanged.
    if (!checked) return false;
    const CurveMatch match = MatchCurves(m.Plots[j], checked->Result.Plot);
    // Asks only when curves differ; answering No returns false, and the plot stays as shown.
    if (!match.AllKept() && !ui.confirm(ReloadQuestion(path, m.Plots[j], match))) return false;

    // The plot takes its place again: the others are kept as they are, the new
    // one is appended in its turn so that its side information is attached.
    std::vector<tPlot> plots = std::move(m.Plots);
    // Copied because ClearPlots empties the model, and the loop below refills it in the same
    // order.
    std::vector<std::string> files = m.PlotFiles;
    std::vector<std::string> infos = m.PlotInfo;
    ClearPlots(m);
    for (std::size_t i = 0; i < plots.size(); ++i) {
        if (i == j) {
            // AppendPlot goes through the usual path of adding a plot, so the reread plot gets its
            // side information at its old position.
            AppendPlot(state, ui, std::move(*checked));
            continue;
        }
        m.Plots.push_back(std::move(plots[i]));
        // A missing file name or info string becomes empty, so the three lists stay the same
        // length.
        m.PlotFiles.push_back(i < files.size() ? files[i] : std::string());
        m.PlotInfo.push_back(i < infos.size() ? infos[i] : std::string());
    }
    // Recomputed because the reread plot may have new axis ranges.
    m.AxisRange = CombinedRange(m);
    return true;
}

// --- Carrying out a plan ---

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Reads NAME.AVG into every listed plot file it belongs to (RS-01.P1 and
// RS-01.P2 share RS-01.AVG); whether any slot was read.
bool ReadChangedAvgFiles(AppState& state, Ui& ui, const std::vector<std::string>& avgFiles) {
    // Each listed plot file is mapped to its .AVG name, so RS-01.P1 and RS-01.P2 both take a
    // changed RS-01.AVG.
    const auto& list = state.Folder.PlotFileList;
    bool any = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string avg = ChangeFileExt(list[i], ".AVG");
        if (!ContainsNoCase(avgFiles, avg)) continue;
        ReadAvgFile(state.Folder, state.Model, state.Config, ui, -1, int(i));
        any = true;
    }
    return any;
}

} // namespace

RefreshReport ApplyRefresh(AppState& state, Ui& ui, const RefreshPlan& plan,
                           FolderBaseline& baseline) {
    RefreshReport report;
    FolderData& f = state.Folder;
    // The unsaved entries are taken before anything is read, while the live lists still hold the
    // user's edits.
    const auto comments =
        UnsavedEntries(f.PlotFileList, f.FileComments, baseline.Names, baseline.Comments);
    const auto simple =
        UnsavedEntries(f.PlotFileList, f.SimpleAverages, baseline.Names, baseline.SimpleAverages);
    bool commentsRead = false, simpleRead = false;

    // A new listing rereads every side file, so the separate reads below are skipped.
    if (plan.Relist) {
        // Everything of the folder is read again from one new listing, as on
        // opening it; Averages.dat brings the averages it caches.
        LoadFolderSideFiles(state, ui);
        commentsRead = simpleRead = true;
        report.Refreshed.push_back("plot-file list");
        report.FolderChanged = report.AveragesChanged = true;
    } else {
        if (plan.Reference) {
            f.RefLines = ReadReferenceFile(FolderIndex(state.Model.WorkDir));
            f.RefIndex = ReferenceIndex(f.RefLines);
            report.Refreshed.push_back("reference file");
            report.AveragesChanged = true;
        }
        if (plan.Comments) {
            f.FileComments.assign(f.PlotFileList.size(), std::string());
            ReadComments(state.Folder, state.Model.WorkDir);
            commentsRead = true;
            report.Refreshed.push_back("comments");
            report.AveragesChanged = true;
        }
        if (plan.SimpleAverages) {
            f.SimpleAverages.assign(f.PlotFileList.size(), tSimpleAverage());
            ReadSimpleAvg(state.Folder, state.Model.WorkDir);
            simpleRead = true;
            report.Refreshed.push_back("simple averages");
            report.AveragesChanged = true;
        }
    }
    // The package's output is read over the cache, as after a run of the
    // package, and the cache is written anew.
    if (plan.BatchOutput) {
        ReadCmpAvg(state.Folder, state.Model, state.Config, ui);
        report.Refreshed.push_back("averages (" + std::string(CmpAvgFileName) + ")");
        report.AveragesChanged = true;
    } else if (!plan.AvgFiles.empty() && ReadChangedAvgFiles(state, ui, plan.AvgFiles)) {
        WriteAveragesDat(state.Folder, state.Model.WorkDir, ui);
        BuildAvgOrder(f);
        report.Refreshed.push_back("averages (" + Joined(plan.AvgFiles) + ")");
        report.AveragesChanged = true;
    }

    // What the files hold is the new baseline; then the user's unsaved
    // entries are put back over it.
    const FolderBaseline read = BaselineOf(state);
    // The names always follow the new list; comments and simple averages follow only when they
    // were read again.
    baseline.Names = read.Names;
    if (commentsRead) baseline.Comments = read.Comments;
    if (simpleRead) baseline.SimpleAverages = read.SimpleAverages;
    if (commentsRead) {
        // Restored after the baseline is taken, so the restored edits still count as unsaved
        // against it.
        const auto won = RestoreUnsaved(f.PlotFileList, f.FileComments, comments);
        // Told on the status line and in the list of changes, not by a box:
        // nothing is lost and the user has nothing to choose.
        if (!won.empty()) report.Kept.push_back("your unsaved comments of " + Joined(won));
    }
    if (simpleRead) {
        const auto won = RestoreUnsaved(f.PlotFileList, f.SimpleAverages, simple);
        if (!won.empty()) report.Kept.push_back("your unsaved simple averages of " + Joined(won));
        BuildSimpleOrder(f);
    }

    // Loaded plots read again in their places, the chart rebuilt once.
    const auto range = state.Model.AxisRange;
    bool reloaded = false;
    for (const std::string& name : plan.ChangedPlots) {
        // ReloadPlot keeps the plot order, so the index j stays valid while the loop continues.
        for (std::size_t j = 0; j < state.Model.PlotFiles.size(); ++j) {
            const std::string& path = state.Model.PlotFiles[j];
            if (FolderOf(path) != state.Model.WorkDir || !EqualsNoCase(FileNameOf(path), name))
                continue;
            if (ReloadPlot(state, ui, int(j))) {
                reloaded = true;
                report.Refreshed.push_back(name);
            } else {
                report.Kept.push_back(name + " kept as shown");
            }
        }
    }
    // The chart is rebuilt once after all reloads, not once per plot.
    if (reloaded) {
        RebuildChartKeepingZoom(state, range);
        report.ChartChanged = true;
    }
    // Gone plots are only reported; the chart keeps them.
    for (const std::string& name : plan.GonePlots)
        report.Kept.push_back(name + " is gone from the folder (still shown)");
    return report;
}

} // namespace gbx
