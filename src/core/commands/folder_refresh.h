// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping the program in step with a working folder that changes under it: the
// package run in its own window, files copied in or deleted by hand.
//
// The folder is described by stamps (size, modification time and file number
// of every file). Comparing two descriptions says what changed; a plan says
// what must be read again for that; the refresh commands read it. The
// program's own writes are told apart from outside changes by what they left
// (WithoutOwnWrites, util/own_writes.h); a run of the package, whose writes
// are another program's, is taken as the program's own as a whole
// (AbsorbOwnWrites).
//
// Nothing here watches anything: the window side notices that something
// happened, waits until the writing has settled and then asks this unit what
// to do.
#pragma once

#include "averages/averages_data.h"
#include "util/own_writes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gbx {

struct AppState;
struct tPlot;
class Ui;

// The regular files of a folder by name, as listed (stamps: util/own_writes.h).
using FolderStamps = std::map<std::string, FileStamp>;

// Every regular file of folder; empty when the folder cannot be read.
FolderStamps StampFolder(const std::string& folder);

struct FolderChanges {
    std::vector<std::string> Added, Removed, Changed; // names, in name order
    bool Empty() const { return Added.empty() && Removed.empty() && Changed.empty(); }
};
FolderChanges CompareStamps(const FolderStamps& before, const FolderStamps& after);

// changes without the program's own writes: a file added or changed that is
// as the program's last write of it left it (now holds what is seen), a file
// removed that the program deleted (before holds what was seen last).
FolderChanges WithoutOwnWrites(const FolderChanges& changes, const std::string& folder,
                               const FolderStamps& before, const FolderStamps& now);

// The description to compare with next, after a command of the program that
// may have written into the folder: known, with every file that differs
// between atStart and atEnd (the command's own writes) taken as it is at the
// end. Changes made from outside before the command stay visible.
FolderStamps AbsorbOwnWrites(const FolderStamps& known, const FolderStamps& atStart,
                             const FolderStamps& atEnd);

// What a file of the working folder is to the program.
enum class FolderFileKind {
    Other,          // nothing the program reads from the folder on its own
    PlotFile,       // of a checked plot-file type
    PackageOutput,  // NAME.AVG, the package's averages of one plot file
    BatchOutput,    // CMP.AVG, the package's averages of a batch
    AveragesCache,  // Averages.dat, written by the program itself
    Comments,       // Comments.dat
    SimpleAverages, // Simple.AVG
    ReferenceFile,  // *_REF.TXT
};
FolderFileKind ClassifyFolderFile(std::string_view name, const std::vector<std::string>& extensions,
                                  const std::vector<bool>& checked);

// What has to be read again after a set of changes.
struct RefreshPlan {
    std::vector<std::string> ChangedPlots; // loaded plot files (names) whose file changed
    std::vector<std::string> GonePlots;    // loaded plot files (names) that left the folder
    bool Relist = false;                   // plot files appeared or vanished
    std::vector<std::string> AvgFiles;     // NAME.AVG files written or replaced
    bool BatchOutput = false;              // CMP.AVG written or replaced
    bool Comments = false;
    bool SimpleAverages = false;
    bool Reference = false;
    bool Empty() const {
        return ChangedPlots.empty() && GonePlots.empty() && !Relist && AvgFiles.empty() &&
               !BatchOutput && !Comments && !SimpleAverages && !Reference;
    }
};
// loaded: the names of the loaded plots that lie in the working folder.
RefreshPlan PlanRefresh(const FolderChanges& changes, const std::vector<std::string>& loaded,
                        const std::vector<std::string>& extensions,
                        const std::vector<bool>& checked);
RefreshPlan PlanRefresh(const AppState& state, const FolderChanges& changes);

// The files whose content must be watched besides the folder itself (a folder
// tells of files made, deleted and renamed, not of files written in place):
// the loaded plot files and the side files the program reads.
std::vector<std::string> FilesToWatch(const FolderStamps& folder,
                                      const std::vector<std::string>& loaded,
                                      const std::vector<std::string>& extensions,
                                      const std::vector<bool>& checked);
std::vector<std::string> FilesToWatch(const AppState& state, const FolderStamps& folder);

// The names of the loaded plots that lie in the working folder.
std::vector<std::string> LoadedInWorkDir(const AppState& state);

