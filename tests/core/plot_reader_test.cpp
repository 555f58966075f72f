// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/read_plot.h"
#include "model/plot_reader.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gbx;
using gbx::test::Fields;
using gbx::test::Node;
using gbx::test::ScratchDir;

namespace {

const std::string Head = "T(C)\r\nP(bar)\r\n  400 800 2000 10000\r\n";

// A curve record: header with L labels and the nodes, then the label lines.
std::string Curve(int labels, const std::vector<std::pair<double, double>>& nodes,
                  const std::vector<std::string>& labelTexts, int fourth = 1) {
    // The header fields are label count, node count, a third field, then symbol and width. The
    // closing 1 is the width, read back as Width 1; no line type or colour field is written.
    std::string s = Fields({labels, (long long)nodes.size(), 0, 0, 1}) + "\r\n";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        s += Node(nodes[i].first, nodes[i].second);
        // Nodes go three to a line, and the last line is closed even when it holds fewer.
        if (i % 3 == 2 || i + 1 == nodes.size()) s += "\r\n";
    }
    for (const std::string& t : labelTexts)
        s += "  500.0 3000.0 0.0 " + std::to_string(fourth) + "  " + t + "\r\n";
    return s;
}

// Every load shares one scratch folder and one AppState, so successive files combine into the same
// model; the scripted UI's Messages and Questions also pile up across loads.
struct Loaded {
    ScratchDir dir;
    AppState state;
    ScriptedUi ui;
    bool ok = false;
    bool load(const std::string& bytes, const std::string& name = "A.P1", bool ranges = true) {
        state.Model.WorkDir = dir.path();
        ok = ReadPlotFile(state, ui, dir.write(name, bytes), ranges);
        return ok;
    }
    // at() throws instead of reading past the end when a refused file added no plot.
    const tPlot& plot(int i = 0) const { return state.Model.Plots.at(std::size_t(i)); }
};

TEST(PlotReader, ReadsTitlesRangesCurvesAndInformation) {
    Loaded l;
    ASSERT_TRUE(l.load(
        Head + "    1\r\n 0 0 0 0 Sample RS-1\r\n" +
        Curve(2, {{500, 3000}, {600, 5000}, {700, 7000}, {750, 8000}}, {"2Grt + Qz", "3Ky"})));
    EXPECT_TRUE(l.ui.Messages.empty());
    const tPlot& p = l.plot();
    // The literal is split because \xB0 followed directly by C would be read as one longer hex
    // escape.
    EXPECT_EQ(p.AxisTitle[0], "T(\xB0"
                              "C)");
    EXPECT_EQ(p.AxisTitle[1], "P(kbar)");
    EXPECT_EQ(p.Range[0][0], 400);
    EXPECT_EQ(p.Range[1][1], 10);
    ASSERT_EQ(p.Curves.size(), 1u);
    const tCurve& c = p.Curves[0];
    EXPECT_EQ(c.LineNo, 6);
    ASSERT_EQ(c.Coords.size(), 4u);
    // Y values are divided by 1000 because the title says bar, so 5000 becomes 5.
    EXPECT_EQ(c.Coords[1], (XYCoord{600, 5}));
    ASSERT_EQ(c.PhaseCount, 3);
    // The blanks in the label text "2Grt + Qz" are not kept.
    EXPECT_EQ(WrittenReaction(c), "2Grt+Qz=3Ky");
    EXPECT_EQ(c.Width, 1);
    // With no colour field in the header, the curve is grey.
    EXPECT_EQ(c.Color, CurveGrey);
    // The text record keeps only its text after the four numbers, followed by a blank line.
    EXPECT_EQ(l.state.Model.PlotInfo, std::vector<std::string>{"Sample RS-1\r\n\r\n"});
    EXPECT_EQ(l.state.Model.AxisRange[1][0], 2);
}

