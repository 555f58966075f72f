// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A stateful randomized test of the whole core: seeded, reproducible
// sequences of what a user does (open, combine, hide, recolour, zoom, edit a
// comment, simple averages, a click in the Curves view, undo, redo, save and
// open a session) and of what happens to the folder from outside (plot files
// written, replaced and removed; Comments.dat, an .AVG and Simple.AVG
// rewritten), with the refresh the watcher makes of it. After every step:
// - the views agree: the table's row, the Curves view and the chart come from
//   one state (the Curves view's hidden rows are the chart's hidden series);
// - the program's own writes never look like outside changes, and every
//   outside change does;
// - after a refresh the state matches the files (list, averages, simple
//   averages, comments not edited in the program, the loaded plots);
// - Simple.AVG holds the state's simple averages; Comments.dat changes only
//   after a comment edit (or from outside);
// - an undo writes no file, and undo then redo gives back the exact view.
//
// The normal run makes a few hundred short sequences. A long run:
//   GBX_SEQUENCE_SECONDS=600 build/tests/core_tests --gtest_filter='StateSequences.*'
// (GBX_SEQUENCE_SEED=N starts at seed N.) Every fault found becomes a seed in
// FoundSeeds below.
#include "averages/averages_table.h"
#include "averages/comments_file.h"
#include "averages/side_information.h"
#include "averages/simple_avg_file.h"
#include "averaging/simple_averages.h"
#include "commands/change_set.h"
#include "commands/chart_builder.h"
#include "commands/curves_view.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "commands/folder_refresh.h"
#include "commands/load_plot.h"
#include "commands/session_file.h"
#include "commands/view_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"
#include "util/text.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace gbx;

namespace {

enum class Origin { User, Load, Session, Refresh, Undo };

std::string Bytes(const std::string& path) {
    return ReadFileBytes(path).value_or("<none>");
}

// The undo history as the program keeps it (gui/undo_actions): a user's
// action that changed the view is a step; other plots start a fresh history;
// anything else only moves the kept state on.
struct History {
    std::vector<UndoStep> Steps;
    std::size_t Done = 0;
    ViewState Kept;
    std::vector<std::string> Plots;

    void restart(const AppState& st) {
        Steps.clear();
        Done = 0;
        Kept = CaptureViewState(st);
        Plots = st.Model.PlotFiles;
    }
    void changed(const AppState& st, Origin origin) {
        if (st.Model.PlotFiles != Plots || origin == Origin::Session) return restart(st);
        if (origin == Origin::Undo) return;
        ViewState now = CaptureViewState(st);
        if (origin == Origin::User)
            if (auto step = StepBetween(Kept, now)) {
                Steps.resize(Done);
                Steps.push_back(std::move(*step));
                Done = Steps.size();
            }
        Kept = std::move(now);
    }
};

class Sequence {
  public:
    explicit Sequence(unsigned seed) : seed_(seed), rng_(seed) {
        std::filesystem::copy(GBX_EXAMPLES "/Rock-suite", dir_.path());
        st_.Config.Extensions = {"P1"};
        st_.Config.ExtensionChecked = {true};
        ui_.DefaultAnswer = true;
        open(Path("RS-01.P1"), true);
        known_ = StampFolder(dir_.path());
        baseline_ = BaselineOf(st_);
        commentsBytes_ = Bytes(CommentsPath());
        history_.restart(st_);
        last_ = TakeSnapshot(st_);
    }

    // Runs steps and returns the first fault found, empty when none.
    std::string run(int steps) {
        for (int i = 0; i < steps && fault_.empty(); ++i) {
            step();
            if (fault_.empty()) check();
        }
        return fault_.empty()
                   ? std::string()
                   : "seed " + std::to_string(seed_) + ": " + fault_ + "\n  after: " + log_;
    }

