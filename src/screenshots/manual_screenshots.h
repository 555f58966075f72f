// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures of the user manual, made by the program itself from the
// example folder, so that they show what the program shows and cannot drift
// from it: every window on a copy of examples/Rock-suite with the example
// settings, at a fixed size, in a fixed font and style, on the offscreen
// platform. scripts/screenshots writes them into doc/manual/images/; a test
// makes them again and compares them with the pictures checked in.
//
// It needs a QApplication; it opens no box (messages are recorded and
// returned) and writes nothing outside outDir and a temporary folder.
#pragma once

#include <string>
#include <vector>

namespace gbx {

// The file names of the pictures, in the order they are made ("main.png", ...).
std::vector<std::string> ManualScreenshotNames();

// Sets the application's font and style to the fixed ones of the pictures
// (DejaVu Sans 9 pt, Fusion); call once, before any window is made.
void UseManualScreenshotLook();

// Makes every picture of ManualScreenshotNames from the folder examplesDir
// (holding Rock-suite/ and GBX_View.ini) into outDir. Returns what went
// wrong, one entry a problem; empty when every picture was written.
std::vector<std::string> MakeManualScreenshots(const std::string& examplesDir,
                                               const std::string& outDir);

} // namespace gbx