// title is the raw axis title; shown, fromLog and kbar are what the reader must make of it under
// the two options.
struct TitleCase {
    std::string name;
    std::string title;
    bool log2a, bar2kbar;
    std::string shown;
    bool fromLog, kbar;
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

class TitleRewriting : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleRewriting, RewritesAtMostOneRule) {
    const TitleCase& t = GetParam();
    PlotParseOptions o;
    o.Log2a = t.log2a;
    o.Bar2kbar = t.bar2kbar;
    o.ReadRanges = true;
    // The first title is padded with blanks to show that they are trimmed. With the ranges 1 2 3
    // 4, Range[0][0] tells how the X value was converted.
    const std::string bytes = "  " + t.title + "  \r\n" + t.title + "\r\n 1 2 3 4\r\n";
    const PlotParseResult r = ParsePlotFile(bytes, PlotModel(), o);
    ASSERT_FALSE(r.Refused) << r.Error;
    EXPECT_EQ(r.Plot.AxisTitle[0], t.shown);
    EXPECT_EQ(r.Plot.FromLog[0], t.fromLog);
    EXPECT_EQ(r.Plot.Kbar[0], t.kbar);
    // The raw 1 becomes 10 to the power 1 on a log axis and 1/1000 on a bar axis turned into kbar.
    const double expected = t.fromLog ? 10.0 : t.kbar ? 0.001 : 1.0;
    EXPECT_DOUBLE_EQ(r.Plot.Range[0][0], expected);
}

// LogWinsOverBar shows that only one rule applies: "Log P(bar)" loses its Log but keeps bar, so
// FromLog is set and Kbar is not. CutToThirty keeps the first 30 characters.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleRewriting,
    testing::Values(TitleCase{"LogWithLog2a", "Log a(H2O)", true, true, "a(H2O)", true, false},
                    TitleCase{"LogWithoutLog2a", "Log a(H2O)", false, true, "Log a(H2O)", false,
                              false},
                    TitleCase{"BarWithBar2kbar", "P(bar)", false, true, "P(kbar)", false, true},
                    TitleCase{"BarWithoutBar2kbar", "P(bar)", false, false, "P(bar)", false, false},
                    TitleCase{"DegreeSign", "T(C)", true, true,
                              "T(\xB0"
                              "C)",
                              false, false},
                    TitleCase{"LogWinsOverBar", "Log P(bar)", true, true, "P(bar)", true, false},
                    TitleCase{"CutToThirty", "A very long axis title of forty chars..", false,
                              false, "A very long axis title of fort", false, false}),
    [](const testing::TestParamInfo<TitleCase>& i) { return i.param.name; });

TEST(PlotReader, LogarithmicAxisTurnsNodesIntoPowersOfTen) {
    Loaded l;
    l.state.Config.Log2a = true;
    // Only the Y title starts with Log, so the Y range -2..0 and the node Y values become powers
    // of ten, while X stays linear.
    ASSERT_TRUE(
        l.load("T(C)\r\nLog a(H2O)\r\n 400 800 -2 0\r\n" + Curve(0, {{500, -1}, {600, 0}}, {})));
    const tPlot& p = l.plot();
    // 10 to the -2 is 0.01; the node values -1 and 0 give 0.1 and 1.
    EXPECT_DOUBLE_EQ(p.Range[1][0], 0.01);
    EXPECT_DOUBLE_EQ(p.Curves[0].Coords[0].Y, 0.1);
    EXPECT_DOUBLE_EQ(p.Curves[0].Coords[1].Y, 1.0);
    EXPECT_DOUBLE_EQ(p.Curves[0].Coords[1].X, 600);
}

TEST(PlotReader, CloseNodesAreDroppedButFirstAndLastStay) {
    Loaded l;
    l.state.Config.CleanClose = true;
    l.state.Config.MinDistDiv = 40; // ranges 0..400 give a distance of 10
    ASSERT_TRUE(l.load("X\r\nY\r\n0 400 0 400\r\n" +
                       Curve(0, {{100, 100}, {105, 105}, {111, 100}, {200, 200}, {200, 200}}, {})));
    const auto& c = l.plot().Curves[0].Coords;
    // (100,100) is kept as the first node. (105,105) lies closer than 10 and is dropped. (111,100)
    // lies 11 away and stays. The second (200,200) is at distance 0 but is the last node, so it
    // stays too.
    EXPECT_EQ(c, (aXYCoord{{100, 100}, {111, 100}, {200, 200}, {200, 200}}));
}

