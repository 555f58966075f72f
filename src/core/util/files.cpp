// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/files.h"

#include "util/own_writes.h"
#include "util/text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gbx {

namespace {

// What a file of mode is, for a refusal: "a folder", "a FIFO", ...
std::string NotRegularText(mode_t mode) {
    const char* what = S_ISDIR(mode)    ? "a folder"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISFIFO(mode) ? "a FIFO (named pipe)"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "not a file";
    return std::string(what) + ", not a regular file";
}

std::string OverLimitText(SizeLimit limit) {
    return "larger than the " + std::to_string(limit.Bytes >> 20) + " MB limit of " +
           std::string(limit.Kind);
}

// The one open of a file to read: its status first (links followed), so that
// nothing but a regular file is opened; then an open that cannot wait, and the
// status of what was opened. Returns the descriptor, or -1 with why.
int OpenRegular(const std::string& path, SizeLimit limit, struct stat& st, std::string& reason) {
    if (::stat(path.c_str(), &st) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    const int fd = S_ISREG(st.st_mode)
                       ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                       : -1;
    if (S_ISREG(st.st_mode) && fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = NotRegularText(st.st_mode);
        if (fd >= 0) ::close(fd);
        return -1;
    }
    if (std::uint64_t(st.st_size) > limit.Bytes) {
        reason = OverLimitText(limit);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads fd to its end, or up to maxBytes + 1 bytes (so that a file that grew
// past a limit while read shows it); closes fd. The size is a hint only: the
// file may grow or shrink while it is read.
std::optional<std::string> ReadOpened(int fd, std::uint64_t maxBytes, std::uint64_t sizeHint,
                                      std::string& reason) {
    const std::uint64_t cap = maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1;
    std::string data(std::size_t(std::min<std::uint64_t>(sizeHint + 1, cap)), '\0');
    if (data.empty()) data.resize(1);
    std::size_t used = 0;
    while (used < cap) {
        if (used == data.size())
            data.resize(std::size_t(std::min<std::uint64_t>(data.size() * 2, cap)));
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += std::size_t(n);
    }
    ::close(fd);
    data.resize(used);
    return data;
}

} // namespace

std::optional<std::string> OverSizeLimit(const std::string& path, SizeLimit limit) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        std::uint64_t(st.st_size) <= limit.Bytes)
        return std::nullopt;
    return OverLimitText(limit);
}

FileBytes ReadRegularFile(const std::string& path, SizeLimit limit) {
    FileBytes r;
    struct stat st {};
    const int fd = OpenRegular(path, limit, st, r.Reason);
    if (fd < 0) return r;
    r.Bytes = ReadOpened(fd, limit.Bytes, std::uint64_t(st.st_size), r.Reason);
    if (r.Bytes && r.Bytes->size() > limit.Bytes) {
        r.Bytes.reset();
        r.Reason = OverLimitText(limit);
    }
    return r;
}

std::optional<std::string> ReadFileBytes(const std::string& path, SizeLimit limit) {
    return ReadRegularFile(path, limit).Bytes;
}

namespace {

constexpr int MaxLinkHops = 40; // as the system itself allows

std::string ErrnoText() {
    return std::strerror(errno);
}

// The temporary files of a rewrite are named "." + target name + "." and six
// letters or digits (mkstemp's). One left by a run that was killed before its
// rename stays beside the target; it is removed when the target is next
// written, once nothing has written to it for StaleAfter (a write in progress
// in another run keeps touching its file). Each folder is listed once per run
// for them, so that many writes into one large folder stay linear.
constexpr auto StaleAfter = std::chrono::minutes(15);

bool IsTemporaryOf(std::string_view entry, std::string_view target) {
    constexpr std::size_t Suffix = 7; // "." and six characters
    if (entry.size() != 1 + target.size() + Suffix || entry[0] != '.' ||
        entry.substr(1, target.size()) != target || entry[1 + target.size()] != '.')
        return false;
    return std::all_of(entry.end() - 6, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// The candidates of each folder (names beginning with "." and seven
// characters longer than a name of the folder), listed at the first write into
// it in this run.
std::mutex StaleMutex;
std::map<std::string, std::vector<std::string>> StaleCandidates;

void RemoveStaleTemporaries(const std::string& folder, const std::string& target) {
    std::vector<std::string> mine;
    {
        const std::lock_guard lock(StaleMutex);
        auto it = StaleCandidates.find(folder);
        if (it == StaleCandidates.end()) {
            std::vector<std::string> found;
            std::error_code ec;
            for (fs::directory_iterator d(folder, ec), end; !ec && d != end; d.increment(ec)) {
                const std::string name = d->path().filename().string();
                if (name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.')
                    found.push_back(name);
            }
            it = StaleCandidates.emplace(folder, std::move(found)).first;
        }
        std::erase_if(it->second, [&](const std::string& name) {
            if (!IsTemporaryOf(name, target)) return false;
            mine.push_back(name);
            return true;
        });
    }
    const auto now = std::chrono::system_clock::now();
    for (const std::string& name : mine) {
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        // Only a regular file of this user that nothing wrote to lately.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
        if (now - modified >= StaleAfter) ::unlink(path.c_str());
    }
}

// Writes bytes to a temporary file in folder and renames it to finalPath. The
// new file gets the permissions (and, where allowed, the owner) of old when
// given, else those of a new file. reason: the system's, when it fails.
bool WriteThroughTemporary(const std::string& folder, const std::string& finalPath,
                           std::string_view bytes, const struct stat* old, std::string& reason) {
    const std::string dir = folder.empty() ? "." : folder;
    RemoveStaleTemporaries(dir, FileNameOf(finalPath));
    std::string tmpl = JoinPath(dir, "." + FileNameOf(finalPath) + ".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        reason = ErrnoText() + " (no temporary file could be made in " + dir + ")";
        return false;
    }
    auto fail = [&](const char* step) {
        const int saved = errno;
        ::unlink(name.data());
        reason = std::strerror(saved);
        if (*step) reason += std::string(" (") + step + ")";
        return false;
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return fail("");
        }
        p += w;
        left -= std::size_t(w);
    }
    if (old) {
        ::fchmod(fd, old->st_mode & 07777);
        // Only the superuser may give a file away; for anyone else the new
        // file is theirs, as it would be after any save.
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail("");
    }
    // What the write leaves (a rename keeps size, time and file number), so
    // that the program's own write is never taken for a change from outside.
    struct stat written {};
    const bool stamped = ::fstat(fd, &written) == 0;
    if (::close(fd) != 0) return fail("");
    if (std::rename(name.data(), finalPath.c_str()) != 0)
        return fail("renaming the temporary file");
    if (stamped)
        RecordOwnWrite(finalPath, FileStamp{std::uintmax_t(written.st_size),
                                            std::int64_t(written.st_mtim.tv_sec) * 1'000'000'000 +
                                                written.st_mtim.tv_nsec,
                                            std::uintmax_t(written.st_ino)});
    return true;
}

// Whether the file whose status is st may not be written by this user: none
// of its write bits is set, or the system says no.
bool MayNotWrite(const std::string& target, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

std::string ReadOnlyText(const std::string& path, const std::string& target) {
    return "it is read-only" +
           (target == path ? std::string() : " (it is a link to " + target + ")");
}

// "<path> could not be written: <reason>" ("deleted" for a deletion).
std::string FailureText(const std::string& path, const char* what, std::string_view reason) {
    return std::string_view(what) == "deleted"
               ? path + " could not be deleted: " + std::string(reason)
               : CouldNotWrite(path, reason);
}

} // namespace

std::optional<std::string> WriteTargetOf(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string link(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0 || std::size_t(n) >= link.size()) return p; // changed meanwhile: take it as is
        link.resize(std::size_t(n));
        p = link.front() == '/' ? link : JoinPath(FolderOf(p), link);
    }
    return std::nullopt;
}

namespace {

// The file a rewrite or deletion of path lands in and whether it exists; or
// nothing, with r saying why it may not go ahead (links in a circle, a
// read-only file). what: "replaced" or "deleted".
struct Target {
    std::string Path;
    bool Exists = false;
    struct stat Status {};
};
std::optional<Target> CheckTarget(const std::string& path, const char* what, WriteResult& r) {
    const auto target = WriteTargetOf(path);
    auto refuse = [&](std::string reason) {
        r.Reason = std::move(reason);
        r.Error = FailureText(path, what, r.Reason);
        return std::nullopt;
    };
    if (!target) return refuse("its symbolic links go round in a circle");
    Target t{*target};
    t.Exists = ::stat(t.Path.c_str(), &t.Status) == 0;
    // A folder, a device or a FIFO is never replaced by a file.
    if (t.Exists && !S_ISREG(t.Status.st_mode)) return refuse(NotRegularText(t.Status.st_mode));
    if (t.Exists && MayNotWrite(t.Path, t.Status)) {
        r.Status = WriteStatus::ReadOnly;
        return refuse(ReadOnlyText(path, t.Path));
    }
    return t;
}

} // namespace

std::optional<std::string> ReadOnlyRefusal(const std::string& path) {
    WriteResult r;
    if (CheckTarget(path, "replaced", r) || r.Status != WriteStatus::ReadOnly) return std::nullopt;
    return r.Error;
}

WriteResult ReplaceFile(const std::string& path, std::string_view bytes) {
    WriteResult r;
    const auto t = CheckTarget(path, "replaced", r);
    if (!t) return r;
    if (WriteThroughTemporary(FolderOf(t->Path), t->Path, bytes, t->Exists ? &t->Status : nullptr,
                              r.Reason))
        r.Status = WriteStatus::Written;
    else
        r.Error = CouldNotWrite(path, r.Reason);
    return r;
}

std::string CouldNotWrite(const std::string& path, std::string_view reason) {
    return path + " could not be written: " + std::string(reason);
}

std::string WriteFailureMessage(const WriteResult& r) {
    return r.Error;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    WriteResult r = ReplaceFile(path, bytes);
    if (!r.Ok() && error) *error = std::move(r.Error);
    return r.Ok();
}

WriteResult RemoveFile(const std::string& path) {
    WriteResult r;
    const auto t = CheckTarget(path, "deleted", r);
    if (!t) return r;
    const auto stamp = t->Exists ? StampFile(t->Path) : std::nullopt;
    if (t->Exists && ::unlink(t->Path.c_str()) != 0) {
        r.Reason = ErrnoText();
        r.Error = FailureText(path, "deleted", r.Reason);
        return r;
    }
    if (stamp) RecordOwnRemoval(t->Path, *stamp);
    r.Status = WriteStatus::Written; // also when nothing was there to delete
    return r;
}

bool ReplaceEntryAtomic(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    std::string reason;
    if (WriteThroughTemporary(FolderOf(path), path, bytes, exists ? &st : nullptr, reason))
        return true;
    error = CouldNotWrite(path, reason);
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::size_t p = path.find_last_of('/');
    if (p == std::string::npos) return std::string();
    if (p == 0) return "/";
    return path.substr(0, p);
}

std::string FileNameOf(const std::string& path) {
    const std::size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string LastComponent(std::string_view name) {
    const std::size_t p = name.find_last_of("/\\:");
    return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::error_code fec;
        if (entry.is_regular_file(fec)) names.push_back(entry.path().filename().string());
    }
    return names;
}

std::optional<std::string> ResolveInFolder(const std::string& folder, std::string_view name) {
    const std::string last = LastComponent(name);
    if (last.empty() || last == "." || last == "..") return std::nullopt;
    const std::string exact = JoinPath(folder, last);
    if (IsRegularFile(exact)) return exact;
    for (const std::string& n : ListFiles(folder))
        if (EqualsNoCase(n, last)) return JoinPath(folder, n);
    return std::nullopt;
}

namespace {

// The modification time of each folder when it was last listed: a folder that
// has not changed since holds no file its listing lacks.
std::mutex ListedMutex;
std::map<std::string, std::pair<std::int64_t, std::int64_t>> ListedAt;

std::optional<std::pair<std::int64_t, std::int64_t>> FolderTime(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
    return std::pair<std::int64_t, std::int64_t>(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// ListFiles, with the folder's time taken first.
std::vector<std::string> ListRecorded(const std::string& folder) {
    const auto time = FolderTime(folder);
    {
        const std::lock_guard lock(ListedMutex);
        if (time)
            ListedAt[folder] = *time;
        else
            ListedAt.erase(folder);
    }
    return ListFiles(folder);
}

} // namespace

FolderIndex::FolderIndex(const std::string& folder)
    : folder_(folder), listed_(true), names_(ListRecorded(folder)) {
    std::sort(names_.begin(), names_.end());
    for (std::size_t i = 0; i < names_.size(); ++i) {
        exact_.emplace(names_[i], i);
        folded_.emplace(UpperCase(names_[i]), i); // the first in byte order wins
    }
}

std::optional<std::string> FolderIndex::Resolve(std::string_view name) const {
    const std::string last = LastComponent(name);
    if (last.empty() || last == "." || last == "..") return std::nullopt;
    if (const auto it = exact_.find(last); it != exact_.end())
        return JoinPath(folder_, names_[it->second]);
    if (const auto it = folded_.find(UpperCase(last)); it != folded_.end())
        return JoinPath(folder_, names_[it->second]);
    return std::nullopt;
}

std::optional<std::string> ResolveListed(const FolderIndex& listing, const std::string& folder,
                                         std::string_view name) {
    if (!listing.Lists(folder)) return ResolveInFolder(folder, name);
    const std::string last = LastComponent(name);
    if (last.empty() || last == "." || last == "..") return std::nullopt;
    if (const std::string exact = JoinPath(folder, last); IsRegularFile(exact)) return exact;
    if (auto found = listing.Resolve(last)) return found;
    // A file made since the listing in another case: looked for only when the
    // folder changed since it was listed, so that misses cost no listing each.
    const auto now = FolderTime(folder);
    {
        const std::lock_guard lock(ListedMutex);
        const auto it = ListedAt.find(folder);
        if (now && it != ListedAt.end() && it->second == *now) return std::nullopt;
    }
    return ResolveInFolder(folder, last);
}

std::string SideFilePath(const std::string& folder, std::string_view name) {
    return ResolveInFolder(folder, name).value_or(JoinPath(folder, std::string(name)));
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    std::string reason;
    const int fd = OpenRegular(path, NoSizeLimit, st, reason);
    if (fd < 0) return std::nullopt;
    auto data = ReadOpened(fd, maxBytes,
                           std::min<std::uint64_t>(std::uint64_t(st.st_size), maxBytes), reason);
    if (data && data->size() > maxBytes) data->resize(maxBytes);
    return data;
}

std::string ChangeFileExt(const std::string& path, std::string_view ext) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const bool inName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (inName ? path.substr(0, dot) : path) + std::string(ext);
}

std::string ExtensionOf(std::string_view fileName) {
    const std::size_t p = fileName.find_last_of('.');
    if (p == std::string_view::npos) return std::string();
    return std::string(fileName.substr(p + 1));
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsWritableFolder(const std::string& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    std::string s = p.lexically_normal().string();
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

} // namespace gbx
