// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Copying the installed examples to a folder of the user's, where the program
// may write their side files (the installed ones are read-only).
#pragma once

#include <optional>
#include <string>

namespace gbx {

class Ui;

// The example working folder inside the examples folder, and the plot file
// a copy opens on.
inline constexpr const char* ExampleFolderName = "Rock-suite";
inline constexpr const char* ExampleFirstPlot = "RS-01.P1";

// Copies every entry of examplesDir (the example folder, the settings file)
// into the folder into, which must exist. Nothing is copied when an entry of
// the same name is already there (nothing of the user's is replaced). The
// copies are the user's to change: writable by their owner whatever the
// originals' modes. On success returns the copy of the example working
// folder; on failure tells the user why and returns nothing.
std::optional<std::string> CopyExamples(const std::string& examplesDir, const std::string& into,
                                        Ui& ui);

} // namespace gbx
