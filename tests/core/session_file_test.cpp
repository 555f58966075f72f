// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/session_file.h"

#include "averages/dt_classes.h"
#include "cli/cli_settings.h"
#include "cli/info.h"
#include "cli_support.h"
#include "commands/chart_builder.h"
#include "commands/equilibria_commands.h"
#include "commands/load_plot.h"
#include "commands/options_commands.h"
#include "test_support.h"
#include "util/files.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace gbx;
using gbx::test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// GBX_EXAMPLES comes from the build. Tests that delete, retouch or rename plot files do so on a
// copy made by Worked; the malformed-session and CLI tests only open plot files here.
const std::string Rock = std::string(GBX_EXAMPLES) + "/Rock-suite";

// A state as the headless modes start it: default settings, chart settings,
// every class ticked.
void StartState(AppState& state) {
    // The default colour list has a colour equal to the fill colour, as the missing-file settings
    // test shows, so NormalizeSettings' warning goes to a UI that is dropped. ApplyChartSettings
    // copies from Config, so it comes after the settings are normalised and the plot types set.
    ScriptedUi quiet;
    NormalizeSettings(state.Config, quiet);
    UseDefaultPlotTypes(state.Config);
    ApplyChartSettings(state.Chart, state.Config);
    TickAllClasses(state.Overlay, state.Config);
}

// A copy of the example folder at dir/name with two of its plots loaded and
// changed the ways a user changes them.
struct Worked {
    AppState state;
    ScriptedUi ui;
    std::string folder;
    Worked(const ScratchDir& dir, const std::string& name) : folder(JoinPath(dir.path(), name)) {
        // Working on a copy lets the tests remove, retouch or rename plot files and write sessions
        // beside them without touching the examples.
        fs::copy(Rock, folder, fs::copy_options::recursive);
        StartState(state);
        EXPECT_TRUE(OpenPlotFile(state, ui, JoinPath(folder, "RS-01.P1")));
        BuildChart(state, true);
        EXPECT_TRUE(CombinePlotFile(state, ui, JoinPath(folder, "RS-03.P1")));
        BuildChart(state, true);
        // The reopen tests look for these edits: Chart.Series[1] inactive, Chart.Series[2] with
        // pen width 3, the bottom minimum moved by 25, Numerate off and the first file comment.
        // BuildChart after each load makes the series these calls address exist.
        SetEquilibriumChecked(state, 1, false);
        SetCurveWidth(state, 2, 3);
        ChangeCurveColor(state, ui, 3, 0x2040A0);
        state.Chart.Bottom.Minimum += 25;
        SetOption(state, OptionBox::Numerate, false);
        state.Folder.FileComments.at(0) = "checked twice";
    }
};

// Opens the session into a fresh state started like the headless modes and returns its InfoJson as
// text, so one string comparison covers the whole restored model. Messages land in the caller's
// ui, and the SessionOpened result is handed back only when a pointer is given.
std::string OpenedInfo(const std::string& session, ScriptedUi& ui,
                       SessionOpened* opened = nullptr) {
    AppState fresh;
    StartState(fresh);
    SessionOpened r = OpenSession(fresh, ui, session);
    if (opened) *opened = r;
    return InfoJson(fresh).dump();
}

TEST(SessionFile, SavedAndOpenedGivesTheSameModel) {
    ScratchDir dir;
    Worked w(dir, "A");
    const std::string session = JoinPath(w.folder, "view.gbxs");
    std::string error;
    ASSERT_TRUE(SaveSession(MakeSession(w.state, session), session, &error)) << error;
    // The plot files are named relative to the session.
    const auto text = ReadFileBytes(session);
    ASSERT_TRUE(text);
    // The quoted bare name, with no folder in front, shows that the plot path is stored relative
    // to the session's folder.
    EXPECT_NE(text->find("\"RS-01.P1\""), std::string::npos);

    ScriptedUi ui;
    SessionOpened opened;
    EXPECT_EQ(OpenedInfo(session, ui, &opened), InfoJson(w.state).dump());
    EXPECT_TRUE(opened.Opened);
    // The streamed message is only evaluated when the check fails, that is when there is at least
    // one message, so front() never reads an empty vector.
    EXPECT_TRUE(ui.Messages.empty()) << ui.Messages.front();
    // Opened and saved again, the session is the same.
    EXPECT_EQ(opened.Content, MakeSession(w.state, session));
}

