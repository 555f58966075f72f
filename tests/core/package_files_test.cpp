// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/dosbox.h"
#include "runner/package_files.h"
#include "runner/plot_swaps.h"
#include "test_support.h"
#include "util/files.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace gbx;
using gbx::test::Crlf;
using gbx::test::ScratchDir;

namespace {

// A package folder and a working folder with database D.TDB / S.SLN in use,
// run through DOSBox.
struct Package {
    ScratchDir Pkg, Work;
    AppState State;
    ScriptedUi Ui;
    // CurrentTDB 1 selects the pair D.TDB / S.SLN. UseDosBox is on, so UpdateControlFile skips the
    // path-length check unless a test turns it off.
    Package() {
        State.Config.GBXDir = Pkg.path();
        State.Model.WorkDir = Work.path();
        State.Config.Databases = {{"A.TDB", "?"}, {"D.TDB", "S.SLN"}};
        State.Config.CurrentTDB = 1;
        State.Package.UseDosBox = true;
        State.Package.DosBoxProgram = "/usr/bin/dosbox";
    }
    // Returns "<missing>" for an unreadable file, so a failed comparison shows why.
    std::string pkgFile(const std::string& name) const {
        return ReadFileBytes(JoinPath(Pkg.path(), name)).value_or("<missing>");
    }
};

} // namespace

// A path as long as PathLength is already rejected: 20 fails and 19 passes. The work folder is
// checked only when asked for, and the single message names whichever paths failed.
TEST(CheckPathLengths, MessageNamesTheLongPaths) {
    struct Case {
        const char* Name;
        std::size_t Package, Work;
        bool PackageToo, WorkToo;
        std::string Message; // empty: accepted
    };
    const std::string tail = " must be less than 20 characters: correct this problem first.";
    const Case cases[] = {
        {"package at the limit", 20, 19, true, true,
         "Sorry, length of the path to the GBX package" + tail},
        {"both too long", 25, 25, true, true,
         "Sorry, length of the paths to the GBX package and to your Plot files" + tail},
        {"work folder only", 5, 20, true, true,
         "Sorry, length of the path to your Plot files" + tail},
        {"work folder not asked for", 25, 25, true, false,
         "Sorry, length of the path to the GBX package" + tail},
        {"both below", 19, 19, true, true, ""},
    };
    for (const Case& c : cases) {
        AppState st;
        st.Config.PathLength = 20;
        st.Config.GBXDir = std::string(c.Package, 'p');
        st.Model.WorkDir = std::string(c.Work, 'w');
        ScriptedUi ui;
        EXPECT_EQ(CheckPathLengths(st, ui, c.PackageToo, c.WorkToo), c.Message.empty()) << c.Name;
        EXPECT_EQ(ui.Messages, c.Message.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.Message})
            << c.Name;
    }
}

// Line six becomes the current database, the kept second field, and the current SLN. The second
// field is stored in PtaxconField2. Every line is written back ending in CRLF, the unterminated
// last one included.
TEST(UpdateControlFile, RewritesLineSixOnlyAndKeepsThePackageValue) {
    Package p;
    p.Pkg.write("PTAXCON.FIG", "one\r\ntwo\r\n3\r\n4\r\n5\r\nA.TDB,X.Y,B.SLN\r\nseven\neight");
    ASSERT_TRUE(UpdateControlFile(p.State, p.Ui));
    EXPECT_EQ(p.pkgFile("PTAXCON.FIG"), Crlf("one\ntwo\n3\n4\n5\nD.TDB,X.Y,S.SLN\nseven\neight\n"));
    EXPECT_EQ(p.State.Package.PtaxconField2, "X.Y");
    EXPECT_TRUE(p.Ui.Messages.empty());
    // A lower-case control file is the same file for the DOS program: rewritten in place.
    Package q;
    q.Pkg.write("ptaxcon.fig", "1\n2\n3\n4\n5\nA.TDB,V\n");
    ASSERT_TRUE(UpdateControlFile(q.State, q.Ui));
    EXPECT_EQ(q.pkgFile("ptaxcon.fig"), Crlf("1\n2\n3\n4\n5\nD.TDB,V,S.SLN\n"));
    EXPECT_FALSE(IsRegularFile(JoinPath(q.Pkg.path(), "PTAXCON.FIG")));
}

