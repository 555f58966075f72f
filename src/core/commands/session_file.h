// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Session files (*.gbxs): the loaded plot files and what the user made of them
// (the view state, the unit switches, the table of averages and the open
// windows), kept as JSON so that a figure can be made again exactly, in the
// windows or by a script.
//
// Plot files are named relative to the session file's folder, so a folder
// moved together with its session still opens. Each is kept with its size and
// modification time, so a session can say which files changed since.
//
// The reader checks the whole document before anything is applied: a
// malformed session is refused with the problem and loads nothing.
#pragma once

#include "commands/view_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

struct AppState;
class Ui;

struct SessionPlot {
    std::string Path;          // UTF-8, "/" separated; relative to the session's folder
    std::uintmax_t Size = 0;   // bytes when the session was saved
    std::int64_t Modified = 0; // nanoseconds of the modification time then
    bool operator==(const SessionPlot&) const = default;
};

// The table of averages: its kind, its sort and the files ticked.
struct SessionTable {
    int Kind = 0;                    // 0 "All", 1 "15s", 2 "IR"
    int SortColumn = -1;             // -1: the table's own order (sorts are ascending)
    std::vector<std::string> Ticked; // plot-file names
    bool operator==(const SessionTable&) const = default;
};

struct Session {
    std::vector<SessionPlot> Plots; // the first opened, the others combined
    bool Bar2kbar = true;
    bool Log2a = false;
    ViewState View;
    SessionTable Table;
    std::vector<std::string> Windows; // the open windows besides the main one
    bool operator==(const Session&) const = default;
};

// The session as the text of its file (UTF-8 JSON, LF line ends).
std::string SessionText(const Session& session);

struct SessionReadResult {
    std::optional<Session> Read;
    std::string Error; // what is wrong, when Read is empty
};
SessionReadResult ReadSessionText(std::string_view bytes);

// The session of the present state, to be saved at sessionPath. Windows and
// Table are left for the windows to fill.
Session MakeSession(const AppState& state, const std::string& sessionPath);

// Writes the session file through a temporary file; false with *error set
// when it could not be written (the old file then stays as it was).
bool SaveSession(const Session& session, const std::string& path, std::string* error);

// What opening a session found.
struct SessionOpened {
    bool Opened = false;              // false: refused, nothing changed
    std::vector<std::string> Missing; // plot files not found (full paths)
    std::vector<std::string> Changed; // "path (why)"
    std::vector<std::string> Refused; // found but not loaded
    Session Content;                  // what the file holds (when opened)
};

// How the plot files a session lacks or finds changed are said: in one
// message for a message box, or one message a file for a command line whose
// every message is one line.
enum class SessionNotes { OneMessage, OneLineEach };

// Opens the session file at path: its unit switches, then its plot files
// (the first as Open, the others as Combine, the chart built after each) and
// its view state. A malformed or unreadable session, or one that names no plot
// file, is refused with a message naming the file and the problem, and the
// state stays as it was. Missing and changed plot files are said after the
// rest is restored, as notes asks.
SessionOpened OpenSession(AppState& state, Ui& ui, const std::string& path,
                          SessionNotes notes = SessionNotes::OneMessage);

// Whether path names a session file by its ending (".gbxs", any case).
bool IsSessionFileName(const std::string& path);

// The recent sessions, the latest first, kept one path a line in the file
// RecentSessionsFileName of the settings folder (beside the settings file,
// whose own keys stay as they are).
inline constexpr const char* RecentSessionsFileName = "GBX_View.sessions";
inline constexpr std::size_t MaxRecentSessions = 6;
std::vector<std::string> ReadRecentSessions(const std::string& configDir);
// path put first (once, compared exactly), the list cut to MaxRecentSessions
// and written through a temporary file; returns the new list. Nothing is
// written without a settings folder.
std::vector<std::string> RememberSession(const std::string& configDir, const std::string& path);

// The full path a session's plot entry names.
std::string SessionPlotPath(const std::string& sessionPath, const std::string& entry);

} // namespace gbx
