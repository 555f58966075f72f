#include "util/files.h"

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

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string folder = FolderOf(path);
    std::string tmpl = JoinPath(folder.empty() ? "." : folder, "." + FileNameOf(path) + ".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    if (fd < 0) return fail("can not create a temporary file in " + folder);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(name.data());
            errno = saved;
            return fail("can not write " + path);
        }
        p += w;
        left -= std::size_t(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int saved = errno;
        ::unlink(name.data());
        errno = saved;
        return fail("can not write " + path);
    }
    // Keep the permissions of the file being replaced; a new file gets 0644 less umask.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::chmod(name.data(), st.st_mode & 07777);
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(name.data(), 0666 & ~mask);
    }
    if (std::rename(name.data(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(name.data());
        errno = saved;
        return fail("can not replace " + path);
    }
    return true;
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