TEST(PlotReader, HeaderKindsAndLabelModes) {
    Loaded l;
    // This builds a text record padded with blanks, a curve of 12 nodes with no labels, one curve
    // with three labels and one with four.
    const std::string text = Head + "    1\r\n0 0 0 0   note  \r\n" + Fields({0, 12, 0, 0, 0}) +
                             "\r\n" +
                             [] {
                                 std::string s;
                                 // Twelve nodes fill four lines of three.
                                 for (int i = 0; i < 12; ++i)
                                     s += Node(400 + i, 3000) + (i % 3 == 2 ? "\r\n" : "");
                                 return s;
                             }() +
                             Curve(3, {{500, 3000}, {600, 4000}}, {"2Grt+Qz=", "Ky", "Sil"}) +
                             Curve(4, {{500, 3000}, {600, 4000}}, {"Alm", "Py", "Ann", "Phl"});
    ASSERT_TRUE(l.load(text));
    const auto& curves = l.plot().Curves;
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].Coords.size(), 12u);
    EXPECT_EQ(curves[0].PhaseCount, 0);
    // The first label already ends with "=", and the other two follow on the right-hand side.
    EXPECT_EQ(WrittenReaction(curves[1]), "2Grt+Qz=Ky+Sil");
    EXPECT_EQ(curves[1].Coefs[1], -1); // Ky, sorted after Grt
    // With four labels only the second one is the right-hand side.
    EXPECT_EQ(WrittenReaction(curves[2]), "Alm=Py+Ann+Phl");
    // Ann, second after sorting (Alm, Ann, Phl, Py), keeps a positive coefficient even though the
    // written reaction shows it after "=".
    EXPECT_EQ(curves[2].Coefs[1], 1); // Ann
    // The leading and trailing blanks of the note are gone.
    EXPECT_EQ(l.state.Model.PlotInfo[0], "note\r\n\r\n");
}

TEST(PlotReader, LabelsWithAnotherFourthNumberAreIgnored) {
    Loaded l;
    // The first curve's labels have fourth numbers 7 and 8, the second curve's 5, 6 and 5; only
    // the labels sharing the fourth number of their record's first label remain.
    std::string rec = Fields({2, 2, 0, 0, 0}) + "\r\n" + Node(1, 1) + Node(2, 2) + "\r\n" +
                      " 1 2 3 7 Grt\r\n 1 2 3 8 Ky\r\n" + Fields({3, 1, 0, 0, 0}) + "\r\n" +
                      Node(1, 1) + "\r\n 1 2 3 5 Qz\r\n 1 2 3 6 Ky\r\n 1 2 3 5 Sil\r\n";
    ASSERT_TRUE(l.load(Head + rec));
    EXPECT_EQ(WrittenReaction(l.plot().Curves[0]), "Grt");
    EXPECT_EQ(WrittenReaction(l.plot().Curves[1]), "Qz+Sil");
}

TEST(PlotReader, FreeFormatNumbersMayCrossLinesAndLineNumbersFollow) {
    Loaded l;
    ASSERT_TRUE(l.load("X\r\nY\r\n 400\r\n 800\r\n 2 10\r\n\r\n\r\n" + Curve(2, {{500, 3000}}, {}) +
                       " 1 2\r\n 3\r\n 1 Grt\r\n 1 2 3 1 Qz\r\n" + Curve(0, {{500, 3000}}, {})));
    const auto& curves = l.plot().Curves;
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].LineNo, 8);
    EXPECT_EQ(WrittenReaction(curves[0]), "Grt=Qz");
    EXPECT_EQ(curves[1].LineNo, 14);
}

TEST(PlotReader, LineEndsOfEveryKind) {
    const std::string crlf = Head + Curve(2, {{500, 3000}, {600, 4000}}, {"Ky", "Sil"});
    std::string lf, cr;
    for (char c : crlf)
        if (c != '\r') lf += c;
    for (char c : crlf)
        if (c != '\n') cr += c;
    std::string crcrlf; // a file converted twice from DOS text
    for (char c : crlf)
        crcrlf += c == '\r' ? std::string("\r\r") : std::string(1, c);
    // Drops the final CR LF.
    const std::string noFinalBreak = crlf.substr(0, crlf.size() - 2);
    const std::string ctrlZ = crlf + "\x1A";
    // Every form must read as the same curve, without any message.
    for (const std::string& bytes : {crlf, lf, cr, crcrlf, noFinalBreak, ctrlZ}) {
        Loaded l;
        ASSERT_TRUE(l.load(bytes)) << (l.ui.Messages.empty() ? "" : l.ui.Messages[0]);
        EXPECT_TRUE(l.ui.Messages.empty());
        ASSERT_EQ(l.plot().Curves.size(), 1u);
        EXPECT_EQ(WrittenReaction(l.plot().Curves[0]), "Ky=Sil");
        EXPECT_EQ(l.plot().Curves[0].Coords.size(), 2u);
    }
}

