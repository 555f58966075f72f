// What every command-line mode shares: the settings read, never written, from
// the folder of "--config-dir", and a Ui that answers Yes and echoes messages
// to standard error.
#pragma once

#include "scripted_ui.h"

#include <iosfwd>
#include <string>

namespace gbx {

struct AppState;
struct Settings;

// A Ui for a headless mode: every question answered Yes, every message
// written to err on a line of its own.
ScriptedUi CliUi(std::ostream& err);

// Reads GBX_View.ini and GBX_View.rpl of configDir into state (read only; a
// missing file leaves the defaults); with configDir empty the defaults stay as
// they are. False, with a message on err, when configDir is not a folder.
bool LoadCliSettings(AppState& state, const std::string& configDir, Ui& ui, std::ostream& err);

// When the settings check no plot-file type, the types of the package's plot
// files, P1 and P2, checked: a headless mode then finds a folder's files and
// their averages without a settings file.
void UseDefaultPlotTypes(Settings& s);

} // namespace gbx
