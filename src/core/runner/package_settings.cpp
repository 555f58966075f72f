// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runner/package_settings.h"

#include "runner/package_files.h"
#include "state/app_state.h"
#include "util/files.h"

namespace gbx {

namespace {
// Valid means an index into Databases: negatives and indices past the end are both refused, so
// with an empty list every item is invalid.
bool ValidItem(const Settings& s, int item) {
    return item >= 0 && item < int(s.Databases.size());
}
} // namespace

std::string DatabaseItem(const tDatabase& db) {
    return db.TDB + ", " + db.SLN;
}

std::string DatabaseMenuCaption(const Settings& s) {
    if (!ValidItem(s, s.CurrentTDB)) return "&Database: ?";
    return "&Database: " + DatabaseItem(s.Databases[std::size_t(s.CurrentTDB)]);
}

int PrepareDatabaseList(Settings& s) {
    if (s.Databases.empty()) return -1;
    // A current index out of range, such as -1 left by deleting the last database, is reset to the
    // first entry.
    if (!ValidItem(s, s.CurrentTDB)) s.CurrentTDB = 0;
    return s.CurrentTDB;
}

std::string AddDatabaseFolder(const AppState& state) {
    return state.Config.GBXDir.empty() ? state.Model.WorkDir : state.Config.GBXDir;
}

bool AddDatabase(AppState& state, Ui& ui, const std::string& chosenFile) {
    Settings& s = state.Config;
    s.GBXDir = FolderOf(chosenFile);
    // GBXDir has already been replaced at this point, so a failed check returns with the new
    // folder kept.
    if (!state.Package.UseDosBox && !CheckPathLengths(state, ui, true, false)) return false;
    s.Databases.push_back({FileNameOf(chosenFile).substr(0, MaxDatabaseNameLength), "?"});
    // Only when no valid database was in use does the new one take over: with CurrentTDB -1 and
    // one entry pushed, it becomes 0.
    if (!ValidItem(s, s.CurrentTDB)) s.CurrentTDB = int(s.Databases.size()) - 1;
    return true;
}

void SetDatabaseSolution(Settings& s, int item, const std::string& chosenFile) {
    if (!ValidItem(s, item)) return;
    s.Databases[std::size_t(item)].SLN = FileNameOf(chosenFile).substr(0, MaxDatabaseNameLength);
}

void DeleteDatabase(Settings& s, int item) {
    if (!ValidItem(s, item)) return;
    s.Databases.erase(s.Databases.begin() + item);
    // Three databases with current 2: deleting 0 gives 1. Deleting the current 2 leaves 2, which
    // the next line clamps to 1. Deleting the only one leaves -1.
    if (item < s.CurrentTDB) --s.CurrentTDB;
    if (s.CurrentTDB >= int(s.Databases.size())) s.CurrentTDB = int(s.Databases.size()) - 1;
}

void SelectDatabase(Settings& s, int item) {
    if (ValidItem(s, item)) s.CurrentTDB = item;
}

} // namespace gbx