// body follows Head; message is the expected start of the shown text; line is the file line that
// must be named.
struct BadCase {
    std::string name;
    std::string body; // after the head
    std::string message;
    int line; // where the fault stands
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedFile : public testing::TestWithParam<BadCase> {};

// A refused file shows its message, naming the file and the line of the
// fault, and leaves the model exactly as it was.
TEST_P(RefusedFile, ShowsTheMessageAndLeavesTheModelAlone) {
    const BadCase& b = GetParam();
    Loaded l;
    // A good first file gives the model content that the refused load must leave untouched.
    ASSERT_TRUE(l.load(Head + Curve(2, {{500, 3000}}, {"Ky", "Sil"}), "GOOD.P1"));
    // The copy is taken before the bad load, so it can be compared afterwards.
    const PlotModel before = l.state.Model;
    EXPECT_FALSE(l.load(Head + b.body, "BAD.P1"));
    ASSERT_EQ(l.ui.Messages.size(), 1u);
    // Only the start is compared, since the message goes on with the file name and line.
    EXPECT_EQ(l.ui.Messages[0].substr(0, b.message.size()), b.message);
    const std::string where = "BAD.P1, line " + std::to_string(b.line);
    EXPECT_NE(l.ui.Messages[0].find(where), std::string::npos) << l.ui.Messages[0];
    EXPECT_EQ(l.state.Model.Plots.size(), before.Plots.size());
    EXPECT_EQ(l.state.Model.PlotFiles, before.PlotFiles);
    EXPECT_EQ(l.state.Model.PlotInfo, before.PlotInfo);
    EXPECT_EQ(l.state.Model.AxisRange, before.AxisRange);
}

// Ends the header line and adds one node line, so only the header field under test can be wrong.
const std::string Good = "\r\n" + Node(500, 3000) + "\r\n";

// Header fields are five characters wide, and the message quotes the bad field as it stands,
// blanks included. Node counts of 0 and 256 are refused. Coordinate errors point at the node line
// after the header, and eleven phases over two labels are blamed on the second label's line.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedFile,
    testing::Values(
        BadCase{"Labels", "  x 2    1\r\n", "Error: incorrect number of labels:   x 2", 4},
        BadCase{"LabelsTrailingBlank", "   2     1\r\n", "Error: incorrect number of labels:    2 ",
                4},
        BadCase{"Nodes", "    0  1x     0    0    0" + Good,
                "Error: incorrect number of nodes:   1x", 4},
        BadCase{"NodesZero", Fields({0, 0, 0, 0, 0}) + Good,
                "Error: incorrect number of nodes:     0", 4},
        BadCase{"NodesOver255", Fields({0, 256, 0, 0, 0}) + Good,
                "Error: incorrect number of nodes:   256", 4},
        BadCase{"Symbol", "    0    1    0  abc    0" + Good, "Error: incorrect symbol type:   abc",
                4},
        BadCase{"Width", "    0    1    0    0    ?" + Good, "Error: incorrect line width:     ?",
                4},
        BadCase{"WidthMissing", "    0    1    0    0" + Good, "Error: incorrect line width: ", 4},
        BadCase{"LineType", Fields({0, 1, 0, 0, 0, 0}) + "  1.5    0" + Good,
                "Error: incorrect line type:   1.5", 4},
        BadCase{"Color", Fields({0, 1, 0, 0, 0, 0, 0}) + "  red" + Good,
                "Error: incorrect line color:   red", 4},
        BadCase{"X", Fields({0, 1, 0, 0, 0}) + "\r\n   50x.000  3000.000 1\r\n",
                "Error: incorrect X-coordinate:    50x.000", 5},
        BadCase{"Y", Fields({0, 1, 0, 0, 0}) + "\r\n   500.000  3000,00 1\r\n",
                "Error: incorrect Y-coordinate:   3000,00 ", 5},
        BadCase{"TextNumbers", "    1\r\n 0 zero 0 0 text\r\n",
                "Error: incorrect number in plot-file", 5},
        BadCase{"LabelNumbers", Fields({2, 1, 0, 0, 0}) + Good + " 1 2 3 x Ky\r\n 1 2 3 1 Sil\r\n",
                "Error: incorrect number in plot-file", 6},
        BadCase{"ElevenPhases",
                Fields({2, 1, 0, 0, 0}) + Good + " 1 1 1 1 A+B+C+D+E+F\r\n 1 1 1 1 G+H+I+J+K\r\n",
                "Error: more than 10 phases", 7},
        BadCase{"DigitsOnly", Fields({2, 1, 0, 0, 0}) + Good + " 1 1 1 1 2+Grt\r\n 1 1 1 1 Ky\r\n",
                "Error: a coefficient without a phase name", 6}),
    [](const testing::TestParamInfo<BadCase>& i) { return i.param.name; });

