// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The filtered plot-file copy and "Save GBX file as...": kept records are the
// source's own bytes, and a curve is known by the phases the reader gives it.
#include "model/plot_file_writer.h"

#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "commands/save_plot.h"
#include "model/plot_reader.h"
#include "plotfiles/plot_file_list.h"
#include "test_support.h"
#include "util/files.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace gbx;
using gbx::test::Fields;
using gbx::test::Node;
using gbx::test::ScratchDir;

namespace {

// Pieces of a plot file, each a whole record with its line ends ("\n" is
// replaced by the line end of the case).
const std::string Head = "T(C)\nP(bar)\n  400 800 2000 10000\n";
// A text record: a line count of 1, then one line with four numbers and the text, the same shape
// Text builds.
const std::string Sample = "    1\n  0.0 0.0 0.0 0.0 Sample RS-1, ROCK.CMP\n";

// A curve record: a header whose first field is the number of label lines and whose second matches
// the three nodes written on one line, then one line per label. y shifts the nodes from call to
// call, and an empty list gives a curve with no label.
std::string Labelled(const std::vector<std::string>& labels, double y = 3000) {
    std::string s = Fields({(long long)labels.size(), 3, 0, 0, 1}) + "\n" + Node(500, y) +
                    Node(600, y + 500) + Node(700, y + 1000) + "\n";
    for (const std::string& l : labels)
        s += "  500.0 3000.0 0.0 1  " + l + "\n";
    return s;
}
std::string Text(const std::string& text) {
    return "    1\n 1.0 2.0 3.0 4.0 " + text + "\n";
}
// Swaps every "\n" for end, so one body can be tried with CR LF, LF or CR alone.
std::string WithLineEnd(std::string s, const std::string& end) {
    std::string out;
    for (char c : s)
        out += c == '\n' ? end : std::string(1, c);
    return out;
}

// A plot file read as Open reads it and put on the chart.
struct Loaded {
    ScratchDir dir;
    AppState state;
    ScriptedUi ui;
    std::string path;
    // P1 is set and checked so the file is accepted. A refused file fails the test with the
    // reader's first message. The chart is then built so that the model's equilibria exist for
    // hide and copy.
    explicit Loaded(const std::string& bytes, const std::string& name = "ROCK.P1") {
        state.Config.Extensions = {"P1"};
        state.Config.ExtensionChecked = {true};
        path = dir.write(name, bytes);
        EXPECT_TRUE(OpenPlotFile(state, ui, path)) << (ui.Messages.empty() ? "" : ui.Messages[0]);
        BuildChart(state, true);
    }
    // Unchecks equilibria by their index in the model. The tests below show that curves with the
    // same phases share one index, and so do all curves without labels.
    void hide(std::initializer_list<int> items) {
        for (int i : items)
            SetEquilibriumChecked(state, i, false);
    }
    // Filters the bytes passed in, not the file on disk, against the loaded model.
    FilteredPlotFile copy(const std::string& bytes) const {
        return FilterPlotFile(bytes, state.Model, path);
    }
};

struct SameBytesCase {
    std::string name;
    std::string bytes;
    friend void PrintTo(const SameBytesCase& c, std::ostream* os) { *os << c.name; }
};

class CopyWithAllVisible : public testing::TestWithParam<SameBytesCase> {};

// With every equilibrium visible, line ends, blank lines, a final Ctrl-Z and anything after it
// must come out unchanged. Every loaded curve counts as written.
TEST_P(CopyWithAllVisible, EqualsTheSourceByteForByte) {
    const std::string& bytes = GetParam().bytes;
    Loaded l(bytes);
    const FilteredPlotFile c = l.copy(bytes);
    ASSERT_TRUE(c.Ok()) << c.Error;
    EXPECT_EQ(c.Bytes, bytes);
    EXPECT_EQ(c.CurvesLeftOut, 0);
    EXPECT_EQ(c.CurvesWritten, int(l.state.Model.Plots.at(0).Curves.size()));
    // Curves of equilibria never met are written too.
    EXPECT_EQ(FilterPlotFile(bytes, PlotModel{}, l.path).Bytes, bytes);
}

// Mixes every record shape: a text record, two labelled curves (the first with coefficients), a
// text record between them and a curve with no label.
const std::string Body = Sample + Labelled({"2Grt+Qz", "3Ky"}) + Text("note") +
                         Labelled({"Ky", "Sil"}, 4000) + Labelled({}, 5000);

INSTANTIATE_TEST_SUITE_P(
    LineEndsAndLayouts, CopyWithAllVisible,
    testing::Values(
        SameBytesCase{"CrLf", WithLineEnd(Head + Body, "\r\n")},
        SameBytesCase{"Lf", WithLineEnd(Head + Body, "\n")},
        SameBytesCase{"CrOnly", WithLineEnd(Head + Body, "\r")},
        SameBytesCase{"NoFinalLineEnd", WithLineEnd(Head + Body + "    1\n 1 2 3 4 last", "\r\n")},
        SameBytesCase{"BlankLinesEverywhere",
                      WithLineEnd(Head + "\n  \n" + Sample + "\n" + Fields({2, 3, 0, 0, 1}) +
                                      "\n\n" + Node(500, 3000) + "\n   \n" + Node(600, 3500) +
                                      Node(700, 4000) + "\n\n" +
                                      "  500.0 3000.0 0.0 1  Grt\n\n  500.0 3000.0 0.0 1  Ky\n" +
                                      "\n\n",
                                  "\r\n")},
        SameBytesCase{"CtrlZEnd", WithLineEnd(Head + Body, "\r\n") + "\x1A"},
        SameBytesCase{"BytesAfterCtrlZ", WithLineEnd(Head + Body, "\r\n") + "\x1A junk\r\n"},
        SameBytesCase{"MixedLineEnds", "T(C)\r\nP(bar)\n  400 800 2000 10000\r\n" +
                                           WithLineEnd(Labelled({"Grt", "Ky"}), "\n") +
                                           WithLineEnd(Labelled({"Qz", "Coe"}), "\r\n")}),
    [](const testing::TestParamInfo<SameBytesCase>& i) { return i.param.name; });

// The blank line before the hidden curve and both text records after it go with it. The copy
// resumes at the next visible curve, whose own text record "stays", and Sample, before any curve,
// is kept.
TEST(CopyPlotFile, HidingOneEquilibriumRemovesItsRecordAndTheTextRecordsAfterIt) {
    const std::string first = Labelled({"Grt+Qz", "Ky"});
    const std::string hidden = "\n" + Labelled({"Ky", "Sil"}, 4000);
    const std::string after = Text("after the hidden curve") + "\n" + Text("another");
    const std::string last = Labelled({"Ms+Qz", "Kfs+Sil+H2O"}, 5000) + Text("stays") + "\n";
    const std::string bytes = WithLineEnd(Head + Sample + first + hidden + after + last, "\r\n");
    Loaded l(bytes);
    l.hide({1});
    const FilteredPlotFile c = l.copy(bytes);
    ASSERT_TRUE(c.Ok()) << c.Error;
    EXPECT_EQ(c.Bytes, WithLineEnd(Head + Sample + first + last, "\r\n"));
    EXPECT_EQ(c.CurvesLeftOut, 1);
    EXPECT_EQ(c.CurvesWritten, 2);
}

// "2Qz+Grt" = "3Ky" has the same phases as "Grt+Qz" = "Ky", so hide({0}) removes a and again. Only
// b remains, and two curves count as left out.
TEST(CopyPlotFile, AnEquilibriumPresentTwiceGoesOutTwice) {
    // The same phases with other coefficients and sides are the same equilibrium.
    const std::string a = Labelled({"Grt+Qz", "Ky"}), b = Labelled({"Ky", "Sil"}, 4000),
                      again = Labelled({"2Qz+Grt", "3Ky"}, 5000);
    const std::string bytes = Head + a + b + again;
    Loaded l(bytes);
    l.hide({0});
    EXPECT_EQ(l.copy(bytes).Bytes, Head + b);
    EXPECT_EQ(l.copy(bytes).CurvesLeftOut, 2);
}

// The two unlabelled curves share one equilibrium, so hiding it drops both while the labelled
// curve between them stays.
TEST(CopyPlotFile, CurvesWithoutLabelsGoTogether) {
    const std::string bare1 = Labelled({}), labelled = Labelled({"Ky", "Sil"}, 4000),
                      bare2 = Labelled({}, 5000);
    const std::string bytes = Head + bare1 + labelled + bare2;
    Loaded l(bytes);
    l.hide({2});
    EXPECT_EQ(l.copy(bytes).Bytes, Head + labelled);
}

// A reaction over three label lines has all its phases (Grt, Ky, Qz, Sil); its
// last two lines alone would name the equilibrium Ky = Sil of another curve.
struct ThreeLinesCase {
    std::string name;
    int hidden;
    bool threeLinesKept, kySilKept;
    friend void PrintTo(const ThreeLinesCase& c, std::ostream* os) { *os << c.name; }
};

class ThreeLabelLines : public testing::TestWithParam<ThreeLinesCase> {};

// Each case hides one equilibrium and expects only that curve gone. If the first curve were known
// only by its last two label lines, hiding Ky = Sil would remove both curves.
TEST_P(ThreeLabelLines, TheCurveIsKnownByAllItsPhases) {
    const ThreeLinesCase& t = GetParam();
    const std::string three = Labelled({"2Grt+Qz=", "Ky", "Sil"}),
                      kySil = Labelled({"Ky", "Sil"}, 4000);
    const std::string bytes = Head + three + kySil;
    Loaded l(bytes);
    l.hide({t.hidden});
    EXPECT_EQ(l.copy(bytes).Bytes,
              Head + (t.threeLinesKept ? three : "") + (t.kySilKept ? kySil : ""));
}

INSTANTIATE_TEST_SUITE_P(HideEither, ThreeLabelLines,
                         testing::Values(ThreeLinesCase{"ThreeLineCurve", 0, false, true},
                                         ThreeLinesCase{"KySil", 1, true, false}),
                         [](const auto& i) { return i.param.name; });

// The nodes on this line have X and Y with no blank between them, yet the reader finds three nodes
// (asserted). The copy must count the record's lines the same way, so hiding it removes exactly
// these lines and the next record stays whole.
TEST(CopyPlotFile, CoordinatesThatFillTheirColumnsAreCountedAsTheReaderCountsThem) {
    // Three nodes on one line whose X and Y touch: five blank-separated fields.
    const std::string touching = Fields({2, 3, 0, 0, 1}) +
                                 "\r\n1234.5678912345.6789 11234.5678912345.6789 1"
                                 "1234.5678912345.6789 1\r\n"
                                 "  500.0 3000.0 0.0 1  Grt+Qz\r\n"
                                 "  500.0 3000.0 0.0 1  Ky\r\n";
    const std::string next = WithLineEnd(Labelled({"Ky", "Sil"}, 4000), "\r\n");
    const std::string head = WithLineEnd(Head, "\r\n");
    Loaded l(head + touching + next);
    ASSERT_EQ(l.state.Model.Plots.at(0).Curves.at(0).Coords.size(), 3u);
    l.hide({0});
    EXPECT_EQ(l.copy(head + touching + next).Bytes, head + next);
}

// The header promises three nodes but the file ends after one, and the reader still accepts the
// file. The copy drops the incomplete record together with the blank line before it, keeps the
// Ctrl-Z and says why in Note.
TEST(CopyPlotFile, ARecordCutShortByTheEndIsLeftOut) {
    const std::string whole = Head + Labelled({"Grt", "Ky"});
    const std::string cut = Fields({2, 3, 0, 0, 1}) + "\n" + Node(500, 3000) + "\n";
    Loaded l(whole + "\n" + cut);
    const FilteredPlotFile c = l.copy(whole + "\n" + cut + "\x1A");
    EXPECT_EQ(c.Bytes, whole + "\x1A");
    EXPECT_NE(c.Note.find("ends inside the record"), std::string::npos) << c.Note;
}

TEST(CopyPlotFile, ARefusedSourceGivesTheReadersMessageAndWritesNothing) {
    ScratchDir dir;
    const std::string src = dir.write("BAD.P1", Head + "   x2    3\n");
    const std::string dest = JoinPath(dir.path(), "OUT.P1");
    // A source the reader refuses gives the reader's message, with the file and line, and no
    // destination. A missing source gives "can not open" with the system's reason.
    const PlotCopyResult r = CopyPlotFileFiltered(PlotModel{}, src, dest);
    EXPECT_EQ(r.Error, "Error: incorrect number of labels:    x2 (plot-file " + src + ", line 4)");
    EXPECT_FALSE(std::filesystem::exists(dest));
    EXPECT_EQ(CopyPlotFileFiltered(PlotModel{}, JoinPath(dir.path(), "NONE.P1"), dest).Error,
              "Error: can not open plot-file " + JoinPath(dir.path(), "NONE.P1") +
                  ": No such file or directory");
}

TEST(CopyPlotFile, AFailedWriteLeavesTheDestinationWhole) {
    ScratchDir dir;
    const std::string src = dir.write("ROCK.P1", Head + Labelled({"Grt", "Ky"}));
    // A folder in the destination's place cannot be replaced by a file.
    const std::string dest = JoinPath(dir.path(), "TAKEN.P1");
    std::filesystem::create_directories(JoinPath(dest, "inside"));
    // The write goes through a temporary file. With a folder in the destination's place it fails,
    // the folder and its contents survive, and the listing shows only the source.
    const PlotCopyResult r = CopyPlotFileFiltered(PlotModel{}, src, dest);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Error, dest + " could not be written: a folder, not a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(JoinPath(dest, "inside")));
    // and no temporary file stays behind
    EXPECT_EQ(ListFiles(dir.path()), std::vector<std::string>{"ROCK.P1"});
}

TEST(SavePlotFile, OntoTheSourceItselfRewritesItAndOpensItAfresh) {
    const std::string keep = Labelled({"Grt+Qz", "Ky"}), drop = Labelled({"Ky", "Sil"}, 4000);
    Loaded l(Head + Sample + keep + drop);
    l.state.Config.PlotPaths = {"/elsewhere"};
    l.hide({1});
    // Saving over the loaded file writes back only the kept records and reloads them as if opened
    // afresh. The result is one plot with one curve, the file's folder as working folder and first
    // recent folder ahead of "/elsewhere", and a plot-file list read again.
    EXPECT_TRUE(SavePlotFileAs(l.state, l.ui, l.path, l.path));
    EXPECT_EQ(ReadFileBytes(l.path), Head + Sample + keep);
    const PlotModel& m = l.state.Model;
    ASSERT_EQ(m.Plots.size(), 1u);
    EXPECT_EQ(m.PlotFiles, std::vector<std::string>{l.path});
    EXPECT_EQ(m.Plots[0].Curves.size(), 1u);
    EXPECT_EQ(m.WorkDir, l.dir.path());
    EXPECT_EQ(l.state.Config.PlotPaths.front(), l.dir.path());
    EXPECT_EQ(l.state.Folder.PlotFileList, std::vector<std::string>{"ROCK.P1"});
}

TEST(SavePlotFile, IntoAnotherFolderMakesItTheWorkingFolder) {
    Loaded l(Head + Labelled({"Grt", "Ky"}) + Labelled({"Ky", "Sil"}, 4000));
    ScratchDir other;
    const std::string dest = JoinPath(other.path(), "REDUCED.P1");
    l.hide({0});
    ASSERT_EQ(l.state.Folder.FileComments.size(), 1u);
    l.state.Folder.FileComments[0] = "typed before saving";
    // Saving elsewhere first stores the comments of the folder being left, one "name=comment" line
    // ending in CR LF. It then loads the copy from the new folder, while the source keeps its
    // hidden curve.
    ASSERT_TRUE(SavePlotFileAs(l.state, l.ui, l.path, dest));
    // The comments of the folder left behind are saved on the way.
    EXPECT_EQ(ReadFileBytes(JoinPath(l.dir.path(), "Comments.dat")),
              "ROCK.P1=typed before saving\r\n");
    EXPECT_EQ(l.state.Model.WorkDir, other.path());
    EXPECT_EQ(l.state.Model.PlotFiles, std::vector<std::string>{dest});
    EXPECT_EQ(l.state.Model.Plots.at(0).Curves.size(), 1u);
    // The source is untouched.
    EXPECT_EQ(ReadFileBytes(l.path),
              Head + Labelled({"Grt", "Ky"}) + Labelled({"Ky", "Sil"}, 4000));
}

TEST(SavePlotFile, AFailedCopyReloadsNothing) {
    Loaded l(Head + Labelled({"Grt", "Ky"}));
    const std::string dest = JoinPath(JoinPath(l.dir.path(), "no-such-folder"), "OUT.P1");
    // The missing folder leaves no place for the temporary file, and the message names that
    // folder. The loaded file list stays as it was.
    EXPECT_FALSE(SavePlotFileAs(l.state, l.ui, l.path, dest));
    ASSERT_FALSE(l.ui.Messages.empty());
    EXPECT_EQ(l.ui.Messages.back(), dest +
                                        " could not be written: No such file or directory (no "
                                        "temporary file could be made in " +
                                        FolderOf(dest) + ")");
    EXPECT_EQ(l.state.Model.PlotFiles, std::vector<std::string>{l.path});
}

TEST(SavePlotFile, NoSelectedPlotFileIsAnError) {
    ScriptedUi ui;
    AppState state;
    state.Folder.PlotFileList = {"A.P1"};
    // Index -1 means no row is selected and gives one error message. Index 0 joins the working
    // folder with the listed name.
    EXPECT_FALSE(SelectedPlotFile(state.Folder.PlotFileList, state.Model.WorkDir, ui, -1));
    EXPECT_EQ(ui.Messages, std::vector<std::string>{
                               "Error: no plot-file is selected in the Plot-files window!"});
    state.Model.WorkDir = "/data";
    EXPECT_EQ(SelectedPlotFile(state.Folder.PlotFileList, state.Model.WorkDir, ui, 0),
              "/data/A.P1");
}

} // namespace
