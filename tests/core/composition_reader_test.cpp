// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The composition-file reader: how it reports a damaged file, where the text
// of a file ends, and what of a damaged file reaches the registry of phases.
#include "commands/attach_side_information.h"
#include "commands/folder_files.h"
#include "compositions/cmp_chart.h"
#include "compositions/composition_reader.h"
#include "config/settings_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace gbx;
using namespace std::string_literals;

namespace {

const std::string Good = "GRT  [ALM ][PY  ]\r\n      0.75   0.1\r\n";

// The bytes read as the composition file ROCK.CMP of a scratch folder.
struct ReadCmp {
    test::ScratchDir dir;
    std::string path;
    AppState state;
    ScriptedUi ui;
    CompositionData d;
    bool ok = false;
    explicit ReadCmp(const std::string& bytes) : path(dir.write("ROCK.CMP", bytes)) {
        ok = ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, d);
    }
};

// A damaged file is reported in one message that names it, its first bad
// fields and how many there were; reading the same file again says nothing new
// until its content changes.
TEST(CompositionReader, ABadFileIsReportedOncePerFileAndContent) {
    test::ScratchDir dir;
    const std::string path = dir.write(
        "ROCK.CMP", Good + "BT   [XMG ][TI  ][AL  ][MN  ]\r\n         x     ?   1.2   ---\r\n");
    AppState state;
    ScriptedUi ui;
    CompositionData d;
    ASSERT_TRUE(ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, d));
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_EQ(ui.Messages[0], "Error: 3 incorrect values in the file " + path +
                                  " with mineral compositions, the first for BT: XMG=\"x\"; "
                                  "BT: TI=\"?\"; BT: MN=\"---\"");
    EXPECT_EQ(d.Compositions.size(), 2u);
    EXPECT_FLOAT_EQ(d.Compositions[1].Values[2], 1.2f);

    ASSERT_TRUE(ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, d));
    AddCompositionSummary(state, ui, path);
    EXPECT_EQ(ui.Messages.size(), 1u);

    dir.write("ROCK.CMP", Good + "BT   [XMG ]\r\n         x\r\n      \r\n");
    ASSERT_TRUE(ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, d));
    ASSERT_EQ(ui.Messages.size(), 2u);
    EXPECT_EQ(ui.Messages[1], "Error: incorrect value in the file " + path +
                                  " with mineral compositions for BT: XMG=\"x\"");

    std::string many = Good;
    for (int i = 0; i < 40; ++i)
        many += "PL   [AN  ]\r\n     bad\r\n";
    dir.write("ROCK.CMP", many);
    ASSERT_TRUE(ReadCompositionFile(state.Model, state.ReportedFiles, ui, path, d));
    ASSERT_EQ(ui.Messages.size(), 3u);
    EXPECT_EQ(ui.Messages[2].substr(0, 32), "Error: 40 incorrect values in th");
    EXPECT_NE(ui.Messages[2].find("PL: AN=\"bad\"; PL: AN=\"bad\"; PL: AN=\"bad\"; ..."),
              std::string::npos);
}

// Ctrl-Z ends the text of a composition file as it ends a plot file, and a
// file converted twice from DOS text (CR CR LF) reads as the plain one.
TEST(CompositionReader, WhereTheTextEnds) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t phases;
        bool note;
    };
    const std::vector<Case> cases = {
        {"mark at the end", Good + "\x1A", 1, false},
        {"mark and blank lines", Good + "\x1A\r\n\r\n", 1, false},
        {"mark in the middle", Good + "\x1A" + "PL   [AN  ]\r\n       0.3\r\n", 1, true},
        {"CR CR LF line ends", "GRT  [ALM ][PY  ]\r\r\n      0.75   0.1\r\r\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadCmp r(c.bytes);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.d.Compositions.size(), c.phases);
        EXPECT_EQ(r.d.Compositions[0].Phase, "GRT");
        EXPECT_EQ(CompositionSummary(r.d), "\r\nGRT: ALM=0.750, PY=0.100");
        ASSERT_EQ(r.ui.Messages.size(), c.note ? 1u : 0u);
        if (c.note) {
            EXPECT_EQ(r.ui.Messages[0], "NB! The file " + r.path +
                                            " with mineral compositions has an end-of-file mark "
                                            "(Ctrl-Z) on line 3; the text after it is left out.");
        }
    }
}

// A binary file named as a composition file: one message in all (however many
// loads and refreshes), and none of its junk names reaches the registry of
// phases, so none reaches the settings file.
TEST(CompositionReader, JunkNamesStayOutOfTheRegistry) {
    test::ScratchDir dir;
    dir.write("A.P1", "T(C)\r\nP(bar)\r\n 400 900 1000 12000\r\n    1\r\n 0 0 0 0 JUNK.CMP\r\n");
    std::string junk = Good;
    for (int i = 0; i < 60; ++i)
        junk += "X\x01Y  [A\0B ][C  D]\r\n\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\r\n"s;
    junk += "Q\0Z  [ALM ]\r\n     0.5\r\nOPX  [EN\x7F ][FS  ]\r\n      0.2   0.3\r\n"s;
    dir.write("JUNK.CMP", junk);

    AppState state;
    ScriptedUi ui;
    state.Config.Extensions = {"P1"};
    state.Config.ExtensionChecked = {true};
    state.Model.WorkDir = dir.path();
    for (int refresh = 0; refresh < 3; ++refresh)
        LoadFolderSideFiles(state, ui);
    AddCompositionSummary(state, ui, dir.path() + "/JUNK.CMP");
    EXPECT_EQ(ui.Messages.size(), 1u);

    std::vector<std::string> names;
    for (const tPhaseDef& def : state.Config.PhaseDefs) {
        names.push_back(def.Name);
        for (int v = 0; v < def.CfcCount; ++v)
            names.push_back(def.Name + "." + def.CfcNames[std::size_t(v)]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GRT", "GRT.ALM", "GRT.PY", "OPX", "OPX.FS"}));
    for (char c : FormatSettings(state.Config))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n');
}

// Composition files are read whatever their size, and the memory the reader
// takes follows what they hold: a blank header line yields no phase record
// (it still takes the next line as its value line).
TEST(CompositionFileSize, LargeFilesAreReadAndBlankLinesCostNothing) {
    const std::size_t size = 1 << 20; // four times the size once refused
    const std::string phase = "GRT  [ALM ]\r\n     0.75\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t phases;
        const char* summary;
    };
    const std::vector<Case> cases = {
        {"a phase and a long block of fixed activities",
         phase + "FIXED ACTIVITY\r\n" + std::string(size, 'x'), 1, "GRT: ALM=0.750"},
        {"line ends only", std::string(size, '\n'), 0, ""},
        {"a phase after a megabyte of line ends", std::string(size, '\n') + phase, 1,
         "GRT: ALM=0.750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadCmp r(c.bytes);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.d.Compositions.size(), c.phases);
        EXPECT_TRUE(r.ui.Messages.empty());

        r.state.Model.Plots.emplace_back();
        r.state.Model.PlotInfo.push_back("text");
        AddCompositionSummary(r.state, r.ui, r.path);
        EXPECT_NE(r.state.Model.PlotInfo.back().find(c.summary), std::string::npos);
    }
}

} // namespace