TEST(PlotReader, MalformedRangesLineIsRefusedWithFileAndLine) {
    Loaded l;
    EXPECT_FALSE(l.load("T(C)\r\nP(bar)\r\n 400 eight 2 10\r\n"));
    ASSERT_EQ(l.ui.Messages.size(), 1u);
    EXPECT_NE(l.ui.Messages[0].find("A.P1, line 3: eight"), std::string::npos);
    EXPECT_TRUE(l.state.Model.Plots.empty());
}

// A file without its head (titles and axis ranges) is refused with a message
// that says so, before the question about differing axes is asked.
TEST(PlotReader, EmptyOrHeadlessFileIsRefusedBeforeAnyQuestion) {
    // The first three cases have no text at all (blanks or a lone Ctrl-Z); the others stop before
    // four range numbers are complete.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "is empty"},
        {" \r\n\r\n  \r\n", "is empty"},
        {"\x1A", "is empty"},
        {"X-title only", "axis ranges are missing in plot-file"},
        {"X\r\nY\r\n", "axis ranges are missing in plot-file"},
        {"X\r\nY\r\n 400 800\r\n", "axis ranges are missing in plot-file"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        Loaded l;
        // A good plot is loaded first, so a second file with other titles would otherwise lead to
        // the axes question.
        ASSERT_TRUE(l.load(Head, "A.P1"));
        EXPECT_FALSE(l.load(bytes, "EMPTY.P1"));
        EXPECT_TRUE(l.ui.Questions.empty());
        ASSERT_EQ(l.ui.Messages.size(), 1u);
        EXPECT_NE(l.ui.Messages[0].find(message), std::string::npos) << l.ui.Messages[0];
        EXPECT_NE(l.ui.Messages[0].find("EMPTY.P1"), std::string::npos) << l.ui.Messages[0];
        // The first plot stays and nothing is added.
        EXPECT_EQ(l.state.Model.Plots.size(), 1u);
    }
}

// Wherever the file ends inside a record (between lines or inside a field),
// the complete records stay and the unfinished one is left out with a note.
TEST(PlotReader, FileEndingInsideARecordKeepsTheCompleteRecords) {
    const std::string complete = Head + Curve(2, {{500, 3000}}, {"Ky", "Sil"});
    const std::string header = Fields({2, 3, 0, 0, 0}) + "\r\n";
    const std::string twoNodes = Node(1, 1) + Node(2, 2);
    // The three cuts of Node(3,3) end inside its X field, five characters later, and inside its Y
    // field; the other cases stop between lines or inside header and label fields.
    const std::vector<std::pair<const char*, std::string>> cut = {
        {"between node lines", Fields({2, 5, 0, 0, 0}) + "\r\n" + Node(1, 1) + "\r\n"},
        {"in the labels", Fields({2, 1, 0, 0, 0}) + "\r\n" + Node(1, 1) + "\r\n 1 2 3 1 Ky\r\n"},
        {"in a text record", "    1\r\n 1 2\r\n"},
        {"inside the X field of a node", header + twoNodes + Node(3, 3).substr(0, 6)},
        {"five characters later", header + twoNodes + Node(3, 3).substr(0, 11)},
        {"inside the Y field of a node", header + twoNodes + Node(3, 3).substr(0, 15)},
        {"inside the first node", header + Node(1, 1).substr(0, 8)},
        {"inside the header", header.substr(0, 8)},
        {"inside the last label number",
         Fields({2, 1, 0, 0, 0}) + "\r\n" + Node(1, 1) + "\r\n 1 2 3 1 Ky\r\n 1 2 3 1e"},
    };
    for (const auto& [what, tail] : cut) {
        SCOPED_TRACE(what);
        Loaded l;
        // The load still succeeds: only the unfinished tail is lost, with one note.
        ASSERT_TRUE(l.load(complete + tail));
        ASSERT_EQ(l.plot().Curves.size(), 1u);
        EXPECT_EQ(WrittenReaction(l.plot().Curves[0]), "Ky=Sil");
        ASSERT_EQ(l.ui.Messages.size(), 1u);
        EXPECT_NE(l.ui.Messages[0].find("ends inside the record that starts on line 8"),
                  std::string::npos)
            << l.ui.Messages[0];
    }
}

