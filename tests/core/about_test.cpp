// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Versions, the version file, the schedule of the automatic check and the
// outcome of a check (with an HttpGet that answers from a script).
#include "about/build_info.h"
#include "about/install_layout.h"
#include "about/update_checker.h"
#include "about/update_schedule.h"
#include "about/version.h"
#include "about/version_file.h"
#include "config/settings.h"
#include "test_support.h"
#include "util/files.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

using namespace gbx;

namespace {

// Compares versions through their text, which also names them in the traces.
std::string Show(const VersionNumber& v) {
    return VersionText(v);
}

} // namespace

// Spaces around the dots are allowed, and missing parts become 0. Text after the number and any
// fifth part are dropped, and a part that is no number reads 0. A part past 16 bits keeps its low
// 16 bits: 70000 − 65536 = 4464.
TEST(Version, ParseVersion) {
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"2 . 10 .3.0", "2.10.3.0"},
        {"1.2", "1.2.0.0"},
        {"1.4.0.27", "1.4.0.27"},
        {"1.4.1.0 (12.05.2024)", "1.4.1.0"}, // text after the version
        {"1.4.1.0.9", "1.4.1.0"},            // a fifth part is ignored
        {"", "0.0.0.0"},
        {"<html>", "0.0.0.0"},
        {"x.5.y.7", "0.5.0.7"},
        {"70000.1", "4464.1.0.0"}, // beyond 16 bits: the low 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Show(ParseVersion(c.Text)), c.Expected);
    }
}

TEST(Version, TitleOfTheAboutWindow) {
    EXPECT_EQ(AboutTitle({1, 4, 0, 27}), "GBX Viewer v.1.4.0.27");
    EXPECT_EQ(AboutTitle({}), "GBX Viewer v.0.0.0.0");
    // The build's own version reads back through its text.
    EXPECT_EQ(ParseVersion(VersionText(ProgramVersion())), ProgramVersion());
}

// Every case agrees with this reading: the install is current unless some part of the published
// number is larger than the same part of the installed one.
TEST(Version, ComparedNumberByNumber) {
    const struct {
        VersionNumber Published, Installed;
        bool Current;
    } cases[] = {
        {{1, 4, 0, 27}, {1, 4, 0, 27}, true},
        {{1, 4, 1, 0}, {1, 4, 0, 27}, false},
        {{1, 4, 0, 0}, {1, 5, 0, 0}, true},
        // Not a sequence: the release number 2 exceeds 0.
        {{1, 4, 2, 0}, {1, 5, 0, 0}, false},
        {{2, 0, 0, 0}, {1, 9, 9, 9}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.Published) + " against " + Show(c.Installed));
        EXPECT_EQ(IsCurrent(c.Published, c.Installed), c.Current);
    }
}