TEST(UpdateControlFile, RefusesBeforeChangingAnything) {
    {
        Package p; // no control file
        EXPECT_FALSE(UpdateControlFile(p.State, p.Ui));
        EXPECT_EQ(p.Ui.Messages, std::vector<std::string>{"Error: can not open file " +
                                                          p.Pkg.path() + "/PTAXCON.FIG"});
    }
    {
        // Three lines are too few to hold line six, so the file is left byte for byte as it was.
        Package p; // too short to hold the database line
        p.Pkg.write("PTAXCON.FIG", "1\r\n2\r\n3\r\n");
        EXPECT_FALSE(UpdateControlFile(p.State, p.Ui));
        EXPECT_EQ(p.pkgFile("PTAXCON.FIG"), "1\r\n2\r\n3\r\n");
        EXPECT_EQ(p.Ui.Messages.size(), 1u);
    }
    {
        Package p; // without DOSBox the DOS programs' path limit applies
        p.State.Package.UseDosBox = false;
        // The scratch folders' paths are longer than 5, so both paths are named in the message.
        p.State.Config.PathLength = 5;
        p.Pkg.write("PTAXCON.FIG", "1\n2\n3\n4\n5\nA,B,C\n");
        EXPECT_FALSE(UpdateControlFile(p.State, p.Ui));
        EXPECT_EQ(p.pkgFile("PTAXCON.FIG"), "1\n2\n3\n4\n5\nA,B,C\n");
        ASSERT_EQ(p.Ui.Messages.size(), 1u);
        EXPECT_NE(p.Ui.Messages[0].find("paths to the GBX package and to your Plot files"),
                  std::string::npos);
    }
    {
        Package p; // through DOSBox the lengths do not matter
        p.State.Config.PathLength = 5;
        p.Pkg.write("PTAXCON.FIG", "1\n2\n3\n4\n5\nA,B,C\n");
        EXPECT_TRUE(UpdateControlFile(p.State, p.Ui));
        EXPECT_TRUE(p.Ui.Messages.empty());
    }
}

// Each line is rewritten to five fields: the drive prefix, RESTART.RES, the database,
// PtaxconField2 and CMP.DAT. Blanks are trimmed and a sixth field is dropped. A leading '*' stays
// on whichever of fields 3 and 4 had it.
TEST(UpdateBatchFile, PrefixMarksAndFieldsBeforeAndAfterTheRun) {
    Package p;
    p.State.Package.PtaxconField2 = "X.Y";
    p.Pkg.write("BATCH.DAT", "OLD:\\,R.RES,*OLD.TDB,Z,LIST.DAT,extra\r\n"
                             " E:\\ , RESTART.RES , NEW.TDB , *Q \r\n");
    ASSERT_TRUE(UpdateBatchFile(p.State, p.Ui, false));
    EXPECT_EQ(p.pkgFile("BATCH.DAT"), Crlf("D:\\,RESTART.RES,*D.TDB,X.Y,CMP.DAT\n"
                                           "D:\\,RESTART.RES,D.TDB,*X.Y,CMP.DAT\n"));
    // With true, the "D:\" prefix becomes the work folder's path with a trailing "/".
    ASSERT_TRUE(UpdateBatchFile(p.State, p.Ui, true));
    const std::string work = p.Work.path() + "/";
    EXPECT_EQ(p.pkgFile("BATCH.DAT"), Crlf(work + ",RESTART.RES,*D.TDB,X.Y,CMP.DAT\n" + work +
                                           ",RESTART.RES,D.TDB,*X.Y,CMP.DAT\n"));
    EXPECT_TRUE(p.Ui.Messages.empty());
}

