// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Comments.dat: one comment per plot file of the working folder, as lines
// "name=comment". The file may hold comments of files that are no longer in
// the folder's list; they are kept. A comment beginning with "*" is shown but
// never written, and an empty one removes its file's line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gbx {

struct FolderData;
class FolderIndex;
class Ui;

inline constexpr std::string_view CommentsFileName = "Comments.dat";

// Sets FileComments from the lines naming listed files (name and comment
// trimmed); other lines are ignored.
void ApplyComments(std::string_view bytes, FolderData& folder);

// The file as it must be written from its old content (nothing when there is
// no file) and the folder's comments: the old lines in their order with the
// comments of listed files replaced by the current ones, then the listed files
// the old file did not name. Lines whose comment is empty or begins with "*"
// are left out; an empty result means the file must go.
std::string MergeComments(const std::optional<std::string>& old, const FolderData& folder);

// Reads the working folder's Comments.dat, found whatever its case.
void ReadComments(FolderData& folderData, const std::string& workDir,
                  const FolderIndex* folder = nullptr);

// Saves the comments before the working folder changes or the program ends
// (nothing when FileComments is empty). The file is rewritten atomically or
// deleted when no line is left; a file that exists but cannot be read is left
// alone. False, with a message, on failure.
bool WriteComments(const FolderData& folderData, const std::string& workDir, Ui& ui);

} // namespace gbx
