// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files this program replaced or deleted itself, known by what it left:
// the size, modification time and file number of the file it wrote (or of the
// file it deleted). The one place that replaces a file (util/files.h) records
// them; whoever later sees a file changed compares what it sees with the
// record, so the program's own write never counts as a change from outside,
// and an outside write right after it (another time, size or file number)
// still does.
//
// The record belongs to the process, as the files do: a write from any thread
// or command is recorded, and a lookup is safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gbx {

// What identifies one state of a file's content without reading it.
struct FileStamp {
    std::uintmax_t Size = 0;
    std::int64_t Modified = 0; // nanoseconds of the modification time
    std::uintmax_t Number = 0; // the file's number in its file system (a rename over it changes it)
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (links followed); nothing for anything else.
std::optional<FileStamp> StampFile(const std::string& path);

// path is the file the write landed in (links already followed).
void RecordOwnWrite(const std::string& path, const FileStamp& left);
void RecordOwnRemoval(const std::string& path, const FileStamp& removed);

// Whether the file named path, seen with stamp seen, is as this program's
// last write of it left it. path may be a link: the file it leads to counts.
bool IsOwnWrite(const std::string& path, const FileStamp& seen);
// Whether the file named path, last seen with stamp seen, was deleted by
// this program.
bool IsOwnRemoval(const std::string& path, const FileStamp& seen);

} // namespace gbx
