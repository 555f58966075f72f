// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The local files and folders carried by a drag, for the windows that take
// drops; what they mean is decided in the core (commands/dropped_files.h).
#pragma once

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

namespace gbx {

// Absolute paths of the local files and folders of mime (none for text, web
// addresses and the like).
inline std::vector<std::string> DroppedPaths(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (!mime) return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.push_back(
                QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath()).toStdString());
    return paths;
}

// The local paths of a drag entering, moving over or dropped on a window
// that takes files; the event is accepted when it carries any.
inline std::vector<std::string> AcceptLocalPaths(QDropEvent* event) {
    std::vector<std::string> paths = DroppedPaths(event->mimeData());
    if (!paths.empty()) event->acceptProposedAction();
    return paths;
}

} // namespace gbx
