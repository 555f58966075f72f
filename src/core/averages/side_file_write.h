// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rewriting a side file of the working folder that the program owns under a
// fixed name (Averages.dat, Comments.dat, Simple.AVG): atomically, under the
// name the file already has whatever its case, and not at all when the
// content is unchanged. A link is followed and a read-only file kept, as for
// every rewrite (util/files.h).
#pragma once

#include <string>
#include <string_view>

namespace gbx {

struct FolderData;
class Ui;

// False when workDir was read-only at its load (FolderData::UnwritableFolder):
// the user was told then, once for the folder, so its side files are left
// unwritten without a message per file.
bool SideFilesWritable(const FolderData& folderData, const std::string& workDir);

// Replaces folder's file name (found without regard to case; made as name
// when absent) by bytes, or deletes it when bytes is empty. On failure the
// old file stays whole, the user is told "<path> could not be written:
// <reason>" (the reason "it is read-only" for a file the user protected), and
// the result is false.
bool ReplaceSideFile(const std::string& folder, std::string_view name, const std::string& bytes,
                     Ui& ui);

} // namespace gbx