TEST(VersionFile, Lines) {
    const struct {
        const char* Name;
        std::string Body;
        std::vector<std::string_view> Lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR or LF alone", "a\rb\nc\n", {"a", "b", "c"}},
        {"empty lines skipped", "\r\na\n\n\r\r\nb\n", {"a", "b"}},
        {"last line without line end ignored", "a\nb", {"a"}},
        {"nothing complete", "1.4.0.27", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(VersionFileLines(c.Body), c.Lines);
    }
}

// URL= lines become links, never notes. The memo is the header, the installed version, an empty
// line and then the notes. The byte 0xE9 comes out as "é" in UTF-8, and "cut off" has no line end,
// so it is lost.
TEST(VersionFile, NewerVersionWithLinksAndNotes) {
    const VersionFileReport r = ReadVersionFile("1.4.1.0 of 12 May\r\n"
                                                "URL=Installer;https://example.org/gbx.deb\r\n"
                                                "Faster loading\r\n"
                                                "URL=http://example.org/plain\r\n"
                                                "URL=Local;file:///etc/passwd\r\n"
                                                "Caf\xE9 notes\r\n"
                                                "cut off",
                                                {1, 4, 0, 27}, "GBX_View");
    EXPECT_TRUE(r.HasVersion);
    EXPECT_FALSE(r.Current);
    EXPECT_EQ(r.Memo, (std::vector<std::string>{
                          "New version of GBX_View released: 1.4.1.0 of 12 May",
                          "Your version is 1.4.0.27", "", "Faster loading", "Caf\u00e9 notes"}));
    ASSERT_EQ(r.Links.size(), 3u);
    EXPECT_EQ(r.Links[0].Caption, "Installer");
    EXPECT_EQ(r.Links[0].Address, "https://example.org/gbx.deb");
    EXPECT_TRUE(r.Links[0].Web);
    // Without ";" the caption is empty and the whole rest is the address.
    EXPECT_EQ(r.Links[1].Caption, "");
    EXPECT_EQ(r.Links[1].Address, "http://example.org/plain");
    EXPECT_TRUE(r.Links[1].Web);
    // A file: address is kept as a link but marked as not web, so the window never opens it.
    EXPECT_FALSE(r.Links[2].Web);
}

TEST(VersionFile, CurrentVersion) {
    // For a current version the memo is one sentence and an empty line, with no links.
    const VersionFileReport r = ReadVersionFile("1.4.0.27\n", {1, 4, 0, 27}, "GBX_View");
    EXPECT_TRUE(r.HasVersion);
    EXPECT_TRUE(r.Current);
    EXPECT_EQ(r.Memo,
              (std::vector<std::string>{"Your version of GBX_View (1.4.0.27) is actual", ""}));
}

// "<pre>" and "0.9" come before the version line and are skipped. A body with no such line gives
// HasVersion false and an empty memo, whatever else it holds.
TEST(VersionFile, LinesBeforeTheVersionLineAndBodiesWithoutOne) {
    // Lines whose major number is 0 are not versions: the version line is the
    // first one that has a major number.
    const VersionFileReport r =
        ReadVersionFile("<pre>\r\n0.9\r\n2.0.0.0\r\n3.0.0.0\r\n", {1, 4, 0, 27}, "GBX_View");
    EXPECT_EQ(r.Published, (VersionNumber{2, 0, 0, 0}));
    EXPECT_EQ(r.Memo.back(), "3.0.0.0"); // later version-like lines are notes
    for (const char* body : {"", "<html><body>Not here</body></html>\n", "0.0.0.1\nnotes\n"}) {
        SCOPED_TRACE(body);
        const VersionFileReport none = ReadVersionFile(body, {1, 4, 0, 27}, "GBX_View");
        EXPECT_FALSE(none.HasVersion);
        EXPECT_TRUE(none.Memo.empty());
    }
}

// The scheme is matched without regard to case, and outer spaces are ignored. The address needs a
// host, a host with a space is refused, and only http and https count.
TEST(VersionFile, WebAddresses) {
    const struct {
        const char* Address;
        bool Web;
    } cases[] = {
        {"http://example.org/a.deb", true},
        {"HTTPS://example.org", true},
        {" https://example.org/x ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/GBX_View", false},
        {"ftp://example.org/a", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://exa mple.org", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Address);
        EXPECT_EQ(IsWebAddress(c.Address), c.Web);
    }
}

// The name is lowercased and loses its extension before ".vrs" is added. The base here ends in
// "/", while the Checker fixture's base does not, yet both give the same single-slash address.
TEST(VersionFile, NameAndAddress) {
    EXPECT_EQ(VersionFileName("GBX_View"), "gbx_view.vrs");
    EXPECT_EQ(VersionFileName("GBX_View.exe"), "gbx_view.vrs");
    EXPECT_EQ(VersionFileAddress("http://updates.example.org/", "GBX_View"),
              "http://updates.example.org/sites/default/files/versions/gbx_view.vrs");
}

// The cases show that a check falls due only after whole days exceed the period: 1.5 days is not
// yet due daily, 2 days is. The thresholds are 2, 8 and 31 days. A last check in the future counts
// by its distance (3 days). LastUpdate 0 is always due, while period 3 and checking off never are.
TEST(UpdateSchedule, WholeDaysAgainstThePeriod) {
    const double now = 45400.5;
    const struct {
        const char* Name;
        bool On;
        int Period;
        double DaysAgo;
        bool Due;
    } cases[] = {
        {"daily, 1.5 days", true, 0, 1.5, false},
        {"daily, 2 days", true, 0, 2, true},
        {"weekly, 7.9 days", true, 1, 7.9, false},
        {"weekly, 8 days", true, 1, 8, true},
        {"monthly, 30.9 days", true, 2, 30.9, false},
        {"monthly, 31 days", true, 2, 31, true},
        {"never checked", true, 2, now, true},
        {"a moment in the future counts by its distance", true, 0, -3, true},
        {"unknown period", true, 3, 400, false},
        {"checking off", false, 0, 400, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(UpdateCheckDue(c.On, c.Period, now - c.DaysAgo, now), c.Due);
    }
}

namespace {

// Answers every GET with the next scripted answer when told to.
class ScriptedHttp : public HttpGet {
  public:
    std::vector<std::string> Urls;
    std::function<void(const HttpAnswer&)> Pending;
    // The request is only recorded; nothing answers until the test calls answer.
    void get(const std::string& url, std::function<void(const HttpAnswer&)> done) override {
        Urls.push_back(url);
        Pending = std::move(done);
    }
    void answer(const HttpAnswer& a) {
        // Pending is emptied before done runs, so a callback that starts another get keeps its new
        // Pending.
        auto done = std::move(Pending);
        Pending = nullptr;
        done(a);
    }
};

// config and http are declared before checker because the checker is built from them, and members
// are built in the order they are declared. The clock is fixed at 45400.
struct Checker {
    Settings config;
    ScriptedHttp http;
    UpdateChecker checker{config, http, "http://updates.example.org", {1, 4, 0, 27}, "GBX_View"};
    std::deque<UpdateOutcome> outcomes;

    // Returns what check returns: true when a check was started or answered.
    bool start(CheckMode mode) {
        return checker.check(
            mode, [this](const UpdateOutcome& o) { outcomes.push_back(o); },
            [] { return 45400.0; });
    }
};

} // namespace

TEST(UpdateChecker, AnswerWithAVersionSetsTheMomentOfTheLastCheck) {
    const struct {
        const char* Name;
        CheckMode Mode;
        const char* Body;
        bool ShowWindow, BringToFront;
    } cases[] = {
        {"current, automatic: stays quiet", CheckMode::Automatic, "1.4.0.27\n", false, false},
        {"current, manual: the window opens", CheckMode::Manual, "1.4.0.27\n", true, false},
        {"newer, automatic: the window opens", CheckMode::Automatic, "1.4.1.0\n", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Checker k;
        ASSERT_TRUE(k.start(c.Mode));
        EXPECT_TRUE(k.checker.busy());
        EXPECT_EQ(k.http.Urls,
                  (std::vector<std::string>{
                      "http://updates.example.org/sites/default/files/versions/gbx_view.vrs"}));
        // The answer holds a success flag, the body and an error text, in that order, as the
        // failure cases below show.
        k.http.answer({true, c.Body, {}});
        EXPECT_FALSE(k.checker.busy());
        ASSERT_EQ(k.outcomes.size(), 1u);
        EXPECT_EQ(k.outcomes[0].ShowWindow, c.ShowWindow);
        EXPECT_EQ(k.outcomes[0].BringToFront, c.BringToFront);
        EXPECT_TRUE(k.outcomes[0].Message.empty());
        // A readable version line stores the fixed clock as LastUpdate in every case, whatever the
        // mode.
        EXPECT_EQ(k.config.LastUpdate, 45400.0);
    }
}

TEST(UpdateChecker, FailuresSpeakOnlyWhenAsked) {
    const struct {
        const char* Name;
        HttpAnswer Answer;
        const char* Reason;
    } cases[] = {
        {"fetch failed", {false, {}, "Connection refused"}, "Connection refused"},
        {"no version line", {true, "<html>404</html>\n", {}}, "holds no version line"},
    };
    for (const auto& c : cases) {
        for (CheckMode mode : {CheckMode::Automatic, CheckMode::Manual}) {
            const bool manual = mode == CheckMode::Manual;
            SCOPED_TRACE(std::string(c.Name) + (manual ? ", manual" : ", automatic"));
            Checker k;
            // LastUpdate is set to a known value so the test can show that a failure leaves the
            // schedule as it was.
            k.config.LastUpdate = 45000;
            ASSERT_TRUE(k.start(mode));
            k.http.answer(c.Answer);
            ASSERT_EQ(k.outcomes.size(), 1u);
            const UpdateOutcome& o = k.outcomes[0];
            EXPECT_EQ(o.ShowWindow, manual);
            EXPECT_EQ(o.Message.empty(), !manual);
            if (manual) {
                EXPECT_EQ(
                    o.Message.rfind("Error occured while checking updates for GBX_View!\n", 0), 0u);
                EXPECT_NE(o.Message.find(c.Reason), std::string::npos);
            }
            // The window keeps the reason either way; the schedule stays.
            EXPECT_NE(o.Memo.back().find(c.Reason), std::string::npos);
            EXPECT_EQ(k.config.LastUpdate, 45000);
        }
    }
}

TEST(UpdateChecker, OneCheckAtATimeAndOffWithoutAnAddress) {
    Checker k;
    ASSERT_TRUE(k.start(CheckMode::Manual));
    // While the first request waits for its answer, a second start is refused and sends nothing.
    EXPECT_FALSE(k.start(CheckMode::Manual));
    EXPECT_EQ(k.http.Urls.size(), 1u);

    Settings config;
    ScriptedHttp http;
    // An address that is only blanks switches the checker off.
    UpdateChecker off(config, http, "  ", {1, 4, 0, 27}, "GBX_View");
    EXPECT_FALSE(off.enabled());
    EXPECT_FALSE(off.due(45400)); // LastUpdate 0 would make it due otherwise
    std::vector<UpdateOutcome> got;
    auto keep = [&got](const UpdateOutcome& o) { got.push_back(o); };
    auto now = [] { return 45400.0; };
    EXPECT_FALSE(off.check(CheckMode::Automatic, keep, now));
    EXPECT_TRUE(got.empty());
    // When off, a manual check is answered at once, without any request, with the off text and the
    // window shown. An automatic check is refused and gives no outcome.
    EXPECT_TRUE(off.check(CheckMode::Manual, keep, now));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Memo, std::vector<std::string>{UpdateChecker::OffText()});
    EXPECT_TRUE(got[0].ShowWindow);
    EXPECT_TRUE(http.Urls.empty());
}

TEST(InstallLayout, ManualBesideABuildOrInTheInstalledDataFolder) {
    test::ScratchDir dir;
    namespace fs = std::filesystem;
    // An installation: bin/ and the data folder the build names beside it.
    const fs::path bin = fs::path(dir.path()) / "usr" / "bin";
    const fs::path data = bin / std::string(build_info::DataFromBin);
    fs::create_directories(bin);
    // The data folder counts only once it exists, and the manual only once its index.html exists.
    EXPECT_EQ(InstalledDataDir(bin.string()), "");
    EXPECT_EQ(ManualPath(bin.string()), "");
    fs::create_directories(data / "manual");
    EXPECT_EQ(InstalledDataDir(bin.string()), AbsolutePath(data.string()));
    EXPECT_EQ(ManualPath(bin.string()), ""); // the folder alone is no manual
    std::ofstream(data / "manual" / "index.html") << "<html></html>";
    EXPECT_EQ(ManualPath(bin.string()), AbsolutePath((data / "manual/index.html").string()));

    // A build folder: the manual beside the executable, no installation.
    const std::string build = dir.path() + "/build";
    fs::create_directories(build + "/manual");
    dir.write("build/manual/index.html", "<html></html>");
    // In a build folder there is no data folder; the manual is looked for beside the executable.
    EXPECT_EQ(InstalledDataDir(build), "");
    EXPECT_EQ(ManualPath(build), build + "/manual/index.html");
}
