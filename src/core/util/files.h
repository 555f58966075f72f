// File access as the program needs it: whole files as bytes, atomic rewrites,
// and folders that behave as on the system the files come from (names compared
// without regard to case; names found inside files never leave the folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

// The whole file as bytes, or nothing when it cannot be opened or read (a
// folder counts as a file that cannot be read).
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes bytes to a temporary file in the target's folder and renames it over
// the target, so a crash or a full disk never leaves a truncated file. On
// failure the target is untouched and error (if given) says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Folder part and name part of a path of this system ("/" separated).
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

// The last component of a name found inside a file: "/", "\" and ":" all count
// as separators, so such a name can never lead outside the working folder.
std::string LastComponent(std::string_view name);

// The names (not paths) of the regular files of a folder, unsorted; empty when
// the folder cannot be read.
std::vector<std::string> ListFiles(const std::string& folder);

// The path of the file of folder whose name equals name without regard to case
// (an exact match wins); nothing when there is none. name is taken through
// LastComponent first.
std::optional<std::string> ResolveInFolder(const std::string& folder, std::string_view name);

// Extension without the point ("P1" of "ROCK.P1"), empty when there is none.
std::string ExtensionOf(std::string_view fileName);

bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// Absolute form of path without resolving links ("." and ".." removed).
std::string AbsolutePath(const std::string& path);

} // namespace gbx