TEST(UpdateBatchFile, MissingEmptyOrTooLongIsRefusedUnchanged) {
    Package p;
    // A missing file fails both the check and the update; the message ends with "!".
    EXPECT_FALSE(CheckBatchFile(p.State, p.Ui));
    EXPECT_FALSE(UpdateBatchFile(p.State, p.Ui, false));
    EXPECT_EQ(p.Ui.Messages[0], "Error: can not open file " + p.Pkg.path() + "/BATCH.DAT!");
    std::string many;
    for (int i = 0; i < 257; ++i)
        many += "D:\\,RESTART.RES,D.TDB,X,CMP.DAT\r\n";
    for (const std::string& text : {std::string(), many}) {
        p.Pkg.write("BATCH.DAT", text);
        p.Ui.Messages.clear();
        EXPECT_FALSE(CheckBatchFile(p.State, p.Ui));
        EXPECT_FALSE(UpdateBatchFile(p.State, p.Ui, false));
        EXPECT_EQ(p.pkgFile("BATCH.DAT"), text);
        // Each refusal adds two messages, and the first names the 1 to 256 line range.
        ASSERT_EQ(p.Ui.Messages.size(), 2u);
        EXPECT_NE(p.Ui.Messages[0].find("must hold 1 to 256 lines"), std::string::npos);
    }
    // Each line is 33 bytes, 31 characters plus CRLF, so removing one leaves exactly 256 lines.
    many.resize(many.size() - 33); // 256 lines
    p.Pkg.write("BATCH.DAT", many);
    EXPECT_TRUE(CheckBatchFile(p.State, p.Ui));
}

TEST(RunScriptAndAnswers, ExactTexts) {
    Package p;
    p.State.Model.PlotFiles = {JoinPath(p.Work.path(), "RS01.P1")};
    p.State.Config.GBXPaused = true;
    // With GBXPaused on and false as the second argument, the script ends with a pause line.
    // Passing true adds "/B" and drops the pause.
    ASSERT_TRUE(WriteRunScript(p.State, false));
    EXPECT_EQ(p.pkgFile("INTRSX.BAT"),
              "@echo off\r\ncd C:\r\nZORIRIR.EXE < ZORIRIR.ASK\r\npause\r\n");
    ASSERT_TRUE(WriteRunScript(p.State, true));
    EXPECT_EQ(p.pkgFile("INTRSX.BAT"), "@echo off\r\ncd C:\r\nZORIRIR.EXE /B < ZORIRIR.ASK\r\n");
    p.State.Package.NoPause = true; // headless: nobody would press the key
    ASSERT_TRUE(WriteRunScript(p.State, false));
    EXPECT_EQ(p.pkgFile("INTRSX.BAT"), "@echo off\r\ncd C:\r\nZORIRIR.EXE < ZORIRIR.ASK\r\n");

    // Lines: the database on C:, then slot 0's plot and the given CMP name on D:, then two empty
    // lines. Slot -1 with an empty name gives three empty lines.
    ASSERT_TRUE(WriteAnswerFile(p.State, 0, "RS01.CMP"));
    EXPECT_EQ(p.pkgFile("ZORIRIR.ASK"), "C:\\D.TDB\r\nD:\\RS01.P1\r\nD:\\RS01.CMP\r\n\r\n\r\n");
    ASSERT_TRUE(WriteAnswerFile(p.State, -1, ""));
    EXPECT_EQ(p.pkgFile("ZORIRIR.ASK"), "\r\n\r\n\r\n");
}

