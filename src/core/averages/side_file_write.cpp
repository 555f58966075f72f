#include "averages/side_file_write.h"

#include "ui.h"
#include "util/files.h"

#include <cstdio>

namespace gbx {

bool ReplaceSideFile(const std::string& folder, std::string_view name, const std::string& bytes,
                     Ui& ui) {
    const auto existing = ResolveInFolder(folder, name);
    const std::string path = existing.value_or(JoinPath(folder, std::string(name)));
    if (bytes.empty()) {
        if (existing && std::remove(path.c_str()) != 0) {
            ui.message("Error: can not delete file " + path + "!");
            return false;
        }
        return true;
    }
    if (existing && ReadFileBytes(path) == bytes) return true;
    if (!WriteFileAtomic(path, bytes)) {
        ui.message("Error: can not write file " + path + "!");
        return false;
    }
    return true;
}

} // namespace gbx
