// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/comments_file.h"

#include "averages/folder_data.h"
#include "averages/side_file_write.h"
#include "util/files.h"
#include "util/name_index.h"
#include "util/text.h"
#include "util/ui.h"

namespace gbx {

namespace {

// Both views point into the line given to SplitPair, so a Pair is valid only while the bytes of
// that line live.
struct Pair {
    std::string_view Name, Comment;
};

// A line with "=": the trimmed texts before and after the first one.
std::optional<Pair> SplitPair(std::string_view line) {
    // Only the first "=" splits, so "a=b=c" gives the name "a" and the comment "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Pair{TrimView(line.substr(0, eq)), TrimView(line.substr(eq + 1))};
}

bool Written(std::string_view comment) {
    return !comment.empty() && comment[0] != '*';
}

void AddLine(std::string& out, std::string_view name, std::string_view comment) {
    if (!Written(comment)) return;
    out.append(name).append("=").append(comment).append(CrLf);
}

} // namespace

// FileComments is resized to the list rather than cleared, so entries already set for files the
// bytes do not name stay; when a name comes twice, the later line wins.
void ApplyComments(std::string_view bytes, FolderData& f) {
    f.FileComments.resize(f.PlotFileList.size());
    const NameIndex names(f.PlotFileList);
    for (std::string_view line : SplitLines(bytes))
        if (const auto pair = SplitPair(line))
            if (const int i = names.Find(pair->Name); i >= 0)
                f.FileComments[std::size_t(i)] = std::string(pair->Comment);
}

std::string MergeComments(const std::optional<std::string>& old, const FolderData& f) {
    // FileComments may be shorter than the list; a file past its end counts as having an empty
    // comment, which drops its line.
    auto comment = [&](std::size_t i) -> std::string_view {
        return i < f.FileComments.size() ? std::string_view(f.FileComments[i]) : std::string_view();
    };
    std::string out;
    // Marks the listed files the old file already names, so the second loop adds only the others.
    std::vector<bool> named(f.PlotFileList.size(), false);
    if (old) {
        const NameIndex names(f.PlotFileList);
        for (std::string_view line : SplitLines(*old)) {
            const auto pair = SplitPair(line);
            // Old lines without "=" are not carried over.
            if (!pair) continue;
            const int i = names.Find(pair->Name);
            if (i >= 0) named[std::size_t(i)] = true;
            // Unlisted names keep their old comment. A listed name that comes twice in the old
            // file is written twice, both times with the current comment.
            AddLine(out, pair->Name, i >= 0 ? comment(std::size_t(i)) : pair->Comment);
        }
    }
    // The files the old file never named follow, in list order.
    for (std::size_t i = 0; i < f.PlotFileList.size(); ++i)
        if (!named[i]) AddLine(out, f.PlotFileList[i], comment(i));
    return out;
}

void ReadComments(FolderData& folderData, const std::string& workDir, const FolderIndex* folder) {
    // With a FolderIndex the name is resolved in that listing; without one it is looked up in
    // workDir.
    const auto path =
        folder ? folder->Resolve(CommentsFileName) : ResolveInFolder(workDir, CommentsFileName);
    // When there is no such file or ReadFileBytes gives nothing, FileComments are left as they
    // were.
    if (const auto bytes = path ? ReadFileBytes(*path, SideFileLimit) : std::nullopt)
        ApplyComments(*bytes, folderData);
}

bool WriteComments(const FolderData& folderData, const std::string& workDir, Ui& ui) {
    const FolderData& f = folderData;
    if (f.FileComments.empty()) return true;
    if (!SideFilesWritable(f, workDir)) return false;
    const auto path = ResolveInFolder(workDir, CommentsFileName);
    std::optional<std::string> old;
    if (path) {
        old = ReadFileBytes(*path, SideFileLimit);
        // Rewriting from nothing would lose the comments of other files.
        if (!old) {
            ui.message("Error: can not read file " + *path + "!");
            return false;
        }
    }
    // A file that already says it all is left as it is (an empty one
    // included): nothing of the user's is touched without a change to save.
    std::string merged = MergeComments(old, f);
    // With no old file and nothing to write, there is nothing to delete. An unchanged old file is
    // skipped, and an empty merge with an old file makes ReplaceSideFile delete it.
    if (old ? *old == merged : merged.empty()) return true;
    return ReplaceSideFile(workDir, CommentsFileName, merged, ui);
}

} // namespace gbx