TEST(SessionFile, AMovedFolderOpensWithItsSession) {
    ScratchDir dir;
    std::string before;
    {
        Worked w(dir, "A");
        const std::string session = JoinPath(w.folder, "sub-view.gbxs");
        ASSERT_TRUE(SaveSession(MakeSession(w.state, session), session, nullptr));
        // The view is captured while the worked state still exists, to compare with what the moved
        // session restores.
        before = ViewStateToJson(CaptureViewState(w.state)).dump();
    }
    // Renaming the whole folder moves the session and both plots together; only paths relative to
    // the session can still find the plots.
    fs::rename(JoinPath(dir.path(), "A"), JoinPath(dir.path(), "B"));
    ScriptedUi ui;
    SessionOpened opened;
    const auto info =
        nlohmann::json::parse(OpenedInfo(JoinPath(dir.path(), "B/sub-view.gbxs"), ui, &opened));
    EXPECT_TRUE(opened.Missing.empty());
    ASSERT_EQ(info["Plots"].size(), 2u);
    EXPECT_EQ(info["Plots"][1]["File"], JoinPath(dir.path(), "B/RS-03.P1"));
    // Parsing and dumping the saved text gives it the same formatting as the restored view's dump,
    // so only the content is compared.
    EXPECT_EQ(info["View"].dump(), nlohmann::json::parse(before).dump());
}

TEST(SessionFile, MissingAndChangedPlotFilesAreSaidAndTheRestRestored) {
    ScratchDir dir;
    Worked w(dir, "A");
    const std::string session = JoinPath(w.folder, "view.gbxs");
    ASSERT_TRUE(SaveSession(MakeSession(w.state, session), session, nullptr));
    const std::string missing = JoinPath(w.folder, "RS-03.P1");
    const std::string changed = JoinPath(w.folder, "RS-01.P1");
    fs::remove(missing);
    // Only the modification time moves back an hour and the bytes stay the same, so the report
    // comes from the time alone and the file still loads.
    fs::last_write_time(changed, fs::last_write_time(changed) - std::chrono::hours(1));

    AppState fresh;
    StartState(fresh);
    ScriptedUi ui;
    const SessionOpened r = OpenSession(fresh, ui, session);
    EXPECT_TRUE(r.Opened);
    EXPECT_EQ(r.Missing, std::vector<std::string>{missing});
    ASSERT_EQ(r.Changed.size(), 1u);
    // rfind with position 0 is a starts-with test: the entry begins with the path and may carry
    // more text after it.
    EXPECT_EQ(r.Changed[0].rfind(changed, 0), 0u);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_NE(ui.Messages[0].find("missing:\r\n" + missing), std::string::npos) << ui.Messages[0];
    EXPECT_NE(ui.Messages[0].find("changed since"), std::string::npos);
    // The plot that is there, with the rest of the view.
    EXPECT_EQ(fresh.Model.PlotFiles, std::vector<std::string>{changed});
    EXPECT_EQ(fresh.Chart.Bottom.Minimum, w.state.Chart.Bottom.Minimum);
    EXPECT_FALSE(fresh.Config.Numerate);
    EXPECT_EQ(fresh.Folder.FileComments.at(0), "checked twice");
    EXPECT_FALSE(fresh.Chart.Series.at(1).Active); // RS-01's own curves keep their styles
    EXPECT_EQ(fresh.Chart.Series.at(2).PenWidth, 3);
}