// Whether changes in a folder on a file system of this type are told to the
// program: network file systems tell only of changes made on this machine,
// so the package run on another one would go unseen; they are refreshed by
// hand.
bool FileSystemTellsChanges(std::string_view type);

// How the equilibria of a plot file read again meet those shown before.
struct CurveMatch {
    std::vector<int> Gone; // curves of the old plot whose equilibrium the new one lacks
    std::vector<int> New;  // curves of the new plot whose equilibrium the old one lacked
    bool AllKept() const { return Gone.empty(); }
};
CurveMatch MatchCurves(const tPlot& before, const tPlot& after);

// The values of the folder as its files hold them (by file name), to tell
// the user's unsaved entries from them later: a comment edited in the table
// of averages, simple averages computed but not written.
struct FolderBaseline {
    std::vector<std::string> Names; // the plot-file list they belong to
    std::vector<std::string> Comments;
    std::vector<tSimpleAverage> SimpleAverages;
};
FolderBaseline BaselineOf(const AppState& state);

// After the program's own writes (all minus outside): Comments.dat written by
// the program holds what the baseline must now say, so it is read into it.
// (Simple averages are written as soon as they are computed: the caller
// takes them into the baseline then, at full precision.)
void TakeOwnWritesIntoBaseline(const AppState& state, const FolderChanges& all,
                               const FolderChanges& outside, FolderBaseline& baseline);

// The entries of current (parallel to names) that differ from the baseline's
// entry of the same file name, with their values: what the user entered and
// has not saved. A file the baseline does not know has nothing unsaved.
template <class T>
std::vector<std::pair<std::string, T>>
UnsavedEntries(const std::vector<std::string>& names, const std::vector<T>& current,
               const std::vector<std::string>& baseNames, const std::vector<T>& baseline) {
    std::map<std::string, const T*> saved;
    for (std::size_t i = 0; i < baseNames.size() && i < baseline.size(); ++i)
        saved.emplace(baseNames[i], &baseline[i]);
    std::vector<std::pair<std::string, T>> unsaved;
    for (std::size_t i = 0; i < names.size() && i < current.size(); ++i) {
        const auto it = saved.find(names[i]);
        if (it != saved.end() && !(*it->second == current[i]))
            unsaved.emplace_back(names[i], current[i]);
    }
    return unsaved;
}

// Puts unsaved entries back over values read from the files (parallel to
// names); returns the names whose value differed from the file's, where the
// user's entry won over a change from outside.
template <class T>
std::vector<std::string> RestoreUnsaved(const std::vector<std::string>& names,
                                        std::vector<T>& values,
                                        const std::vector<std::pair<std::string, T>>& unsaved) {
    std::vector<std::string> won;
    for (const auto& [name, value] : unsaved)
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
            if (names[i] != name) continue;
            if (!(values[i] == value)) won.push_back(name);
            values[i] = value;
        }
    return won;
}

// What a refresh did, for the status line and the messages.
struct RefreshReport {
    std::vector<std::string> Refreshed; // short phrases: "RS-01.P1", "plot-file list", ...
    std::vector<std::string> Kept;      // what stayed as it was, and why
    bool ChartChanged = false;
    bool FolderChanged = false;
    bool AveragesChanged = false;
};
// "Refreshed from disk: RS-01.P1, averages" (and "; kept: ..."); empty when
// nothing happened.
std::string RefreshNote(const RefreshReport& report);

// Reads loaded plot plotIndex again from its file, in its place among the
// loaded plots. The equilibria keep their styles and hidden states through
// Equilibria; when equilibria shown before are gone from the file the user is
// asked first ("No" keeps the plot as shown). A file that cannot be read is
// reported and the plot stays. Returns whether it was read again; the chart
// must then be rebuilt.
bool ReloadPlot(AppState& state, Ui& ui, int plotIndex);

// Carries out a plan: loaded plots read again, the plot-file list and the side
// data read again (keeping unsaved comments and simple averages, which the user
// is told about), the package's output read into the averages and
// Averages.dat rewritten. baseline is updated to what the files hold now.
RefreshReport ApplyRefresh(AppState& state, Ui& ui, const RefreshPlan& plan,
                           FolderBaseline& baseline);

} // namespace gbx