TEST(PackageCommandLine, DosBoxArgumentsWithQuotedMounts) {
    Package p;
    p.State.Config.GBXDir = "/opt/gbx package";
    p.State.Model.WorkDir = "/home/me/rock suite";
    // Both folders are mounted with quotes so their blanks survive. Without a display,
    // SDL_VIDEODRIVER is set to dummy.
    ChildCommand c = PackageCommandLine(p.State);
    EXPECT_EQ(c.Program, "/usr/bin/dosbox");
    EXPECT_EQ(c.Arguments, (std::vector<std::string>{"-noconsole", "-c", "cycles=max", "-c",
                                                     "mount c \"/opt/gbx package\"", "-c",
                                                     "mount d \"/home/me/rock suite\"", "-c",
                                                     "c:", "-c", "call INTRSX.BAT", "-c", "exit"}));
    EXPECT_TRUE(c.Environment.empty());
    p.State.Package.HasDisplay = false;
    c = PackageCommandLine(p.State);
    EXPECT_EQ(c.Environment,
              (std::vector<std::pair<std::string, std::string>>{{"SDL_VIDEODRIVER", "dummy"}}));
}

TEST(PackageNames, DosNamesAndMountableFolders) {
    struct Case {
        const char* Name;
        bool Dos;
    };
    // Accepted names have 1 to 8 name characters and at most a 3-character extension after a
    // single dot. Lower case, '-' and '_$~!{}' pass; blanks, '+', ';', a second dot, or an empty
    // name or extension fail.
    for (const Case& c : {Case{"RS01.P1", true}, Case{"rs-01.p1", true}, Case{"ABCDEFGH.CMP", true},
                          Case{"A", true}, Case{"_$~!{}.P1", true}, Case{"ABCDEFGHI.P1", false},
                          Case{"RS01.CMPX", false}, Case{"RS 01.P1", false},
                          Case{"RS.01.P1", false}, Case{".P1", false}, Case{"RS01.", false},
                          Case{"RS+1.P1", false}, Case{"RS;1.P1", false}, Case{"", false}})
        EXPECT_EQ(IsDosFileName(c.Name), c.Dos) << c.Name;
    ScriptedUi ui;
    // A blank is allowed because the mount quotes the path; a double quote is refused with a
    // message naming the folder.
    EXPECT_TRUE(CheckMountableFolder("/home/me/rock suite", ui));
    EXPECT_FALSE(CheckMountableFolder("/home/me/\"quoted\"", ui));
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_NE(ui.Messages[0].find("/home/me/\"quoted\""), std::string::npos);
}

TEST(DosBox, FoundInTheNamedFolderOrOnThePath) {
    ScratchDir a, b;
    // Only b's copy is executable, so a's file of the same name does not count.
    const std::string exe = b.write("dosbox", "#!/bin/sh\n");
    ::chmod(exe.c_str(), 0755);
    a.write("dosbox", "not executable");
    EXPECT_EQ(FindDosBox(b.path(), ""), exe);
    EXPECT_EQ(FindDosBox(a.path(), b.path()), std::nullopt); // a named folder is not left
    // The empty entry and the "relative" entry in the search path are passed over until b is
    // reached.
    EXPECT_EQ(FindDosBox("", a.path() + "::relative:" + b.path()), exe);
    EXPECT_EQ(FindDosBox("", "relative"), std::nullopt);

    AppState st;
    ScriptedUi ui;
    st.Config.DOSBox = b.path();
    // Found in the configured folder: DOSBox is used and forced, the setting is not editable, no
    // message is shown.
    DecideDosBox(st, ui, "", "/cfg/GBX_View.ini");
    EXPECT_TRUE(st.Package.UseDosBox && st.Config.ForceDB);
    EXPECT_FALSE(st.Package.DosBoxEditable);
    EXPECT_EQ(st.Package.DosBoxProgram, exe);
    EXPECT_TRUE(ui.Messages.empty());
    st.Config.DOSBox = a.path();
    // The configured folder has no executable dosbox. Even though b is on the search path,
    // everything stays off and the notice names the config file.
    DecideDosBox(st, ui, b.path(), "/cfg/GBX_View.ini");
    EXPECT_FALSE(st.Package.UseDosBox || st.Config.ForceDB || st.Package.DosBoxEditable);
    EXPECT_EQ(ui.Messages, std::vector<std::string>{NoDosBoxNotice("/cfg/GBX_View.ini")});
    EXPECT_NE(ui.Messages[0].find("apt install dosbox"), std::string::npos);
}