TEST(SessionFile, AMalformedSessionIsRefusedAndLoadsNothing) {
    ScratchDir dir;
    Worked w(dir, "A");
    const std::string good = SessionText(MakeSession(w.state, JoinPath(w.folder, "x.gbxs")));
    // Replaces the first occurrence of from in the good text. The EXPECT catches a template that
    // no longer holds from, which would otherwise leave that case testing valid text.
    auto spoilt = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        const char* says;
    };
    // 32891e308 lies beyond the largest double, about 1.8e308, so the JSON reader rejects it. The
    // last case keeps the text valid JSON but empties Plots.
    const std::vector<Case> cases = {
        {"", "not JSON"},
        {good.substr(0, good.size() / 2), "not JSON"},
        {"[1, 2]", "not a session"},
        {spoilt("\"Version\": 1", "\"Version\": 32891e308"), "number overflow"},
        {spoilt("GBX_View session", "Other"), "not a session"},
        {spoilt("\"Version\": 1", "\"Version\": 7"), "version 7"},
        {spoilt("\"Bar2kbar\": true", "\"Bar2kbar\": 1"), "\"Bar2kbar\" is not true or false"},
        {spoilt("\"Path\": \"RS-01.P1\"", "\"Path\": \"\""), "empty"},
        {spoilt("\"Kind\": 0", "\"Kind\": 5"), "\"Kind\""},
        {spoilt("\"Automatic\"", "\"Automatisch\""), "View.Axes.Bottom lacks \"Automatic\""},
        {[&good] {
             // ordered_json keeps the keys in their saved order, so only the Plots member differs
             // from the good text.
             auto doc = nlohmann::ordered_json::parse(good);
             doc["Plots"] = nlohmann::ordered_json::array();
             return doc.dump();
         }(),
         "\"Plots\" names no plot file"},
    };
    AppState state;
    StartState(state);
    ScriptedUi loadUi;
    // The state already holds RS-02, which no session here names, so any partial load or clearing
    // by a refused session shows up as a change in InfoJson.
    ASSERT_TRUE(OpenPlotFile(state, loadUi, JoinPath(Rock, "RS-02.P1")));
    BuildChart(state, true);
    const std::string before = InfoJson(state).dump();
    for (const Case& k : cases) {
        // The same file is overwritten for each case; write returns its path, which the message
        // must quote.
        const std::string path = dir.write("bad.gbxs", k.text);
        ScriptedUi ui;
        EXPECT_FALSE(OpenSession(state, ui, path).Opened);
        ASSERT_EQ(ui.Messages.size(), 1u);
        EXPECT_EQ(ui.Messages[0].rfind("Error: can not open the session " + path + ": ", 0), 0u);
        EXPECT_NE(ui.Messages[0].find(k.says), std::string::npos) << ui.Messages[0];
        EXPECT_EQ(InfoJson(state).dump(), before) << k.says;
    }
}

// Exit status 0 with the JSON on stdout on success, 2 when a plot the session names is missing,
// and 1 with the usage text when neither plot files nor a session are given, or both are.
TEST(SessionCli, InfoOfASessionIsTheModelItWasSavedFrom) {
    ScratchDir dir;
    Worked w(dir, "A");
    const std::string session = JoinPath(w.folder, "view.gbxs");
    ASSERT_TRUE(SaveSession(MakeSession(w.state, session), session, nullptr));
    const test::CliRun run = test::RunCli({"--info", "--session", session});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(nlohmann::ordered_json::parse(run.Out), InfoJson(w.state));

    fs::remove(JoinPath(w.folder, "RS-03.P1"));
    const test::CliRun missing = test::RunCli({"--info", "--session", session});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("RS-03.P1"), std::string::npos) << missing.Err;

    for (const auto& args :
         {std::vector<std::string>{"--info"},
          std::vector<std::string>{"--info", "--session", session, JoinPath(Rock, "RS-01.P1")}}) {
        const test::CliRun r = test::RunCli(args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Err.find("give plot files or --session FILE"), std::string::npos) << r.Err;
    }
}

} // namespace
