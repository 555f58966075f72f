// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File access as the program needs it: whole files as bytes, atomic rewrites,
// and folders that behave as on the system the files come from (names compared
// without regard to case; names found inside files never leave the folder).
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gbx {

// Only regular files are read, after following links: a folder, a device, a
// FIFO or a socket is refused from its status alone, before it is opened, and
// the open itself never waits (a FIFO swapped in meanwhile is refused by the
// status of what was opened). Every file the program reads goes through here.
//
// The kinds of file with a size limit: no file the program or the package
// writes comes near it, so a larger one is not what it claims to be and is
// refused naming the limit before a byte is read. Plot files have none.
struct SizeLimit {
    std::uint64_t Bytes = UINT64_MAX;
    std::string_view Kind; // "a session file": what the limit is for
};
constexpr SizeLimit NoSizeLimit{};
constexpr SizeLimit SettingsFileLimit{std::uint64_t(16) << 20, "a settings file"};
constexpr SizeLimit SessionFileLimit{std::uint64_t(64) << 20, "a session file"};
constexpr SizeLimit SideFileLimit{std::uint64_t(256) << 20, "a side file"};

struct FileBytes {
    std::optional<std::string> Bytes;
    // Why the file was not read, not naming it: "a character device, not a
    // regular file", "larger than the 64 MB limit of a session file", or the
    // system's reason ("No such file or directory").
    std::string Reason;
};
FileBytes ReadRegularFile(const std::string& path, SizeLimit limit = NoSizeLimit);

// Why path is too large to be read as limit's kind of file ("larger than the
// 256 MB limit of a side file"), or nothing when it is not (or is no file).
std::optional<std::string> OverSizeLimit(const std::string& path, SizeLimit limit);

// The whole file as bytes, or nothing when it cannot be read (ReadRegularFile
// without its reason).
std::optional<std::string> ReadFileBytes(const std::string& path, SizeLimit limit = NoSizeLimit);

// Every rewrite of a file follows one rule, so that nothing the user owns is
// lost and the user's own protections hold:
// - a symbolic link is followed (through every link, also to a file that does
//   not exist yet) and the file it leads to is replaced in that file's folder;
//   the link itself stays as it was;
// - a file whose permission bits give nobody the right to write it, or that
//   this user may not write, is refused and nothing is written (the bits are
//   read, not only asked of the system, which lets the superuser write
//   anything);
// - the bytes go to a temporary file in the target's folder that is renamed
//   over the target, so a crash or a full disk never leaves a truncated file;
//   the new file keeps the old one's permissions (and, where the system
//   allows it, its owner).
enum class WriteStatus { Written, ReadOnly, Failed };
//   A folder, device or FIFO in the target's place is refused, and a stale
//   temporary file of an earlier, killed rewrite of the target is removed.
struct WriteResult {
    WriteStatus Status = WriteStatus::Failed;
    // The one message of a failure: CouldNotWrite(path as given, Reason) ("could
    // not be deleted" for RemoveFile).
    std::string Error;
    // Why, not naming the file: the system's reason ("Permission denied"),
    // "it is read-only", "a folder, not a regular file", ...
    std::string Reason;
    bool Ok() const { return Status == WriteStatus::Written; }
};
WriteResult ReplaceFile(const std::string& path, std::string_view bytes);

// "<path> could not be written: <reason>": how every failed write is told, in
// the windows and (after "GBX_View --MODE: ") on the command line.
std::string CouldNotWrite(const std::string& path, std::string_view reason);

// The message for a rewrite that did not happen (its Error).
std::string WriteFailureMessage(const WriteResult& result);

// ReplaceFile for callers that need only whether it worked and why not.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Deletes a file by the same rule: a link is followed and the file it leads
// to deleted (the link stays); a read-only file is refused ("<path> could not
// be deleted: it is read-only"). A file that does not exist counts as deleted.
WriteResult RemoveFile(const std::string& path);

// The file a write of path lands in: path itself, or where its symbolic links
// lead; nothing when the links go round in a circle.
std::optional<std::string> WriteTargetOf(const std::string& path);

// "<path> could not be written: it is read-only" when the file a write of
// path lands in exists and may not be written; nothing when it may be (or does not exist).
// For writers that make their file by other means before a rename.
std::optional<std::string> ReadOnlyRefusal(const std::string& path);

// Replaces the directory entry path itself (a link by a regular file) through
// a temporary file and a rename, without the rule above. Only for the plot
// files swapped for their reduced copies while the package runs: the original
// entry is kept under a second name and renamed back afterwards.
bool ReplaceEntryAtomic(const std::string& path, std::string_view bytes, std::string& error);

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

// ResolveInFolder answered by listing when it lists folder: the exact name is
// looked at on the disk (a file made since the listing is found), any other
// case in the listing; without a listing of folder, ResolveInFolder. For the
// lookups made for each file of a load, which must not list the folder each.
std::optional<std::string> ResolveListed(const FolderIndex& listing, const std::string& folder,
                                         std::string_view name);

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
// Whether the effective user may make files in folder (so rewrite its side
// files, which are renamed into place).
bool IsWritableFolder(const std::string& folder);

// Absolute form of path without resolving links ("." and ".." removed).
std::string AbsolutePath(const std::string& path);

} // namespace gbx
