#include "util/files.h"

#include "util/own_writes.h"
#include "util/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gbx {

std::optional<std::string> ReadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    // The size is a hint only: the file may grow or shrink while it is read.
    std::size_t capacity = st.st_size > 0 ? std::size_t(st.st_size) + 1 : 1 << 16;
    data.resize(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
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

namespace {

constexpr int MaxLinkHops = 40; // as the system itself allows

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes bytes to a temporary file in folder and renames it to finalPath. The
// new file gets the permissions (and, where allowed, the owner) of old when
// given, else those of a new file.
bool WriteThroughTemporary(const std::string& folder, const std::string& finalPath,
                           std::string_view bytes, const struct stat* old, std::string& error) {
    std::string tmpl =
        JoinPath(folder.empty() ? "." : folder, "." + FileNameOf(finalPath) + ".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "can not create a temporary file in " + (folder.empty() ? "." : folder) + ": " +
                ErrnoText();
        return false;
    }
    auto fail = [&](const std::string& what) {
        const int saved = errno;
        ::unlink(name.data());
        errno = saved;
        error = what + ": " + ErrnoText();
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
            return fail("can not write " + finalPath);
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
        return fail("can not write " + finalPath);
    }
    // What the write leaves (a rename keeps size, time and file number), so
    // that the program's own write is never taken for a change from outside.
    struct stat written {};
    const bool stamped = ::fstat(fd, &written) == 0;
    if (::close(fd) != 0) return fail("can not write " + finalPath);
    if (std::rename(name.data(), finalPath.c_str()) != 0)
        return fail("can not replace " + finalPath);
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

std::string ReadOnlyText(const std::string& path, const std::string& target, const char* what) {
    const std::string via = target == path ? std::string() : " (a link to " + target + ")";
    return path + via + " is read-only: not " + what;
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
    if (!target) {
        r.Error = path + " is not " + what + ": its symbolic links go round in a circle";
        return std::nullopt;
    }
    Target t{*target};
    t.Exists = ::stat(t.Path.c_str(), &t.Status) == 0;
    if (t.Exists && MayNotWrite(t.Path, t.Status)) {
        r.Status = WriteStatus::ReadOnly;
        r.Error = ReadOnlyText(path, t.Path, what);
        return std::nullopt;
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
    if (t && WriteThroughTemporary(FolderOf(t->Path), t->Path, bytes,
                                   t->Exists ? &t->Status : nullptr, r.Error))
        r.Status = WriteStatus::Written;
    return r;
}

std::string WriteFailureMessage(const WriteResult& r) {
    return r.Status == WriteStatus::ReadOnly ? r.Error : "Error: " + r.Error;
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
        r.Error = "can not delete " + t->Path + ": " + ErrnoText();
        return r;
    }
    if (stamp) RecordOwnRemoval(t->Path, *stamp);
    r.Status = WriteStatus::Written; // also when nothing was there to delete
    return r;
}

bool ReplaceEntryAtomic(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    return WriteThroughTemporary(FolderOf(path), path, bytes, exists ? &st : nullptr, error);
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

FolderIndex::FolderIndex(const std::string& folder)
    : folder_(folder), listed_(true), names_(ListFiles(folder)) {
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

std::string SideFilePath(const std::string& folder, std::string_view name) {
    return ResolveInFolder(folder, name).value_or(JoinPath(folder, std::string(name)));
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data(maxBytes, '\0');
    std::size_t used = 0;
    while (used < maxBytes) {
        const ssize_t n = ::read(fd, data.data() + used, maxBytes - used);
        if (n < 0) {
            if (errno == EINTR) continue;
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

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    std::string s = p.lexically_normal().string();
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

} // namespace gbx
