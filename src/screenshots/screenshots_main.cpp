// manual_screenshots EXAMPLES_DIR OUT_DIR: the pictures of the user manual,
// made from the example folder on the offscreen platform (scripts/screenshots).
#include "manual_screenshots.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manual_screenshots EXAMPLES_DIR OUT_DIR\n";
        return 1;
    }
    // The same pictures on every machine: no display, no desktop's theme.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
