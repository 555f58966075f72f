// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program finds what is installed with it.
//
// A program built in a build folder finds its manual beside the executable
// (manual/index.html). An installed program (cmake --install, the Debian
// package) finds it in its data folder, share/gbx-view beside bin/. An
// installed program keeps its settings in the user's configuration folder
// even where the folder of the executable is writable (as it is for root).
#pragma once

#include <string>

namespace gbx {

// The data folder of an installed program, when the executable lives in the
// bin folder of an installation; empty otherwise.
std::string InstalledDataDir(const std::string& exeDir);

// The user manual's first page, empty when it is not there.
std::string ManualPath(const std::string& exeDir);

// The folder of the examples (the example working folder and settings file):
// examples/ beside the executable of a build folder, else the installed
// data folder's examples/; empty when neither is there.
std::string ExamplesPath(const std::string& exeDir);

} // namespace gbx
