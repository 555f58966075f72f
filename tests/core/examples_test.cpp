// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The example folder as installed: read-only where the package puts it, shown
// in place all the same, and copied to a folder of the user's to work in.
#include "about/install_layout.h"
#include "averages/averages_dat.h"
#include "averages/comments_file.h"
#include "cli/cli_settings.h"
#include "commands/copy_examples.h"
#include "commands/folder_files.h"
#include "commands/load_plot.h"
#include "config/settings.h"
#include "test_support.h"

#include <filesystem>

using namespace gbx;
namespace fs = std::filesystem;

namespace {

const fs::path Examples = GBX_EXAMPLES;

// The examples as the package installs them (the example folder without a
// cache a run may have left, and the settings file) into dir, read-only for
// everyone as /usr/share is for a user.
void InstallExamples(const std::string& dir) {
    fs::create_directories(fs::path(dir) / ExampleFolderName);
    for (const auto& e : fs::directory_iterator(Examples / ExampleFolderName))
        if (e.path().filename() != "Averages.dat")
            fs::copy_file(e.path(), fs::path(dir) / ExampleFolderName / e.path().filename());
    fs::copy_file(Examples / "GBX_View.ini", fs::path(dir) / "GBX_View.ini");
    for (const auto& e : fs::recursive_directory_iterator(dir))
        fs::permissions(e.path(), e.is_directory() ? fs::perms(0555) : fs::perms(0444));
}

void MakeWritable(const std::string& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_directory()) fs::permissions(e.path(), fs::perms(0755));
}

struct ExampleState {
    AppState st;
    ScriptedUi ui;
    ExampleState() {
        NormalizeSettings(st.Config, ui);
        UseDefaultPlotTypes(st.Config);
        ui.Messages.clear();
    }
};

} // namespace

TEST(Examples, ACopyIsTheUsersToChangeAndReplacesNothing) {
    test::ScratchDir installed, home;
    InstallExamples(installed.path());
    ScriptedUi ui;

    const auto copy = CopyExamples(installed.path(), home.path(), ui);
    ASSERT_EQ(copy, JoinPath(home.path(), ExampleFolderName));
    EXPECT_TRUE(ui.Messages.empty());
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(installed.path())) {
        const fs::path mine = home.path() / fs::relative(e.path(), installed.path());
        EXPECT_TRUE((fs::status(mine).permissions() & fs::perms::owner_write) != fs::perms::none)
            << mine;
        if (e.is_regular_file()) {
            ++files;
            EXPECT_EQ(ReadFileBytes(mine.string()), ReadFileBytes(e.path().string())) << mine;
        }
    }
    EXPECT_GT(files, 10);

    // A second copy into the same folder replaces nothing of what the user
    // changed there, and says so.
    const std::string comments = JoinPath(*copy, "Comments.dat");
    ASSERT_TRUE(WriteFileAtomic(comments, "RS-01.P1=mine\r\n"));
    EXPECT_EQ(CopyExamples(installed.path(), home.path(), ui), std::nullopt);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_NE(ui.Messages[0].find("already exists: the examples were not copied"),
              std::string::npos)
        << ui.Messages[0];
    EXPECT_EQ(ReadFileBytes(comments), "RS-01.P1=mine\r\n");

    ui.Messages.clear();
    EXPECT_EQ(CopyExamples(installed.path(), JoinPath(home.path(), "none"), ui), std::nullopt);
    EXPECT_EQ(ui.Messages,
              std::vector<std::string>{"Error: the folder " + JoinPath(home.path(), "none") +
                                       " does not exist!"});
    MakeWritable(installed.path());
}

TEST(Examples, TheReadOnlyFolderShowsEverythingAndSaysSoOnce) {
    // What the example folder shows where it may be written.
    test::ScratchDir writable, installed;
    InstallExamples(writable.path());
    MakeWritable(writable.path());
    ExampleState expected;
    const std::string writableRock = JoinPath(writable.path(), ExampleFolderName);
    ASSERT_TRUE(OpenPlotFile(expected.st, expected.ui, JoinPath(writableRock, "RS-01.P1")));
    ASSERT_TRUE(expected.ui.Messages.empty()) << expected.ui.Messages[0];
    ASSERT_GT(expected.st.Folder.PlotFileList.size(), 5u);

    InstallExamples(installed.path());
    const std::string rock = JoinPath(installed.path(), ExampleFolderName);
    ExampleState s;
    test::WithReadOnlyFolder(rock, [&] {
        ASSERT_TRUE(OpenPlotFile(s.st, s.ui, JoinPath(rock, "RS-01.P1")));
        EXPECT_EQ(s.ui.Messages, std::vector<std::string>{ReadOnlyFolderNotice(rock)});
        EXPECT_EQ(s.ui.Messages[0],
                  "The folder " + rock +
                      " is read-only: its files are shown, but the side files (Averages.dat, "
                      "Comments.dat, Simple.AVG) can not be written there. To keep them, copy "
                      "the folder to one of your own.");
        const FolderData& f = s.st.Folder;
        const FolderData& e = expected.st.Folder;
        EXPECT_EQ(f.PlotFileList, e.PlotFileList);
        EXPECT_EQ(f.FileComments, e.FileComments);
        EXPECT_EQ(f.SimpleAverages, e.SimpleAverages);
        EXPECT_EQ(FormatAveragesDat(f), FormatAveragesDat(e)) << "the averages of every file";
        EXPECT_EQ(s.st.Model.Plots.size(), 1u);

        // Another file of the folder, a refresh, a comment edited and saved:
        // no further word, and nothing written.
        ASSERT_TRUE(OpenPlotFile(s.st, s.ui, JoinPath(rock, "RS-02.P1")));
        ReloadFolderSideFiles(s.st, s.ui);
        s.st.Folder.FileComments[0] = "edited";
        EXPECT_FALSE(WriteComments(s.st.Folder, s.st.Model.WorkDir, s.ui));
        EXPECT_FALSE(WriteAveragesDat(s.st.Folder, s.st.Model.WorkDir, s.ui));
        EXPECT_EQ(s.ui.Messages.size(), 1u);
    });
    EXPECT_FALSE(fs::exists(JoinPath(rock, "Averages.dat")));

    // Once the folder may be written, its side files are written again.
    MakeWritable(installed.path());
    s.ui.Messages.clear();
    ReloadFolderSideFiles(s.st, s.ui);
    EXPECT_TRUE(s.ui.Messages.empty());
    EXPECT_TRUE(s.st.Folder.UnwritableFolder.empty());
    EXPECT_TRUE(WriteAveragesDat(s.st.Folder, s.st.Model.WorkDir, s.ui));
    EXPECT_TRUE(fs::exists(JoinPath(rock, "Averages.dat")));
}

TEST(Examples, AreFoundBesideTheExecutableOrInTheInstalledDataFolder) {
    test::ScratchDir build, prefix;
    EXPECT_EQ(ExamplesPath(build.path()), "");
    fs::create_directories(fs::path(build.path()) / "examples");
    EXPECT_EQ(ExamplesPath(build.path()), JoinPath(build.path(), "examples"));

    fs::create_directories(fs::path(prefix.path()) / "bin");
    const std::string bin = JoinPath(prefix.path(), "bin");
    EXPECT_EQ(ExamplesPath(bin), "");
    fs::create_directories(fs::path(prefix.path()) / "share/gbx-view/examples");
    EXPECT_EQ(ExamplesPath(bin),
              AbsolutePath(JoinPath(prefix.path(), "share/gbx-view")) + "/examples");
}
