// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The package settings window as data: the package folder, the list of
// databases with the one in use, and the caption of the menu item that opens
// the window. The window only shows these and asks for files.
#pragma once

#include <string>

namespace gbx {

struct AppState;
struct Settings;
struct tDatabase;
class Ui;

// A list item: database, ", ", solution ("?" until chosen).
std::string DatabaseItem(const tDatabase& db);

// "&Database: " + the item of the database in use, or "&Database: ?".
std::string DatabaseMenuCaption(const Settings& s);

// Showing the window: with databases but none in use, the first becomes the
// one in use. Returns the item to select (-1 for none).
int PrepareDatabaseList(Settings& s);

// The folder the "Add" dialog opens in: the package folder, or the working
// folder while none is known.
std::string AddDatabaseFolder(const AppState& state);

// "Add" with the file chosen: its folder becomes the package folder; unless the
// package runs through DOSBox, that folder must pass the path-length check (the
// database is not added otherwise, the folder stays set). The first database
// added becomes the one in use. True when a database was added.
bool AddDatabase(AppState& state, Ui& ui, const std::string& chosenFile);

// "Solution" for item with the file chosen.
void SetDatabaseSolution(Settings& s, int item, const std::string& chosenFile);

// "Delete" of item. The database in use stays the one in use when another is
// deleted; deleting the one in use makes the one after it (or, for the last,
// the one before it) the one in use.
void DeleteDatabase(Settings& s, int item);

// "Select": item becomes the database in use.
void SelectDatabase(Settings& s, int item);

} // namespace gbx
