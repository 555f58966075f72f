// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averages/side_file_write.h"

#include "averages/folder_data.h"
#include "util/files.h"
#include "util/ui.h"

namespace gbx {

bool SideFilesWritable(const FolderData& folderData, const std::string& workDir) {
    // The empty test keeps an empty workDir writable when no folder was recorded as read-only.
    return folderData.UnwritableFolder.empty() || folderData.UnwritableFolder != workDir;
}

bool ReplaceSideFile(const std::string& folder, std::string_view name, const std::string& bytes,
                     Ui& ui) {
    const auto existing = ResolveInFolder(folder, name);
    // An existing file keeps the case of its name; otherwise the plain name is joined to the
    // folder.
    const std::string path = existing.value_or(JoinPath(folder, std::string(name)));
    if (bytes.empty()) {
        // An absent file needs no deleting.
        if (!existing) return true;
        const WriteResult r = RemoveFile(path);
        if (!r.Ok()) ui.message(r.Error);
        return r.Ok();
    }
    // A file that cannot be read compares unequal, so it is rewritten.
    if (existing && ReadFileBytes(path) == bytes) return true;
    const WriteResult r = ReplaceFile(path, bytes);
    if (!r.Ok()) ui.message(r.Error);
    return r.Ok();
}

} // namespace gbx
