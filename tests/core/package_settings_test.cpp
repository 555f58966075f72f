// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/package_settings.h"
#include "state/app_state.h"
#include "util/scripted_ui.h"

#include <gtest/gtest.h>

using namespace gbx;

// AddDatabase splits the chosen path: the folder becomes GBXDir and the name becomes a database
// with "?" for its solution. A .TDB name loses its extension ("THERMODATA17"), while "B.DAT" keeps
// it. The caption shows the database in use and its solution, with "?" for each that is missing.
TEST(PackageSettings, AddSolutionAndTheMenuCaption) {
    AppState st;
    // The next test shows a long package path refused without DOSBox; this one runs with it on.
    st.Package.UseDosBox = true;
    ScriptedUi ui;
    EXPECT_EQ(DatabaseMenuCaption(st.Config), "&Database: ?");
    // Before any database is added, the folder offered is the working folder.
    EXPECT_EQ(AddDatabaseFolder(st), st.Model.WorkDir);
    ASSERT_TRUE(AddDatabase(st, ui, "/opt/gbx/THERMODATA17.TDB"));
    EXPECT_EQ(st.Config.GBXDir, "/opt/gbx");
    EXPECT_EQ(st.Config.Databases, (std::vector<tDatabase>{{"THERMODATA17", "?"}}));
    EXPECT_EQ(DatabaseMenuCaption(st.Config), "&Database: THERMODATA17, ?");
    ASSERT_TRUE(AddDatabase(st, ui, "/opt/gbx/B.DAT"));
    EXPECT_EQ(st.Config.CurrentTDB, 0); // the first stays in use
    // Only the solution's file name is kept, extension and all. An index with no database (5)
    // changes nothing.
    SetDatabaseSolution(st.Config, 0, "/opt/gbx/MINERALS.SLN");
    EXPECT_EQ(DatabaseMenuCaption(st.Config), "&Database: THERMODATA17, MINERALS.SLN");
    SetDatabaseSolution(st.Config, 5, "/x/Y.SLN"); // no such item: nothing
    EXPECT_EQ(DatabaseItem(st.Config.Databases[1]), "B.DAT, ?");
}

TEST(PackageSettings, LongPackagePathWithoutDosBoxKeepsTheFolderOnly) {
    AppState st;
    st.Config.PathLength = 20;
    ScriptedUi ui;
    // PathLength 20 is shorter than the 29-character folder, so the database is refused with one
    // message, yet GBXDir has already taken the folder.
    EXPECT_FALSE(AddDatabase(st, ui, "/a/rather/long/package/folder/X.TDB"));
    EXPECT_EQ(st.Config.GBXDir, "/a/rather/long/package/folder");
    EXPECT_TRUE(st.Config.Databases.empty());
    EXPECT_EQ(ui.Messages.size(), 1u);
}

TEST(PackageSettings, DeleteAndSelectKeepTheDatabaseInUse) {
    struct Case {
        const char* Name;
        int Count, InUse, Deleted, InUseAfter;
    };
    // Each case deletes one of Count databases and checks which one stays in use. Deleting the one
    // in use hands use to whichever takes its index, or to the new last one if it was last.
    // Deleting an earlier one shifts the index down (2 to 1), so the same database stays in use.
    // Deleting the only one leaves -1.
    for (const Case& c :
         {Case{"the one in use, last", 3, 2, 2, 1}, Case{"the one in use, not last", 3, 1, 1, 1},
          Case{"after the one in use", 2, 0, 1, 0}, Case{"before the one in use", 3, 2, 0, 1},
          Case{"the only one", 1, 0, 0, -1}}) {
        Settings s;
        for (int i = 0; i < c.Count; ++i)
            s.Databases.push_back({"DB" + std::to_string(i), "?"});
        s.CurrentTDB = c.InUse;
        const std::string inUse = s.Databases[std::size_t(c.InUse)].TDB;
        DeleteDatabase(s, c.Deleted);
        EXPECT_EQ(s.CurrentTDB, c.InUseAfter) << c.Name;
        if (c.Deleted != c.InUse) {
            EXPECT_EQ(s.Databases[std::size_t(s.CurrentTDB)].TDB, inUse) << c.Name;
        }
    }
    Settings s;
    s.Databases = {{"A", "?"}, {"B", "?"}};
    s.CurrentTDB = -1;
    EXPECT_EQ(PrepareDatabaseList(s), 0); // showing the window puts the first in use
    SelectDatabase(s, 1);
    EXPECT_EQ(DatabaseMenuCaption(s), "&Database: B, ?");
    // A negative index selects nothing. Deleting both databases afterwards leaves "?" in the
    // caption and -1 from PrepareDatabaseList.
    SelectDatabase(s, -1);
    EXPECT_EQ(s.CurrentTDB, 1);
    DeleteDatabase(s, 0);
    DeleteDatabase(s, 0);
    EXPECT_EQ(DatabaseMenuCaption(s), "&Database: ?");
    EXPECT_EQ(PrepareDatabaseList(s), -1);
}
