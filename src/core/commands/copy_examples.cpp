// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands/copy_examples.h"

#include "util/files.h"
#include "util/ui.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace gbx {

namespace fs = std::filesystem;

namespace {

// Copies from to to: a folder with its content, made with the user's default
// modes (not the originals', which may forbid writing into it); a file copied
// and made writable by its owner.
void CopyEntry(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // A folder is copied as a new, empty folder filled entry by entry. Its original's permission
    // bits are not copied, so the copy gets the process's default modes and files can be written
    // into it.
    if (fs::is_directory(from, ec)) {
        // When create_directory returns false without an error, something already has that name.
        // This is turned into file_exists so that nothing is merged into an existing entry.
        if (!fs::create_directory(to, ec) && !ec) ec = std::make_error_code(std::errc::file_exists);
        // The loop stops at the first error, whether it comes from the iterator or from a child,
        // and that error stays in ec for the caller.
        for (auto it = fs::directory_iterator(from, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            CopyEntry(it->path(), to / it->path().filename(), ec);
            if (ec) return;
        }
        return;
    }
    // This ec is an error from is_directory itself, for example an unreadable source, so no copy
    // is tried.
    if (ec) return;
    // With copy_options::none the copy fails when the target exists, and it never overwrites.
    fs::copy_file(from, to, fs::copy_options::none, ec);
    // Read and write for the owner are added to the copied modes and nothing is removed, so a
    // read-only original becomes writable by its owner.
    if (!ec)
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        ec);
}

} // namespace

std::optional<std::string> CopyExamples(const std::string& examplesDir, const std::string& into,
                                        Ui& ui) {
    std::error_code ec;
    std::vector<fs::path> entries;
    for (auto it = fs::directory_iterator(examplesDir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        entries.push_back(it->path());
    // Sorting makes the order of copying, and the first entry named in an error, the same on every
    // run.
    std::sort(entries.begin(), entries.end());
    if (ec || entries.empty()) {
        ui.message("Error: can not read the examples in " + examplesDir + "!");
        return std::nullopt;
    }
    if (!IsDirectory(into)) {
        ui.message("Error: the folder " + into + " does not exist!");
        return std::nullopt;
    }
    // Every target is checked before anything is copied, so a name clash leaves the folder
    // untouched.
    for (const auto& from : entries) {
        const fs::path to = fs::path(into) / from.filename();
        std::error_code absent;
        // symlink_status does not follow links, so a dangling link with the same name still counts
        // as taken.
        if (fs::symlink_status(to, absent).type() != fs::file_type::not_found) {
            ui.message(to.string() + " already exists: the examples were not copied. Choose "
                                     "another folder.");
            return std::nullopt;
        }
    }
    for (const auto& from : entries) {
        const fs::path to = fs::path(into) / from.filename();
        // Each entry starts with a clean error code, so an earlier state cannot stop this copy.
        ec.clear();
        CopyEntry(from, to, ec);
        if (ec) {
            ui.message("Error: can not copy " + from.string() + " to " + to.string() + ": " +
                       ec.message());
            return std::nullopt;
        }
    }
    // The returned folder is assumed to be among the copied entries; it is not checked here.
    return JoinPath(into, ExampleFolderName);
}

} // namespace gbx
