// What every command-line mode shares: the settings read, never written, from
// the folder of "--config-dir", and a Ui that answers Yes and echoes messages
// to standard error.
#pragma once

#include "scripted_ui.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace gbx {

struct AppState;
struct Settings;

// A Ui for a headless mode: every question answered Yes, every message
// written to err on a line of its own.
ScriptedUi CliUi(std::ostream& err);

// From now on ui's messages start with *file (a name as the user gave it) and
// ": ", so that a message among those of several files says which file it is
// about. The name is read at each message: file may change between files.
void NameFileInMessages(ScriptedUi& ui, std::ostream& err, const std::string* file);

// Reads GBX_View.ini and GBX_View.rpl of configDir into state (read only; a
// missing file leaves the defaults); with configDir empty the defaults stay as
// they are. False, with a message on err, when configDir is not a folder.
bool LoadCliSettings(AppState& state, const std::string& configDir, Ui& ui, std::ostream& err);

// When the settings check no plot-file type, the types of the package's plot
// files, P1 and P2, checked: a headless mode then finds a folder's files and
// their averages without a settings file.
void UseDefaultPlotTypes(Settings& s);

// The plot-file types of a folder mode: those given with --types, all
// checked, else the settings' as UseDefaultPlotTypes leaves them.
void ApplyCliTypes(Settings& s, const std::optional<std::vector<std::string>>& types);

// "P1,p2" as its entries; nothing when an entry is empty (for --types and
// the other comma-separated options).
std::optional<std::vector<std::string>> ParseCommaList(const std::string& text);

// The arguments of a mode over a working folder: [--config-dir DIR]
// [--types EXT[,EXT...]] FOLDER, and the flags of that mode, in any order.
struct FolderModeArgs {
    std::string ConfigDir, Folder;
    std::optional<std::vector<std::string>> Types;
    std::vector<std::string> Flags; // those of flags given
};

// Nothing, with a message and usage on err, when the arguments do not fit.
std::optional<FolderModeArgs> ParseFolderModeArgs(const std::vector<std::string>& args,
                                                  const std::vector<std::string>& flags,
                                                  const char* usage, std::ostream& err);

// Reads the settings of args (read only), takes the types of args (default:
// the checked types of the settings, else P1 and P2) and loads the folder's
// plot-file list and side files as the program does when it opens a file
// there. Returns 0, or the exit status of a failure (1 a settings folder that
// does not exist, 2 a working folder that does not exist) with its message.
int OpenCliFolder(AppState& state, Ui& ui, const FolderModeArgs& args, std::ostream& err);

// The folder step of OpenCliFolder, with the settings already read: 0, or 2
// with its message when folder does not exist.
int OpenCliWorkFolder(AppState& state, Ui& ui, const std::string& folder,
                      const std::optional<std::vector<std::string>>& types, std::ostream& err);

} // namespace gbx