  private:
    std::string Path(const std::string& name) const { return JoinPath(dir_.path(), name); }
    std::string CommentsPath() const { return Path(std::string(CommentsFileName)); }
    int pick(int n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    void note(const std::string& what) { log_ += what + "; "; }
    void fail(const std::string& why) {
        if (fault_.empty()) fault_ = why;
    }

    std::vector<std::string> plotFilesOnDisk() const {
        std::vector<std::string> names;
        for (const std::string& n : ListFiles(dir_.path()))
            if (EqualsNoCase(ExtensionOf(n), "P1")) names.push_back(n);
        std::sort(names.begin(), names.end());
        return names;
    }

    void open(const std::string& path, bool replacing) {
        if (LoadIntoFolder(st_, ui_, dir_.path(), path, replacing)) BuildChart(st_, true);
    }

    // --- What the user does ---

    void userOpen() {
        const auto files = plotFilesOnDisk();
        if (files.empty()) return;
        const std::string name = files[std::size_t(pick(int(files.size())))];
        note("open " + name);
        open(Path(name), true);
        done(Origin::Load);
    }
    void userCombine() {
        const auto files = plotFilesOnDisk();
        if (files.empty() || st_.Model.PlotFiles.size() >= 3) return;
        const std::string name = files[std::size_t(pick(int(files.size())))];
        if (IsLoaded(st_, Path(name))) return;
        note("combine " + name);
        open(Path(name), false);
        done(Origin::Load);
    }
    void userHide() {
        const auto n = st_.EquilibriaView.Checked.size();
        if (n == 0) return;
        const int i = pick(int(n));
        note("check " + std::to_string(i + 1));
        SetEquilibriumChecked(st_, i, !st_.EquilibriaView.Checked[std::size_t(i)]);
        done(Origin::User);
    }
    void userRecolour() {
        const auto n = st_.Chart.Series.size();
        if (n == 0) return;
        const int i = pick(int(n));
        note("recolour " + std::to_string(i + 1));
        ChangeCurveColor(st_, ui_, i, TColor(pick(0xFFFFFF)));
        done(Origin::User);
    }
    void userZoom() {
        ChartAxis& a = pick(2) ? st_.Chart.Bottom : st_.Chart.Left;
        const double lo = a.Minimum, hi = a.Maximum;
        if (!(hi > lo)) return;
        note("zoom");
        a.Automatic = false;
        a.Minimum = lo + (hi - lo) * pick(40) / 100.0;
        a.Maximum = hi - (hi - lo) * pick(40) / 100.0;
        done(Origin::User);
    }
    void userComment() {
        auto& comments = st_.Folder.FileComments;
        if (comments.empty()) return;
        const int i = pick(int(comments.size()));
        note("comment " + std::to_string(i));
        comments[std::size_t(i)] = "typed " + std::to_string(pick(1000));
        commentEdited_ = true;
        done(Origin::User);
    }
    void userSimpleAverages() {
        note("simple averages");
        ComputeSimpleAverages(st_.Folder, st_.Model, st_.Config, ui_, 1);
        done(Origin::User);
    }
    void userCurvesViewClick() {
        if (st_.Model.PlotFiles.size() != 1) return;
        const int index =
            FindInPlotFileList(st_.Folder.PlotFileList, FileNameOf(st_.Model.PlotFiles[0]));
        const CurvesViewContent v = CurvesViewOf(st_, index);
        if (v.Rows.empty()) return;
        const CurvesViewRow& row = v.Rows[std::size_t(pick(int(v.Rows.size())))];
        note("curves view click " + std::to_string(row.Number));
        const std::size_t messages = ui_.Messages.size();
        const bool hidden = row.Number - 1 < int(st_.EquilibriaView.Checked.size()) &&
                            !st_.EquilibriaView.Checked[std::size_t(row.Number - 1)];
        if (ToggleCurvesViewCurve(st_, ui_, index, row.Number, row.Hidden)) {
            // The equilibrium of the row clicked is the one hidden (or shown).
            const std::string title = st_.EquilibriaView.Items[std::size_t(row.Number - 1)];
            if (title.substr(title.find(". ") + 2) != row.Equilibrium)
                fail("the click on " + row.Equilibrium + " changed " + title);
            if (st_.EquilibriaView.Checked[std::size_t(row.Number - 1)] != hidden)
                fail("the click did not toggle its row's equilibrium");
        } else if (ui_.Messages.size() == messages) {
            fail("a click on a row of the Curves view did nothing and said nothing");
        }
        done(Origin::User);
    }
    void userUndo() {
        if (history_.Done == 0) return;
        note("undo " + history_.Steps[history_.Done - 1].Name);
        const FolderStamps before = StampFolder(dir_.path());
        const std::string view = ViewStateToJson(CaptureViewState(st_)).dump();
        const auto comments = st_.Folder.FileComments;
        history_.Steps[--history_.Done].undo(st_);
        // Undoing (or redoing) an edit of the comments is the user's edit too:
        // it is saved with the next folder or at exit, not at once.
        if (st_.Folder.FileComments != comments) commentEdited_ = true;
        done(Origin::Undo);
        if (!CompareStamps(before, StampFolder(dir_.path())).Empty()) fail("an undo wrote a file");
        if (pick(2)) {
            note("redo");
            history_.Steps[history_.Done++].redo(st_);
            done(Origin::Undo);
            if (ViewStateToJson(CaptureViewState(st_)).dump() != view)
                fail("undo then redo did not give back the view");
        }
    }
    void userRedo() {
        if (history_.Done == history_.Steps.size()) return;
        note("redo");
        const auto comments = st_.Folder.FileComments;
        history_.Steps[history_.Done++].redo(st_);
        if (st_.Folder.FileComments != comments) commentEdited_ = true;
        done(Origin::Undo);
    }
    void userSession() {
        const std::string path = Path("view.gbxs");
        std::string error;
        note("save and open a session");
        if (!SaveSession(MakeSession(st_, path), path, &error)) return fail("session: " + error);
        const auto comments = st_.Folder.FileComments;
        OpenSession(st_, ui_, path);
        // The session's comments are the user's (saved with the session).
        if (st_.Folder.FileComments != comments) commentEdited_ = true;
        done(Origin::Session);
    }

    // --- What happens from outside ---

    // Written as another program does: a temporary file renamed over the
    // target, its time one tick later than anything before.
    void writeOutside(const std::string& name, const std::string& bytes) {
        const std::string tmp = Path(".outside.tmp");
        std::ofstream(tmp, std::ios::binary) << bytes;
        const timespec times[2] = {{0, UTIME_OMIT}, {1'900'000'000 + clock_++, 0}};
        ::utimensat(AT_FDCWD, tmp.c_str(), times, 0);
        std::filesystem::rename(tmp, Path(name));
        outside_[name] = StampFile(Path(name));
    }
    void removeOutside(const std::string& name) {
        std::filesystem::remove(Path(name));
        outside_[name] = std::nullopt;
    }
    void outsidePlot() {
        const auto files = plotFilesOnDisk();
        if (files.empty()) return;
        const std::string from = files[std::size_t(pick(int(files.size())))];
        const int what = pick(3);
        if (what == 0 && files.size() > 2) {
            const std::string name = files[std::size_t(pick(int(files.size())))];
            note("outside: rm " + name);
            removeOutside(name);
        } else if (what == 1) {
            const std::string name = "RS-" + std::to_string(10 + pick(5)) + ".P1";
            note("outside: cp " + from + " " + name);
            writeOutside(name, Bytes(Path(from)));
        } else {
            const std::string name = files[std::size_t(pick(int(files.size())))];
            note("outside: replace " + name + " by " + from);
            writeOutside(name, Bytes(Path(from)));
        }
    }
    void outsideComments() {
        std::string text;
        for (const std::string& name : st_.Folder.PlotFileList)
            if (pick(2)) text += name + "=outside " + std::to_string(pick(1000)) + "\r\n";
        note("outside: Comments.dat");
        writeOutside(std::string(CommentsFileName), text);
        commentsBytes_ = text;
    }
    void outsideAvg() {
        const char* avgs[] = {"RS-01.AVG", "RS-02.AVG", "RS-05.AVG", "RS-07.AVG", "RS-08.AVG"};
        const std::string from = avgs[pick(5)], to = avgs[pick(5)];
        if (!IsRegularFile(Path(from))) return;
        note("outside: " + to + " rewritten as " + from);
        writeOutside(to, Bytes(Path(from)));
    }
    void outsideSimple() {
        std::string text;
        for (const std::string& name : st_.Folder.PlotFileList)
            if (pick(3))
                text += name + "\t" + std::to_string(600 + pick(80)) + "\t" +
                        std::to_string(5 + pick(3)) + "\t" + std::to_string(2 + pick(9)) +
                        "\t1.5\r\n";
        note("outside: Simple.AVG");
        writeOutside(std::string(SimpleAvgFileName), text);
    }

    // The watcher's look at the folder once it has settled (or F5).
    void refresh() {
        note("refresh");
        const std::size_t questions = ui_.Questions.size();
        const FolderStamps now = StampFolder(dir_.path());
        const FolderChanges all = CompareStamps(known_, now);
        const FolderChanges changes = WithoutOwnWrites(all, dir_.path(), known_, now);
        known_ = now;
        TakeOwnWritesIntoBaseline(st_, all, changes, baseline_);
        const RefreshPlan plan = PlanRefresh(st_, changes);
        if (!plan.Empty()) {
            const RefreshReport r = ApplyRefresh(st_, ui_, plan, baseline_);
            note("(" + RefreshNote(r) + ")");
        }
        (void)questions;
        outside_.clear();
        done(Origin::Refresh);
        checkAgainstDisk();
    }

    void step() {
        switch (pick(20)) {
        case 0:
            return userOpen();
        case 1:
            return userCombine();
        case 2:
        case 3:
            return userHide();
        case 4:
            return userRecolour();
        case 5:
            return userZoom();
        case 6:
            return userComment();
        case 7:
            return userSimpleAverages();
        case 8:
        case 9:
            return userCurvesViewClick();
        case 10:
        case 11:
            return userUndo();
        case 12:
            return userRedo();
        case 13:
            return userSession();
        case 14:
            return outsidePlot();
        case 15:
            return outsideComments();
        case 16:
            return outsideAvg();
        case 17:
            return outsideSimple();
        default:
            return refresh();
        }
    }

    void done(Origin origin) {
        history_.changed(st_, origin);
        // A load reads the folder's side files (after saving the comments):
        // what they hold is the baseline of unsaved entries, as the watcher
        // keeps it.
        if (origin == Origin::Load || origin == Origin::Session) baseline_ = BaselineOf(st_);
        // Simple averages computed by the user are written at once: saved.
        StateSnapshot now = TakeSnapshot(st_);
        const ChangeSet changes = ChangesBetween(last_, now);
        last_ = std::move(now);
        if (origin == Origin::User && changes.Has(ChangeSimpleAverages)) {
            baseline_.Names = st_.Folder.PlotFileList;
            baseline_.SimpleAverages = st_.Folder.SimpleAverages;
        }
        // A load or a refresh reads Comments.dat: the user's edits were saved.
        if (origin == Origin::Load && commentEdited_) {
            commentsBytes_ = Bytes(CommentsPath());
            commentEdited_ = false;
        }
    }

    // --- Checks ---

    void check() {
        // The program's own writes are not outside changes; every outside
        // change not yet taken in is one.
        const FolderStamps now = StampFolder(dir_.path());
        const FolderChanges seen =
            WithoutOwnWrites(CompareStamps(known_, now), dir_.path(), known_, now);
        std::set<std::string> seenNames;
        for (const auto* names : {&seen.Added, &seen.Changed, &seen.Removed})
            seenNames.insert(names->begin(), names->end());
        for (const std::string& name : seenNames)
            if (!outside_.count(name)) fail("own write seen as an outside change: " + name);
        for (const auto& [name, stamp] : outside_) {
            // Still as the outside program left it (the program may have
            // written over it since: then it is its own).
            const auto it = now.find(name);
            const bool asLeft = stamp ? it != now.end() && it->second == *stamp : it == now.end();
            const auto was = known_.find(name);
            const bool differs =
                stamp ? was == known_.end() || !(was->second == *stamp) : was != known_.end();
            if (asLeft && differs && !seenNames.count(name))
                fail("outside change not seen: " + name);
        }

        // Simple.AVG holds the state's simple averages (unless changed from outside).
        if (!outside_.count(std::string(SimpleAvgFileName)) && IsRegularFile(Path("Simple.AVG"))) {
            FolderData read;
            read.PlotFileList = st_.Folder.PlotFileList;
            read.SimpleAverages.assign(read.PlotFileList.size(), tSimpleAverage());
            ReadSimpleAvg(read, dir_.path());
            auto mine = st_.Folder.SimpleAverages;
            mine.resize(read.PlotFileList.size());
            for (std::size_t i = 0; i < mine.size(); ++i)
                if (std::abs(mine[i].Xm - read.SimpleAverages[i].Xm) > 0.01 ||
                    mine[i].nR != read.SimpleAverages[i].nR)
                    fail("Simple.AVG and the state differ for " + read.PlotFileList[i] + " (" +
                         std::to_string(read.SimpleAverages[i].Xm) + " " +
                         std::to_string(mine[i].Xm) + ")");
        }
        // Comments.dat changes only after a comment edit or from outside.
        const std::string comments = Bytes(CommentsPath());
        if (comments != commentsBytes_) {
            if (!commentEdited_ && !outside_.count(std::string(CommentsFileName)))
                fail("Comments.dat changed without a comment edit");
            commentsBytes_ = comments;
        }

        // The table's row, the Curves view and the chart show one state.
        AveragesTable table;
        FillAveragesTable(st_.Folder, dir_.path(), table);
        if (table.Rows.size() != st_.Folder.PlotFileList.size())
            fail("the table has another number of rows than the folder");
        // The Curves view of the loaded file's row (the one the table selects)
        // and of one other row.
        std::set<std::size_t> rows;
        if (!st_.Model.PlotFiles.empty())
            if (const int i = FindInPlotFileList(st_.Folder.PlotFileList,
                                                 FileNameOf(st_.Model.PlotFiles.back()));
                i >= 0)
                rows.insert(std::size_t(i));
        if (!table.Rows.empty()) rows.insert(std::size_t(pick(int(table.Rows.size()))));
        for (const std::size_t i : rows) {
            if (i >= table.Rows.size() || i >= st_.Folder.PlotFileList.size()) continue;
            const CurvesViewContent v = CurvesViewOf(st_, int(i));
            if (v.File != table.Rows[i].File) fail("the Curves view shows another file");
            if (!(v.Average == st_.Folder.SimpleAverages[i]))
                fail("the Curves view's average is not the table's");
            // A loaded file deleted from outside is not read for the view.
            if (!v.AloneOnChart || !v.Readable) continue;
            std::vector<int> hiddenRows, hiddenSeries;
            for (const CurvesViewRow& r : v.Rows)
                if (r.Hidden) hiddenRows.push_back(r.Number);
            for (std::size_t s = 0; s < st_.EquilibriaView.Checked.size(); ++s)
                if (!st_.EquilibriaView.Checked[s]) hiddenSeries.push_back(int(s + 1));
            if (hiddenRows != hiddenSeries)
                fail("the Curves view's hidden rows are not the chart's");
        }
        if (st_.Chart.Series.size() != st_.EquilibriaView.Items.size())
            fail("the chart and the Equilibria list differ");
        for (std::size_t s = 0; s < st_.Chart.Series.size(); ++s)
            if (st_.Chart.Series[s].Active != bool(st_.EquilibriaView.Checked[s]))
                fail("a series shown differs from its check mark");
    }

    // After a refresh: the state is what the files say.
    void checkAgainstDisk() {
        if (st_.Folder.PlotFileList != plotFilesOnDisk())
            fail("the plot-file list is not the folder's");
        AppState fresh;
        fresh.Config = st_.Config;
        fresh.Model = st_.Model; // the averages are shown in the units of the loaded plots
        ScriptedUi quiet;
        LoadFolderSideFiles(fresh, quiet);
        known_ = StampFolder(dir_.path()); // Averages.dat the fresh read may write
        // The averages as the package wrote them. (The axis kinds a slot
        // keeps are left out: Averages.dat keeps those of the plot file as it
        // was when its .AVG was read, and only a load of the file reads them
        // anew - a file replaced from outside by another's content shows it.)
        const auto& a = fresh.Folder.AvgSlots;
        const auto& b = st_.Folder.AvgSlots;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            bool same = bool(a[i]) == bool(b[i]);
            for (int k = 0; same && a[i] && k < AvgKindCount; ++k) {
                const auto &x = a[i]->ByKind[std::size_t(k)], &y = b[i]->ByKind[std::size_t(k)];
                same = x.size() == y.size();
                for (std::size_t n = 0; same && n < x.size(); ++n)
                    same = x[n].X == y[n].X && x[n].Y == y[n].Y && x[n].DX == y[n].DX &&
                           x[n].DY == y[n].DY && x[n].Used == y[n].Used;
            }
            if (!same)
                fail("the averages of " + fresh.Folder.PlotFileList[i] + " are not the files'");
        }
        if (fresh.Folder.FileComments.size() == st_.Folder.FileComments.size() && !commentEdited_ &&
            fresh.Folder.FileComments != st_.Folder.FileComments)
            fail("the comments are not those of Comments.dat");
        for (const std::string& path : st_.Model.PlotFiles) {
            if (!IsRegularFile(path)) continue; // a loaded file deleted stays on the chart
            AppState one;
            one.Config = st_.Config;
            if (!OpenPlotFile(one, quiet, path)) continue;
            const auto j = std::size_t(
                std::find(st_.Model.PlotFiles.begin(), st_.Model.PlotFiles.end(), path) -
                st_.Model.PlotFiles.begin());
            const auto& mine = st_.Model.Plots[j].Curves;
            const auto& disk = one.Model.Plots[0].Curves;
            bool same = mine.size() == disk.size();
            for (std::size_t c = 0; same && c < mine.size(); ++c)
                same = mine[c].Coords == disk[c].Coords && SamePhases(mine[c], disk[c]);
            if (!same) fail("the loaded plot " + FileNameOf(path) + " is not its file");
        }
    }

    unsigned seed_;
    std::mt19937 rng_;
    test::ScratchDir dir_;
    AppState st_;
    ScriptedUi ui_;
    History history_;
    FolderStamps known_;
    FolderBaseline baseline_;
    StateSnapshot last_;
    std::map<std::string, std::optional<FileStamp>> outside_; // outside writes not yet refreshed
    std::string commentsBytes_;
    bool commentEdited_ = false;
    long clock_ = 0;
    std::string fault_, log_;
};

constexpr int StepsPerSequence = 24;

// Seeds that once found a fault, kept so that it stays fixed.
// (An earlier form of the sequences also found that after a load read
// Simple.AVG anew the watcher's baseline still held the old file, so an
// outside rewrite next was refused as "unsaved" entries; its seed runs
// other steps now.)
// 1102: the baseline taken from Simple.AVG as written (two decimals) made the
// average just computed (full precision) look unsaved; an outside rewrite
// was then refused.
// 300270: a refresh changed the axes after a zoom; undo then redo set the
// zoom's axes, not the view as it was before the undo.
// 200356: a plot file replaced on disk listed a curve and a hidden
// equilibrium of the same number; a click on the curve showed the hidden one.
// 100175: a click on a row of a plot file replaced from outside (not read
// again yet) whose number the chart lacks did nothing and said nothing.
// 401019: an undo of a comment edit after the comments were saved was taken
// for a change of the comments that nobody made (the check's own fault: an
// undo of an edit is the user's edit, saved later like any other).
// 501298: an empty Comments.dat written from outside was deleted by the next
// load, which had no comment to save; a file that already holds what would
// be written is now left alone.
constexpr unsigned FoundSeeds[] = {1102, 100175, 200356, 300270, 401019, 501298};

} // namespace

TEST(StateSequences, SeedsThatFoundFaults) {
    for (unsigned seed : FoundSeeds) {
        const std::string fault = Sequence(seed).run(StepsPerSequence);
        EXPECT_EQ(fault, "");
    }
}

TEST(StateSequences, RandomSequencesKeepEveryViewAndTheFilesInStep) {
    const char* seconds = std::getenv("GBX_SEQUENCE_SECONDS");
    const char* start = std::getenv("GBX_SEQUENCE_SEED");
    const auto budget = std::chrono::seconds(seconds ? std::atol(seconds) : 0);
    const auto begin = std::chrono::steady_clock::now();
    unsigned seed = start ? unsigned(std::atol(start)) : 1000;
    int runs = 0;
    // A few hundred sequences, or as many as fit the time given.
    while (seconds ? std::chrono::steady_clock::now() - begin < budget : runs < 200) {
        const std::string fault = Sequence(seed).run(StepsPerSequence);
        ASSERT_EQ(fault, "") << "add " << seed << " to FoundSeeds once fixed";
        ++seed;
        ++runs;
    }
    if (seconds) std::printf("%d sequences without a finding\n", runs);
}
