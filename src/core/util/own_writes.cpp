// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/own_writes.h"

#include "util/files.h"

#include <map>
#include <mutex>
#include <sys/stat.h>

namespace gbx {

namespace {

// What the program left behind for one path: the stamp it saw after the action, and whether that
// action was a deletion. Record overwrites any earlier entry, so only the last action on a path
// counts.
struct OwnRecord {
    FileStamp Stamp;
    bool Removed = false;
};

// One entry per file the program wrote: bounded by the files it writes.
struct OwnLog {
    std::mutex Lock;
    std::map<std::string, OwnRecord> Files;
};

// The log is a function-local static, built on first use; the language makes that first
// construction safe from any thread.
OwnLog& Log() {
    static OwnLog log;
    return log;
}

void Record(const std::string& path, const FileStamp& stamp, bool removed) {
    OwnLog& log = Log();
    const std::lock_guard<std::mutex> lock(log.Lock);
    log.Files[path] = OwnRecord{stamp, removed};
}

// Looks the record up under WriteTargetOf's answer when it has one, else under path as given. A
// hit needs the same kind of action and an equal stamp in all three fields, so a write record
// never answers a removal query, nor the reverse.
bool Matches(const std::string& path, const FileStamp& seen, bool removed) {
    const std::string target = WriteTargetOf(path).value_or(path);
    OwnLog& log = Log();
    const std::lock_guard<std::mutex> lock(log.Lock);
    const auto it = log.Files.find(target);
    return it != log.Files.end() && it->second.Removed == removed && it->second.Stamp == seen;
}

} // namespace

std::optional<FileStamp> StampFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileStamp s;
    s.Size = std::uintmax_t(st.st_size);
    // Whole seconds and nanoseconds folded into one count: 2 s and 5 ns give 2000000005.
    s.Modified = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.Number = std::uintmax_t(st.st_ino);
    return s;
}

void RecordOwnWrite(const std::string& path, const FileStamp& left) {
    Record(path, left, false);
}

void RecordOwnRemoval(const std::string& path, const FileStamp& removed) {
    Record(path, removed, true);
}

bool IsOwnWrite(const std::string& path, const FileStamp& seen) {
    return Matches(path, seen, false);
}

bool IsOwnRemoval(const std::string& path, const FileStamp& seen) {
    return Matches(path, seen, true);
}

} // namespace gbx