// Codes outside their tables are the user's data, not damage: each is read as
// the nearest valid code, and one note per file says so.
TEST(PlotReader, CodesOutsideTheirRangeAreMappedWithOneNote) {
    struct Case {
        const char* what;
        // fields holds the symbol, width and line-type codes as written; the last three members
        // are what must be read back.
        std::vector<long long> fields; // symbol, width, line type
        int symbol, width, lineType;
    };
    // Symbol and width end up within 0..9 and line type within 0..255: 12 becomes 9, 40 becomes 9,
    // 300 becomes 255, and negatives become 0.
    const std::vector<Case> cases = {
        {"in range", {3, 4, 7}, 3, 4, 7},
        {"symbol beyond the table", {12, 4, 7}, 9, 4, 7},
        {"negative symbol", {-1, 4, 7}, 0, 4, 7},
        {"width beyond the table", {3, 40, 7}, 3, 9, 7},
        {"negative width", {3, -3, 7}, 3, 0, 7},
        {"line type beyond a byte", {3, 4, 300}, 3, 4, 255},
        {"negative line type", {3, 4, -5}, 3, 4, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Loaded l;
        const std::string rec =
            Fields({0, 1, 0, k.fields[0], k.fields[1], 0, k.fields[2], 255}) + Good;
        // The same record three times, so the single note must count all three codes instead of
        // one note per record.
        ASSERT_TRUE(l.load(Head + rec + rec + rec)) << l.ui.Messages.front();
        ASSERT_EQ(l.plot().Curves.size(), 3u);
        // Checks the last record, so the mapping holds beyond the first.
        const tCurve& c = l.plot().Curves[2];
        EXPECT_EQ(c.Symbol, k.symbol);
        EXPECT_EQ(c.Width, k.width);
        EXPECT_EQ(c.LineType, k.lineType);
        EXPECT_EQ(c.Color, 255u);
        const bool mapped =
            k.symbol != k.fields[0] || k.width != k.fields[1] || k.lineType != k.fields[2];
        ASSERT_EQ(l.ui.Messages.size(), mapped ? 1u : 0u);
        if (mapped) {
            EXPECT_NE(l.ui.Messages[0].find("has 3 symbol, width or line-type codes"),
                      std::string::npos)
                << l.ui.Messages[0];
            EXPECT_NE(l.ui.Messages[0].find("(line 4)"), std::string::npos) << l.ui.Messages[0];
        }
    }
}

// Ctrl-Z ends a plot file; text after it is left out with a note.
TEST(PlotReader, EndOfFileMarkEndsTheFile) {
    const std::string first = Head + Curve(2, {{500, 3000}}, {"Ky", "Sil"});
    const std::string second = Curve(2, {{500, 3000}}, {"Grt", "Qz"});
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t curves;
        bool note;
    };
    // A Ctrl-Z at the end, even when followed by a line break, a blank and another Ctrl-Z, cuts
    // nothing and gives no note. In the middle it drops the second record.
    const std::vector<Case> cases = {
        {"at the very end", first + second + "\x1A", 2, false},
        {"followed by blanks only", first + second + "\x1A\r\n \x1A", 2, false},
        {"in the middle", first + "\x1A" + second, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l;
        ASSERT_TRUE(l.load(c.bytes));
        EXPECT_EQ(l.plot().Curves.size(), c.curves);
        ASSERT_EQ(l.ui.Messages.size(), c.note ? 1u : 0u);
        if (c.note) {
            EXPECT_EQ(l.ui.Messages[0], "NB! Plot-file " + l.dir.path() +
                                            "/A.P1 has an end-of-file mark (Ctrl-Z) on line 8; "
                                            "the text after it is left out.");
        }
    }
}

// A coefficient has at most five digits; it keeps its value and its side.
TEST(PlotReader, LargeCoefficientsKeepTheirSign) {
    Loaded l;
    // Sorted G, K, Q. 40000 and 99999 exceed 32767, and K on the right-hand side becomes -32768.
    ASSERT_TRUE(l.load(Head + Curve(2, {{500, 3000}}, {"99999G+40000Q", "32768K"})));
    const tCurve& c = l.plot().Curves[0];
    ASSERT_EQ(c.PhaseCount, 3);
    EXPECT_EQ(WrittenReaction(c), "99999G+40000Q=32768K");
    EXPECT_EQ(c.Coefs[0], 99999);  // G
    EXPECT_EQ(c.Coefs[1], -32768); // K
    EXPECT_EQ(c.Coefs[2], 40000);  // Q
}

TEST(PlotReader, CombiningAsksOnlyForOtherTitlesAndNoKeepsTheModel) {
    Loaded l;
    ASSERT_TRUE(l.load(Head, "A.P1"));
    // Same titles, so no question is asked. The combined ranges take the smaller minimum, 300, and
    // the larger maxima, 800 and 12 kbar.
    ASSERT_TRUE(l.load("T(C)\r\nP(bar)\r\n 300 700 1000 12000\r\n", "B.P1"));
    EXPECT_TRUE(l.ui.Questions.empty());
    EXPECT_EQ(l.state.Model.AxisRange[0][0], 300);
    EXPECT_EQ(l.state.Model.AxisRange[0][1], 800);
    EXPECT_EQ(l.state.Model.AxisRange[1][1], 12);

    // The scripted UI answers the next question with no.
    l.ui.Answers = {false};
    const PlotModel before = l.state.Model;
    EXPECT_FALSE(l.load("T(C)\r\nLog a(H2O)\r\n 0 1000 -3 0\r\n", "C.P1"));
    ASSERT_EQ(l.ui.Questions.size(), 1u);
    // The question shows the existing titles as the reader turned them (degree sign, kbar), then
    // the new file's titles.
    EXPECT_EQ(l.ui.Questions[0], "Possibly incompatible axes detected!\nExistent plot(s):\n"
                                 "  X-axis - T(\u00B0C)\n  Y-axis - P(kbar)\nThis plot-file:\n"
                                 "  X-axis - T(\u00B0C)\n  Y-axis - Log a(H2O)\n\nProceed anyway?");
    EXPECT_EQ(l.state.Model.PlotFiles, before.PlotFiles);
    EXPECT_EQ(l.state.Model.PlotInfo, before.PlotInfo);
    EXPECT_EQ(l.state.Model.AxisRange, before.AxisRange);

    // Without ranges (a reference plot) the combined ranges stay and Range is zero.
    ASSERT_TRUE(l.load("T(C)\r\nP(bar)\r\n 0 5000 0 99999\r\n", "D.P1", false));
    EXPECT_EQ(l.state.Model.AxisRange, before.AxisRange);
    // Plot 2 is D.P1, since the refused C.P1 added nothing.
    EXPECT_EQ(l.plot(2).Range[0][1], 0);
}

TEST(PlotReader, TheLastTextRecordNamingACompositionFileWins) {
    PlotParseOptions o;
    // Slash and backslash both separate the path. Only the file name from the last text record
    // that names a composition file is taken, upper-cased.
    const PlotParseResult r =
        ParsePlotFile(Head + "    1\r\n0 0 0 0 first c:\\gbx\\data\\one.cmp\r\n" +
                          "    1\r\n0 0 0 0 x/../two.Cmp\r\n",
                      PlotModel(), o);
    ASSERT_FALSE(r.Refused);
    EXPECT_EQ(r.CompositionName, "TWO.CMP");
    // Info holds both text records joined by CR LF.
    ASSERT_TRUE(r.Info);
    EXPECT_EQ(*r.Info, "first c:\\gbx\\data\\one.cmp\r\nx/../two.Cmp");
}

TEST(PlotReader, InformationTextGetsCompositionSummaryAndReferenceLine) {
    Loaded l;
    // The file on disk is lower-case while the text names RS01.CMP under another folder, yet it is
    // found by its file name alone.
    l.dir.write("rs01.cmp",
                "GRT  [ALM ][PY  ]\r\n      0.75  0.1\r\nPL   [AN  ]\r\n       0.3\r\n");
    l.state.Folder.PlotFileList = {"RS-01.P1"};
    // The reference line is picked by the plot's name, RS-01, and the text after "RS-01: " is
    // appended.
    l.state.Folder.RefLines = {"RS-00: Grt-9", "RS-01: Grt-1 Pl-2"};
    ASSERT_TRUE(l.load(Head + "    1\r\n0 0 0 0 comp C:\\DATA\\RS01.CMP\r\n", "RS-01.P1"));
    EXPECT_EQ(l.state.Model.PlotInfo[0],
              "comp C:\\DATA\\RS01.CMP\r\n\r\nGRT: ALM=0.750, PY=0.100\r\n"
              "\r\nPL: AN=0.300\r\n\r\nGrt-1 Pl-2\r\n");
    // Two phases in the composition file give two entries in Compositions.
    EXPECT_EQ(l.state.Compositions.size(), 2u);

    Loaded off;
    // With AddCMP off, the text stands alone, without a summary.
    off.state.Config.AddCMP = false;
    off.dir.write("RS01.CMP", "GRT  [ALM ]\r\n      0.75\r\n");
    ASSERT_TRUE(off.load(Head + "    1\r\n0 0 0 0 RS01.CMP\r\n"));
    EXPECT_EQ(off.state.Model.PlotInfo[0], "RS01.CMP\r\n\r\n");

    // The folder's listing answers first; a composition file made after it
    // was taken is still found.
    Loaded later;
    // The listing is taken before rs02.cmp exists.
    later.state.Folder.Listing = FolderIndex(later.dir.path());
    later.dir.write("rs02.cmp", "GRT  [ALM ]\r\n      0.5\r\n");
    ASSERT_TRUE(later.load(Head + "    1\r\n0 0 0 0 RS02.CMP\r\n"));
    EXPECT_EQ(later.state.Model.PlotInfo[0], "RS02.CMP\r\n\r\nGRT: ALM=0.500\r\n\r\n");
}

// File names are the system's (UTF-8); names inside files are Windows-1252.
// A composition file and a reference line are found across the two.
TEST(PlotReader, NamesOfTheSystemMeetNamesInsideFiles) {
    Loaded l;
    // The file is named in UTF-8, and the plot's text names it with a single byte for the same
    // letter; the reference line, also single-byte, must match the UTF-8 plot file name.
    l.dir.write("PR\u00dcFUNG.CMP", "GRT  [ALM ]\r\n      0.75\r\n");
    l.state.Folder.RefLines = {"Probe 5 \xFC: Grt-1"};
    ASSERT_TRUE(l.load(Head + "    1\r\n0 0 0 0 PR\xDC"
                              "FUNG.CMP\r\n",
                       "Probe 5 \u00fc.P1"));
    EXPECT_EQ(l.state.Model.PlotInfo[0], "PR\xDC"
                                         "FUNG.CMP\r\n\r\nGRT: ALM=0.750\r\n\r\nGrt-1\r\n");
}

TEST(PlotReader, MissingFileIsReported) {
    AppState state;
    ScriptedUi ui;
    // The message carries the system's error text after the path, and the model stays empty.
    EXPECT_FALSE(ReadPlotFile(state, ui, "/nonexistent/X.P1", true));
    EXPECT_EQ(ui.Messages,
              std::vector<std::string>{"Error: can not open plot-file /nonexistent/X.P1: No such "
                                       "file or directory"});
    EXPECT_TRUE(state.Model.Plots.empty());
}

} // namespace
