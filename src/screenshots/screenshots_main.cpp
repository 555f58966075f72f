// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// manual_screenshots EXAMPLES_DIR OUT_DIR: the pictures of the user manual,
// made from the example folder on the offscreen platform (scripts/screenshots).
#include "manual_screenshots.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

namespace {
// Qt's notes of the offscreen platform (no raising of windows, no runtime
// folder) say nothing about the pictures.
void QuietQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg || text.contains("does not support") ||
        text.startsWith("QStandardPaths:"))
        return;
    std::cerr << "manual_screenshots: " << text.toStdString() << '\n';
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manual_screenshots EXAMPLES_DIR OUT_DIR\n";
        return 1;
    }
    // The same pictures on every machine: no display, no desktop's theme.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessage);
    QApplication app(argc, argv);
    gbx::UseManualScreenshotLook();
    const auto problems = gbx::MakeManualScreenshots(argv[1], argv[2]);
    for (const std::string& p : problems)
        std::cerr << "manual_screenshots: " << p << '\n';
    if (!problems.empty()) return 2;
    for (const std::string& name : gbx::ManualScreenshotNames())
        std::cout << argv[2] << '/' << name << '\n';
    return 0;
}
