// File access as the program needs it: whole files as bytes, atomic rewrites,
// and folders that behave as on the system the files come from (names compared
// without regard to case; names found inside files never leave the folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// One listing of a folder, for resolving many names without listing it again
// for each: the names of its regular files and a case-folded index of them.
// Resolve answers as ResolveInFolder did at the time of the listing. A load of
// the working folder makes one and every lookup of that load shares it, so a
// folder opens in time proportional to its size.
class FolderIndex {
  public:
    FolderIndex() = default;
    explicit FolderIndex(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // Whether this is a listing of folder (the path as given to the constructor).
    bool Lists(const std::string& folder) const { return listed_ && folder_ == folder; }
    const std::vector<std::string>& Names() const { return names_; }
    // The path of the listed file named name (through LastComponent) without
    // regard to case, an exact match first; nothing when none is listed.
    std::optional<std::string> Resolve(std::string_view name) const;

  private:
    std::string folder_;
    bool listed_ = false;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> exact_;  // name -> position in names_
    std::unordered_map<std::string, std::size_t> folded_; // upper-cased -> first of its names
};

// The path for a side file of folder that the program writes under a fixed
// name: the existing file whose name equals name without regard to case, else
// folder + name (a file made by the DOS package has an upper-case name).
std::string SideFilePath(const std::string& folder, std::string_view name);

// At most maxBytes from the start of the file, or nothing when it cannot be
// opened or read. For readers that need only the first lines of large files.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes);

// The file name with its extension (the text from its last ".", when that lies
// in the name) replaced by ext, which includes the point (".AVG").
std::string ChangeFileExt(const std::string& path, std::string_view ext);

// Extension without the point ("P1" of "ROCK.P1"), empty when there is none.
std::string ExtensionOf(std::string_view fileName);

bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// Absolute form of path without resolving links ("." and ".." removed).
std::string AbsolutePath(const std::string& path);

} // namespace gbx
