// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Regressions found by fuzzing and by the linearity benchmark of the readers of
// outside input, and the invariants every such reader keeps on every example
// and fixture file (run under AddressSanitizer by scripts/test).
#include "test_support.h"

#include "averages/averages_dat.h"
#include "averaging/simple_averages.h"
#include "commands/read_plot.h"
#include "compositions/composition_reader.h"
#include "model/plot_reader.h"
#include "state/app_state.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gbx {
namespace {

namespace fs = std::filesystem;

// The variable fields of a header as the format defines them, literally: while
// the rest of the line (after columns 1-5) still contains "]", take columns
// 2-5 of it as a name and drop 6 characters.
std::vector<std::string> FieldNamesByTheRule(std::string_view header) {
    std::vector<std::string> names;
    std::string_view rest = header.size() > 5 ? header.substr(5) : std::string_view();
    while (rest.find(']') != std::string_view::npos) {
        if (names.size() < std::size_t(MaxVariables))
            names.push_back(RemoveChar(RemoveChar(rest.substr(1, 4), '-'), ' '));
        rest = rest.size() > 6 ? rest.substr(6) : std::string_view();
    }
    return names;
}

std::vector<std::string> NamesRead(const std::string& header) {
    const CompositionData d = ParseCompositionFile(header + "\r\n\r\n", PlotModel());
    std::vector<std::string> names;
    if (d.Compositions.size() == 1)
        for (int k = 0; k < d.Compositions[0].Count; ++k)
            names.push_back(d.Compositions[0].Names[std::size_t(k)]);
    return names;
}

// The reader finds the last "]" once instead of searching the rest of the line
// again for every field (which made a long header line quadratic); the fields it
// takes must still be exactly those of the rule.
TEST(CompositionHeaderFields, AreThoseOfTheBracketRule) {
    const std::string longNoise(3000, 'x');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"bracketed fields", "GRT  [ALM ][PY  ][FE-M]"},
        {"no bracket", "GRT  ALM   PY"},
        {"bracket only at the line end", "GRT  ALM---PY----X]"},
        {"bracket in the first column of the fields", "GRT  ]"},
        {"bracket inside the phase columns only", "GR]  ALM   PY"},
        {"line ends right after a field's bracket", "GRT  [AL]"},
        {"last field shorter than six", "GRT  [ALM ][P]"},
        {"text after the last bracket", "GRT  [ALM ]  trailing text"},
        {"one bracket after a long line", "GRT  " + longNoise + "]"},
        {"more fields than a phase holds", "AMP  " + std::string(26 * 6, '-') + "]"},
        {"short line", "GRT"},
        {"empty line", ""},
    };
    for (const auto& [what, header] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(NamesRead(header), FieldNamesByTheRule(header));
    }
}

