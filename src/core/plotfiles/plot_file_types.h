// The user's plot-file types: file-name extensions that decide which files of
// the working folder are plot files, and the filter of the Open dialogs.
#pragma once

#include <string>
#include <vector>

namespace gbx {

struct AppState;
struct Settings;
class Ui;

// "GBX diagrams|*.P1;*.P2|All files|*.*": every type, checked or not.
std::string BuildOpenFilter(const std::vector<std::string>& extensions);

// The same filter in the file dialog's form: "GBX diagrams (*.P1 *.P2);;All
// files (*)". The dialog matches the patterns without regard to case.
std::string DialogFilter(const std::string& openFilter);

// Asks for a new type and adds it checked, then lists the folder again.
// Returns the index of the new type, or -1 when nothing was added.
int AddType(AppState& state, Ui& ui);

// Removes type index and lists the folder again. Returns the type to select
// afterwards (-1 when none is left).
int DeleteType(AppState& state, Ui& ui, int index);

} // namespace gbx
