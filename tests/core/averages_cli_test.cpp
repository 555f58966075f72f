// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "--averages" mode on a copy of the example folder: every average the
// package's output holds is printed for its file, a file the output does not
// mention has none, and the cache written on the way gives the same answer.
#include "cli_support.h"
#include "util/files.h"
#include "util/text.h"

#include "test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

using namespace gbx;

namespace {

using Averages = std::multiset<std::array<double, 4>>; // X, DX, Y, DY

// The data lines of the example's package output, by plot file: the line
// after each "Tot Ints #" holds total, used, Y, DY, X, DX. Own .AVG files are
// named after their plot file; CMP.AVG names the file of each section on a
// line of its own (a DOS path).
std::map<std::string, Averages> OutputOfThePackage(const std::string& dir) {
    std::map<std::string, Averages> found;
    for (const std::string& name : ListFiles(dir)) {
        if (!EqualsNoCase(ExtensionOf(name), "AVG") || EqualsNoCase(name, "Simple.AVG")) continue;
        const bool batch = EqualsNoCase(name, "CMP.AVG");
        std::string file = batch ? "" : name.substr(0, name.find('.')) + ".P1";
        const std::string bytes = ReadFileBytes(JoinPath(dir, name)).value_or("");
        const auto lines = SplitLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (batch && Contains(lines[i], "\\")) file = LastComponent(TrimView(lines[i]));
            if (!Contains(lines[i], "Tot Ints #") || i + 1 >= lines.size()) continue;
            const std::string data(lines[i + 1]);
            double total, used, y, dy, x, dx;
            EXPECT_EQ(std::sscanf(data.c_str(), "%lf %lf %lf %lf %lf %lf", &total, &used, &y, &dy,
                                  &x, &dx),
                      6)
                << data;
            found[file].insert({x, dx, y, dy});
        }
    }
    return found;
}

Averages Printed(const nlohmann::json& file) {
    Averages a;
    for (const char* kind : {"All", "15s", "IR"})
        for (const auto& avg : file[kind])
            a.insert({avg["X"].get<double>(), avg["DX"].get<double>(), avg["Y"].get<double>(),
                      avg["DY"].get<double>()});
    return a;
}

} // namespace

TEST(AveragesMode, PrintsEveryAverageOfTheExampleFolder) {
    test::ScratchDir dir;
    const std::string folder = JoinPath(dir.path(), "Rock-suite");
    std::filesystem::copy(std::string(GBX_EXAMPLES) + "/Rock-suite", folder);
    // The cache a run of the program leaves in the example folder would stand
    // in for the package's output this test compares against.
    std::filesystem::remove(JoinPath(folder, "Averages.dat"));
    const std::map<std::string, Averages> expected = OutputOfThePackage(folder);
    ASSERT_GE(expected.size(), 6u);

    const test::CliRun run = test::RunCli({"--averages", folder});
    ASSERT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    const nlohmann::json j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["Folder"], folder);
    ASSERT_EQ(j["Files"].size(), 8u);
    for (const auto& file : j["Files"]) {
        const std::string name = file["File"];
        SCOPED_TRACE(name);
        const auto it = expected.find(name);
        EXPECT_EQ(Printed(file), it == expected.end() ? Averages() : it->second);
        EXPECT_EQ(file["Axes"], it == expected.end() ? "" : name == "RS-08.P1" ? "TA" : "TP");
        EXPECT_NE(file["Simple"]["nR"], 0) << "every file has a simple average";
    }
    EXPECT_EQ(expected.count("RS-06.P1"), 0u) << "the example leaves one file without output";
    EXPECT_EQ(j["Files"][5]["Comment"], "Not run yet: Kfs analysis to be repeated");
    EXPECT_EQ(j["Files"][6]["All"].size(), 2u) << "RS-07 has a second All average";

    // The first run made the cache; the second reads it and says the same.
    EXPECT_TRUE(IsRegularFile(JoinPath(folder, "Averages.dat")));
    EXPECT_EQ(test::RunCli({"--averages", folder}).Out, run.Out);
}

TEST(AveragesMode, ArgumentsTypesAndSettings) {
    test::ScratchDir dir;
    dir.write("A.P1", "T(C)\r\nP(bar)\r\n 400 800 1000 9000\r\n");
    dir.write("B.P3", "T(C)\r\nLog a(H2O)\r\n 400 800 -2 0\r\n");
    dir.write("B.AVG", " Tot Ints #\r\n      10      10  -0.5 0.25 600 10\r\n");
    auto run = [&](std::vector<std::string> args, std::string* json = nullptr) {
        args.insert(args.begin(), "--averages");
        const test::CliRun r = test::RunCli(args);
        if (json) *json = r.Out;
        return r.Status;
    };
    for (const auto& bad : std::vector<std::vector<std::string>>{{},
                                                                 {"--types"},
                                                                 {"--types", ",P1", dir.path()},
                                                                 {dir.path(), dir.path()},
                                                                 {"--bogus", dir.path()}})
        EXPECT_EQ(run(bad), 1);
    EXPECT_EQ(run({"--config-dir", JoinPath(dir.path(), "none"), dir.path()}), 1);
    EXPECT_EQ(run({JoinPath(dir.path(), "missing")}), 2);

    std::string json;
    ASSERT_EQ(run({dir.path()}, &json), 0);
    EXPECT_EQ(nlohmann::json::parse(json)["Files"].size(), 1u) << "P1 and P2 by default";
    ASSERT_EQ(run({"--types", "p3,P1", dir.path()}, &json), 0);
    auto files = nlohmann::json::parse(json)["Files"];
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1]["IR"].size(), 0u);
    EXPECT_EQ(files[1]["All"][0]["DispY"], -0.5) << "Log2a is off by default";

    // The settings of --config-dir: their checked types and Log2a, never written.
    test::ScratchDir config;
    const std::string ini = "Extension=P1 No\r\nExtension=P3 Yes\r\nLog2a=Yes\r\nColor=255\r\n";
    config.write("GBX_View.ini", ini);
    ASSERT_EQ(run({"--config-dir", config.path(), dir.path()}, &json), 0);
    files = nlohmann::json::parse(json)["Files"];
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["File"], "B.P3");
    EXPECT_DOUBLE_EQ(files[0]["All"][0]["DispY"].get<double>(), std::pow(10.0, -0.5));
    EXPECT_EQ(ReadFileBytes(JoinPath(config.path(), "GBX_View.ini")), ini);
}