TEST(CompositionFixtures, NastyHeadersReadAsTheRuleSays) {
    struct Case {
        const char* file;
        std::vector<std::string> names;
        std::vector<float> values;
    };
    const std::vector<Case> cases = {
        {"composition_bracket_only_at_line_end.cmp", {"LM", "Y", "]"}, {0.1f, 0.2f, 0.3f}},
        {"composition_twenty_six_fields.cmp",
         {"V00", "V01", "V02", "V03", "V04", "V05", "V06", "V07", "V08", "V09", "V10", "V11", "V12",
          "V13", "V14", "V15", "V16", "V17", "V18", "V19", "V20", "V21", "V22", "V23", "V24"},
         {0.00f, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.10f, 0.11f, 0.12f,
          0.13f, 0.14f, 0.15f, 0.16f, 0.17f, 0.18f, 0.19f, 0.20f, 0.21f, 0.22f, 0.23f, 0.24f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AppState state;
        ScriptedUi ui;
        CompositionData d;
        ASSERT_TRUE(ReadCompositionFile(state.Model, state.ReportedFiles, ui,
                                        std::string(GBX_FIXTURES) + "/" + c.file, d));
        EXPECT_TRUE(ui.Messages.empty()) << ui.Messages.front();
        ASSERT_EQ(d.Compositions.size(), 1u);
        const tPhaseComposition& ph = d.Compositions[0];
        ASSERT_EQ(ph.Count, c.names.size());
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            EXPECT_EQ(ph.Names[k], c.names[k]) << k;
            EXPECT_FLOAT_EQ(ph.Values[k], c.values[k]) << k;
        }
    }
}

// An axis kind that is a control character was trimmed away when the cache was
// read back, so the cache changed at every rewrite: a blank or control
// character is read as "T".
TEST(AveragesDatFixtures, AxisKindsReadBackAsWritten) {
    const auto bytes =
        ReadFileBytes(std::string(GBX_FIXTURES) + "/averages_dat_axes_with_control_character.dat");
    ASSERT_TRUE(bytes);
    FolderData f;
    f.PlotFileList = {"C.P1"};
    ApplyAveragesDat(*bytes, f, Settings());
    ASSERT_NE(f.AvgSlots[0], nullptr);
    EXPECT_EQ(f.AvgSlots[0]->Axes, "TT");
    const std::string written = FormatAveragesDat(f);
    FolderData back;
    back.PlotFileList = f.PlotFileList;
    ApplyAveragesDat(written, back, Settings());
    EXPECT_EQ(FormatAveragesDat(back), written);
}

// Every example and fixture file, read as a plot file through the program's own
// entry, leaves the model with its lists in step and its curves within the
// limits of their fields; read as a composition file, within its limits.
TEST(SimpleAverageFixtures, CurvesThroughOnePointEndAtThePoint) {
    // Their objective is a cone: the gradient never falls below the stop, and
    // the minimiser crept towards the tip without end.
    const auto bytes = ReadFileBytes(GBX_FIXTURES "/plot_three_curves_through_one_point.p1");
    ASSERT_TRUE(bytes);
    for (const bool weighted : {false, true}) {
        const SimpleComputation c =
            ComputeScaledSimpleAverage(ReadSimplePlot(*bytes, {}), weighted);
        ASSERT_TRUE(c.Minimum);
        EXPECT_TRUE(c.Minimum->Completed);
        EXPECT_NEAR(c.Minimum->Point.X, 600, 0.01); // 600 C
        EXPECT_NEAR(c.Minimum->Point.Y, 300, 0.01); // 6 kbar
        EXPECT_LT(c.Minimum->LastF, 0.01);
    }
}

TEST(ReaderInvariants, HoldForEveryExampleAndFixtureFile) {
    std::vector<fs::path> files;
    for (const char* root : {GBX_FIXTURES, GBX_EXAMPLES}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path());
    }
    if (files.empty()) GTEST_SKIP() << "no example or fixture files";
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.string());
        AppState state;
        state.Model.WorkDir = f.parent_path().string();
        ScriptedUi ui;
        const bool ok = ReadPlotFile(state, ui, f.string(), true);
        const PlotModel& m = state.Model;
        ASSERT_EQ(m.Plots.size(), ok ? 1u : 0u);
        EXPECT_EQ(m.PlotFiles.size(), m.Plots.size());
        EXPECT_EQ(m.PlotInfo.size(), m.Plots.size());
        if (!ok) {
            EXPECT_FALSE(ui.Messages.empty()) << "a refused file says why";
        }
        for (const tPlot& p : m.Plots)
            for (const tCurve& c : p.Curves) {
                EXPECT_LE(c.Coords.size(), std::size_t(MaxNodes));
                EXPECT_LE(c.PhaseCount, MaxPhases);
                EXPECT_LE(c.Symbol, 9);
                EXPECT_LE(c.Width, 9);
            }

        CompositionData d;
        ScriptedUi cmpUi;
        if (ReadCompositionFile(state.Model, state.ReportedFiles, cmpUi, f.string(), d)) {
            for (const tPhaseComposition& ph : d.Compositions) {
                EXPECT_LE(ph.Count, MaxVariables);
                EXPECT_EQ(ph.Names.size(), ph.Count);
                EXPECT_EQ(ph.Values.size(), ph.Count);
            }
            EXPECT_LE(cmpUi.Messages.size(), 1u) << "at most one message per file";
        }
    }
}

} // namespace
} // namespace gbx
