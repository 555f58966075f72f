// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The package's output files as bytes: which lines count, how a data line is
// read, and what an .AVG file and a batch's CMP.AVG give.
#include "averages/package_output.h"
#include "util/name_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace gbx;

namespace {

// One row of the marker table: Expected is what ClassifyLine should return for Line, and nullopt
// means the line is no marker at all. PrintTo makes gtest show Name for a failing case instead of
// the struct's bytes.
struct MarkerCase {
    const char* Name;
    std::string Line;
    std::optional<Marker> Expected;
    friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.Name; }
};

class MarkerClassification : public testing::TestWithParam<MarkerCase> {};

// The line itself is streamed into the failure message so that leading spaces, dashes and case
// show next to the case name.
TEST_P(MarkerClassification, TestsInTheirOrder) {
    EXPECT_EQ(ClassifyLine(GetParam().Line), GetParam().Expected) << GetParam().Line;
}

// The cases fix the order of the tests inside ClassifyLine. A ".P" beats every other marker:
// followed by a digit such as 1, 2 or 9 it gives a file (FileWithFolder when a folder comes
// first), while a letter, 0 or the line's end after it makes the whole line no marker, even with
// "Tot Ints #" in it. After that, "-Exclusion" beats "Results ba", which beats "Refining", which
// beats "Tot Ints #". Markers are found anywhere in the line and are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Lines, MarkerClassification,
    testing::Values(
        MarkerCase{"plot_file_name", "   RS-01.P1", Marker::File},
        MarkerCase{"plot_file_path", " C:\\GBX\\WORK\\RS-01.P2", Marker::FileWithFolder},
        MarkerCase{"file_test_comes_first", "Refining RS-01.P9 -Exclusion", Marker::File},
        MarkerCase{"point_P_without_digit_skips_the_line", "Refining of A.PX", std::nullopt},
        MarkerCase{"point_P_zero_skips_the_line", "Tot Ints # in A.P0", std::nullopt},
        MarkerCase{"point_P_at_the_end_skips_the_line", "Results ba.P", std::nullopt},
        MarkerCase{"end_before_sections", "--Exclusion: Results ba Refining", Marker::End},
        MarkerCase{"ir_before_refining", "Results based on Refining", Marker::IRSection},
        MarkerCase{"refining_before_average", "Refining, Tot Ints #", Marker::Section15s},
        MarkerCase{"average_follows", "  Tot Ints #   Used", Marker::AverageFollows},
        MarkerCase{"case_sensitive", "tot ints # REFINING results BA", std::nullopt},
        MarkerCase{"exclusion_needs_its_dash", "Exclusion of equilibria", std::nullopt},
        MarkerCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// The test glues an eight-character prefix, UsedField and Numbers together, so UsedField must be
// exactly eight characters to fill columns 9 to 16, unless a case means to cut the line short.
struct DataLineCase {
    const char* Name;
    std::string UsedField; // columns 9-16
    std::string Numbers;   // from column 17
    int Used;
    double Y, DY, X, DX;
};

// Found by argument-dependent lookup in this namespace, so failing parameters are shown by Name.
void PrintTo(const DataLineCase& c, std::ostream* os) {
    *os << c.Name;
}

class DataLine : public testing::TestWithParam<DataLineCase> {};

TEST_P(DataLine, UsedInColumnsNineToSixteenThenYDYXDX) {
    const DataLineCase& c = GetParam();
    // The prefix "      66" fills columns 1 to 8; no expected value carries the 66, so those
    // columns are not read.
    const tAverage a = ParseAverageLine("      66" + c.UsedField + c.Numbers);
    EXPECT_EQ(a.Used, c.Used);
    EXPECT_EQ(a.Y, c.Y);
    EXPECT_EQ(a.DY, c.DY);
    EXPECT_EQ(a.X, c.X);
    EXPECT_EQ(a.DX, c.DX);
}

// Used falls back to 1000 when its field is zero, negative, blank, not an integer or 70000. The
// four numbers from column 17 on may be split by blanks or tabs and take signs and exponents;
// anything after the fourth is ignored. If one of the four is unreadable ("2OO", "6000,5") or only
// three are there, all four become 0 while Used stands. In "used_runs_into_the_numbers" the 3 in
// column 17 becomes Y, not part of Used. "used_cut_short" reads Used 5 from a four-character
// field.
INSTANTIATE_TEST_SUITE_P(
    Lines, DataLine,
    testing::Values(
        DataLineCase{"plain", "      12", "  6312.45  241.3  641.28  8.74", 12, 6312.45, 241.3,
                     641.28, 8.74},
        DataLineCase{"rest_of_line_ignored", "3       ", "1 2 3 4 five 6", 3, 1, 2, 3, 4},
        DataLineCase{"exponent_and_sign", "     250", "-1.5e-1 0.05 700 12", 250, -0.15, 0.05, 700,
                     12},
        DataLineCase{"tabs_between_numbers", "\t      7", "\t10\t1\t500\t2", 7, 10, 1, 500, 2},
        DataLineCase{"used_zero", "       0", " 6000 200 600 10", 1000, 6000, 200, 600, 10},
        DataLineCase{"used_not_an_integer", "     1.5", " 6000 200 600 10", 1000, 6000, 200, 600,
                     10},
        DataLineCase{"used_blank", "        ", " 6000 200 600 10", 1000, 6000, 200, 600, 10},
        DataLineCase{"used_beyond_16_bits", "   70000", " 6000 200 600 10", 1000, 6000, 200, 600,
                     10},
        DataLineCase{"used_negative", "      -4", " 6000 200 600 10", 1000, 6000, 200, 600, 10},
        DataLineCase{"used_runs_into_the_numbers", "      12", "3 6000 200 600 10", 12, 3, 6000,
                     200, 600},
        DataLineCase{"unreadable_number", "      12", " 6000 2OO 600 10", 12, 0, 0, 0, 0},
        DataLineCase{"three_numbers", "      12", " 6000 200 600", 12, 0, 0, 0, 0},
        DataLineCase{"number_with_comma", "      12", " 6000,5 200 600 10", 12, 0, 0, 0, 0},
        DataLineCase{"short_line", "", "", 1000, 0, 0, 0, 0},
        DataLineCase{"used_cut_short", "   5", "", 5, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Builds a fixed-width data line: 99 in columns 1 to 8, used in columns 9 to 16, then Y, DY 50, X
// and DX 5. Data(20, 6000, 600) gives "      99      20   6000.00   50.00   600.00   5.00". The
// tests tell averages apart by their X.
std::string Data(int used, double y, double x) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%8d%8d%10.2f%8.2f%9.2f%7.2f", 99, used, y, 50.0, x, 5.0);
    return buf;
}

// Lists the X of every average of one kind in file order, so that a kind can be compared with a
// single vector literal.
std::vector<double> Xs(const std::vector<tAverage>& kind) {
    std::vector<double> xs;
    for (const tAverage& a : kind)
        xs.push_back(a.X);
    return xs;
}

} // namespace

// Kind 0 gathers the averages before "Refining", kind 1 those after it and kind 2 those after
// "Results based on". The 640 average after the first IR one is never read, and the ROCK.P1 line
// between the kinds leaves the split as it is. Each "Tot Ints #" makes the next line the data
// line, and CR LF line ends are accepted.
TEST(AvgFile, SeveralAllAveragesThenRefinedThenTheFirstIRAverageEndsIt) {
    const std::string text =
        "Intersections of ROCK.P1\r\n"
        " Tot Ints #  Used\r\n" +
        Data(20, 6000, 600) + "\r\n" + "  Tot Ints #  Used\r\n" + Data(18, 6100, 610) + "\r\n" +
        "ROCK.P1 again: a plot-file line changes nothing\r\n"
        "Refining at 1.5 sigma\r\n"
        " Tot Ints #\r\n" +
        Data(15, 6200, 620) + "\r\n" +
        "Results based on independent reactions\r\n"
        " Tot Ints #\r\n" +
        Data(5, 6300, 630) + "\r\n" + " Tot Ints #\r\n" + Data(4, 6400, 640) + "\r\n";
    const AvgKinds k = ParseAvgFile(text);
    EXPECT_EQ(Xs(k[0]), (std::vector<double>{600, 610}));
    EXPECT_EQ(Xs(k[1]), (std::vector<double>{620}));
    EXPECT_EQ(Xs(k[2]), (std::vector<double>{630}));
    // Used and Y come from the data line's own columns: the second all average reads Used 18 and Y
    // 6100.
    EXPECT_EQ(k[0][1].Used, 18);
    EXPECT_EQ(k[0][1].Y, 6100);
}

TEST(AvgFile, ExclusionAndTheEndStopReading) {
    const AvgKinds stopped = ParseAvgFile("Tot Ints #\n" + Data(3, 1, 600) +
                                          "\n-Exclusion\nTot Ints #\n" + Data(3, 1, 700) + "\n");
    // The 700 average after "-Exclusion" is lost, so only 600 remains.
    EXPECT_EQ(Xs(stopped[0]), (std::vector<double>{600}));
    // A marker on the last line has no data line: nothing is added.
    const AvgKinds cut = ParseAvgFile("Tot Ints #\n" + Data(3, 1, 600) + "\nRefining\nTot Ints #");
    EXPECT_EQ(Xs(cut[0]), (std::vector<double>{600}));
    EXPECT_TRUE(cut[1].empty());
    // The data line is taken whatever it holds, even a marker.
    const AvgKinds marker = ParseAvgFile("Tot Ints #\nRefining\nTot Ints #\n" + Data(3, 1, 650));
    // "Refining" is taken as the data line of the first "Tot Ints #". It parses like a short line
    // (X 0, Used 1000) and opens no refined kind, so 650 also lands in kind 0.
    EXPECT_EQ(Xs(marker[0]), (std::vector<double>{0, 650}));
    EXPECT_EQ(marker[0][0].Used, 1000);
    EXPECT_TRUE(marker[1].empty());
}

// section(x) writes one whole file section, closed by "-Exclusion": all, refined and IR averages
// with X at x, x+1 and x+2. File lines are matched against the list by name, regardless of case
// and surrounding blanks, so "  a.P1  " gives index 0.
TEST(CmpAvg, SectionsByFileDiscardedUnknownAndWithFolder) {
    const NameIndex list({"A.P1", "B.P1", "C.P1", "D.P1"});
    auto section = [&](double x) {
        return "Tot Ints #\n" + Data(9, 5000, x) + "\nRefining\nTot Ints #\n" +
               Data(8, 5100, x + 1) + "\nResults ba\nTot Ints #\n" + Data(4, 5200, x + 2) +
               "\n-Exclusion list\n";
    };
    const std::string text =
        "Batch of four\n"
        "  a.P1  \n" +
        section(100) +
        // B never reaches its refinement: discarded at the next file line.
        "B.P1\nTot Ints #\n" + Data(9, 5000, 200) +
        "\n"
        // A file not in the list: its averages land nowhere, not even after a
        // section marker.
        "X.P1\nTot Ints #\n" +
        Data(9, 5000, 300) + "\nRefining\nTot Ints #\n" + Data(9, 5000, 301) +
        "\n"
        // A path: only its name counts. The last section keeps its "All" at the end.
        "D:\\WORK\\C.P1\nTot Ints #\n" +
        Data(9, 5000, 400) + "\n";
    // Sections gets one entry per listed file that is met: A, then B (Discarded, since a new file
    // line came before its section ended), then C. X.P1 gets none. C ends with the text rather
    // than with "-Exclusion" and keeps its all average; ReadAll is set.
    const CmpAvgContent c = ParseCmpAvg(text, list);
    ASSERT_EQ(c.Sections.size(), 3u);
    EXPECT_EQ(c.Sections[0].Index, 0);
    EXPECT_FALSE(c.Sections[0].Discarded);
    EXPECT_EQ(Xs(c.Sections[0].ByKind[0]), (std::vector<double>{100}));
    EXPECT_EQ(Xs(c.Sections[0].ByKind[1]), (std::vector<double>{101}));
    EXPECT_EQ(Xs(c.Sections[0].ByKind[2]), (std::vector<double>{102}));
    EXPECT_EQ(c.Sections[1].Index, 1);
    EXPECT_TRUE(c.Sections[1].Discarded);
    EXPECT_EQ(c.Sections[2].Index, 2);
    EXPECT_FALSE(c.Sections[2].Discarded);
    EXPECT_EQ(Xs(c.Sections[2].ByKind[0]), (std::vector<double>{400}));
    EXPECT_TRUE(c.ReadAll);
}

TEST(CmpAvg, OutsideASectionNothingIsReadAndEmptySectionsGo) {
    const NameIndex list({"A.P1"});
    // "Tot Ints #" after the end of a section: its next line is classified,
    // not read as data.
    const CmpAvgContent c =
        ParseCmpAvg("Tot Ints #\n A.P1\nRefining\n-Exclusion\nTot Ints #\n" + Data(1, 2, 3), list);
    // The empty section is still listed, with Discarded set.
    ASSERT_EQ(c.Sections.size(), 1u);
    EXPECT_TRUE(c.Sections[0].Discarded); // nothing was read for it
    EXPECT_FALSE(c.ReadAll);
}
