// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GBX_View --tvl run as users script it, on the copy of the example folder:
// the curves of the overlay file are those --info reads from the same plot
// files, point for point to eight significant digits, and the decimal
// separator follows the locale.
#include "util/files.h"
#include "util/numbers.h"
#include "util/text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace gbx;

namespace {

// The three paths are fixed when the test is built; every test writes its overlay files beside the
// copied folder or inside it, so the example folder itself is never touched.
const std::string Exe = GBX_VIEW_EXE;
const std::string Rock = GBX_ROCK_COPY;
const std::string Config = GBX_EXAMPLES;

// Status stays -1 when popen fails or the child does not exit normally, so either case fails the
// status assertions.
struct Outcome {
    int Status = -1;
    std::string Out;
};

// Runs the program with arguments (paths without quotes of their own) and
// optional environment assignments; standard error is left to the test log.
Outcome Program(const std::string& env, const std::vector<std::string>& args) {
    // Environment assignments go before the quoted program path, so a value such as LC_ALL=C
    // applies only to this child and not to the test process.
    std::string command = env + " '" + Exe + "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    Outcome r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    std::size_t n;
    // All standard output is read to end of file before pclose, so the child never blocks on a
    // full pipe while the test waits for it.
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        r.Out.append(buf, n);
    const int status = ::pclose(pipe);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The points of the Line objects of an overlay file, in file order, numbers
// read back with the given separator.
struct Polyline {
    std::string Name;
    std::vector<std::pair<double, double>> Points;
};
std::vector<Polyline> Polylines(const std::string& text, char separator) {
    std::vector<std::string> lines;
    for (std::string_view l : SplitLines(text))
        lines.emplace_back(l);
    // The separator is turned back into a point before parsing, so "1,750582" with ',' reads as
    // 1.750582; a field that does not parse records a non-fatal failure and yields NaN, which then
    // fails every comparison.
    auto number = [separator](std::string s) {
        std::replace(s.begin(), s.end(), separator, '.');
        const auto v = ParseDouble(s);
        EXPECT_TRUE(v) << s;
        return v.value_or(NAN);
    };
    std::vector<Polyline> result;
    // The first six lines are never inspected, and i + 3 < size keeps the lines at i + 1 and i + 3
    // in range.
    for (std::size_t i = 6; i + 3 < lines.size(); ++i) {
        // A Line object is recognised by an empty line followed by one starting with the nine
        // characters of "Line=B Y;"; the rest of that line is the name, the line after it is
        // skipped, and the next holds the point count.
        if (!lines[i].empty() || lines[i + 1].rfind("Line=B Y;", 0) != 0) continue;
        Polyline p{lines[i + 1].substr(9), {}};
        const auto count = ParseInt(lines[i + 3]);
        if (!count) {
            ADD_FAILURE() << "no point count for " << p.Name;
            break;
        }
        // Reading stops early at the end of the text, so a truncated object gives fewer points,
        // which the size assertion in the first test then reports.
        for (std::int64_t k = 0; k < *count && i + 4 + std::size_t(k) < lines.size(); ++k) {
            const std::string& xy = lines[i + 4 + std::size_t(k)];
            const std::size_t tab = xy.find('\t');
            p.Points.emplace_back(number(xy.substr(0, tab)), number(xy.substr(tab + 1)));
        }
        result.push_back(std::move(p));
    }
    return result;
}

// 5e-8 times the exact value is half a unit in the eighth significant digit: for 1.750582 any
// written value within about 8.75e-8 passes, while the 1e-300 term lets an exact zero match only a
// written zero.
bool SameToEightDigits(double written, double exact) {
    return std::fabs(written - exact) <= 5e-8 * std::fabs(exact) + 1e-300;
}

} // namespace

TEST(TvlMode, CurveLinesMatchTheCoordinatesOfInfo) {
    const std::string out = Rock + "/../examples.tvl";
    const std::vector<std::string> files = {Rock + "/RS-01.P1", Rock + "/RS-02.P1"};
    std::vector<std::string> args = {"--tvl", out, "--config-dir", Config, "--all-averages"};
    args.insert(args.end(), files.begin(), files.end());
    // The C locale must give '.' as the separator, which the summary reports and the parser below
    // relies on.
    const Outcome tvl = Program("LC_ALL=C", args);
    ASSERT_EQ(tvl.Status, 0);
    const auto summary = nlohmann::json::parse(tvl.Out);
    EXPECT_EQ(summary["DecimalSeparator"], ".");
    EXPECT_GT(summary["Objects"]["Marker"].get<int>(), 0) << "the simple averages";

    std::vector<std::string> infoArgs = {"--info", "--config-dir", Config};
    infoArgs.insert(infoArgs.end(), files.begin(), files.end());
    const Outcome info = Program("", infoArgs);
    ASSERT_EQ(info.Status, 0);
    const auto plots = nlohmann::json::parse(info.Out)["Plots"];
    ASSERT_EQ(plots.size(), 2u);

    const auto text = ReadFileBytes(out);
    ASSERT_TRUE(text);
    const auto lines = Polylines(*text, '.');
    // The index next walks the Line objects in file order, which must be every curve of the first
    // plot, then every curve of the second; names begin with plot and curve numbers, so the second
    // curve of the first plot starts with "1.2. ".
    std::size_t next = 0;
    for (std::size_t p = 0; p < plots.size(); ++p) {
        for (std::size_t c = 0; c < plots[p]["Curves"].size(); ++c, ++next) {
            ASSERT_LT(next, lines.size());
            const std::string prefix = std::to_string(p + 1) + "." + std::to_string(c + 1) + ". ";
            EXPECT_EQ(lines[next].Name.rfind(prefix, 0), 0u) << lines[next].Name;
            const auto& coords = plots[p]["Curves"][c]["Coords"];
            ASSERT_EQ(lines[next].Points.size(), coords.size()) << lines[next].Name;
            for (std::size_t k = 0; k < coords.size(); ++k) {
                EXPECT_TRUE(SameToEightDigits(lines[next].Points[k].first, coords[k][0]))
                    << lines[next].Name << " point " << k;
                EXPECT_TRUE(SameToEightDigits(lines[next].Points[k].second, coords[k][1]))
                    << lines[next].Name << " point " << k;
            }
        }
    }
    // What follows the curves are the error crosses of the averages.
    ASSERT_LT(next, lines.size());
    EXPECT_NE(lines[next].Name.find(".P1 (H)"), std::string::npos) << lines[next].Name;
}

TEST(TvlMode, ACommaLocaleWritesCommas) {
    const std::string out = Rock + "/../examples-comma.tvl";
    // A German locale must switch the separator to a comma; this needs that locale to be installed
    // where the test runs.
    const Outcome tvl = Program("LC_ALL=de_DE.UTF-8", {"--tvl", out, Rock + "/RS-01.P1"});
    ASSERT_EQ(tvl.Status, 0);
    EXPECT_EQ(nlohmann::json::parse(tvl.Out)["DecimalSeparator"], ",");
    const auto text = ReadFileBytes(out);
    ASSERT_TRUE(text);
    const auto lines = Polylines(*text, ',');
    ASSERT_FALSE(lines.empty());
    // One value of the first node must appear with a comma, preceded by a tab and followed by a
    // CRLF line ending.
    EXPECT_NE(text->find("\t1,750582\r\n"), std::string::npos) << "RS-01's first node";
}

TEST(TvlMode, RefusesAnOutputThatIsNoOverlayFile) {
    const std::string plot = Rock + "/RS-03.P1";
    const auto before = ReadFileBytes(plot);
    // Naming a plot file as the output makes the program exit with 1 and leaves that file's bytes
    // unchanged.
    EXPECT_EQ(Program("", {"--tvl", plot, Rock + "/RS-01.P1"}).Status, 1);
    EXPECT_EQ(ReadFileBytes(plot), before) << "the plot file named first is left alone";
    EXPECT_EQ(Program("", {"--tvl", Rock + "/x.tvl"}).Status, 1) << "no plot file";
    // A plot file that cannot be read gives exit status 2, distinct from the status 1 of a bad
    // command line.
    EXPECT_EQ(Program("", {"--tvl", Rock + "/../missing.tvl", Rock + "/MISSING.P1"}).Status, 2)
        << "a refused plot file";
    // A trailing --config-dir without a value counts as a bad command line.
    EXPECT_EQ(Program("", {"--tvl", Rock + "/x.tvl", Rock + "/RS-01.P1", "--config-dir"}).Status,
              1);
}
