// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loading step shared by the command-line modes: the files named on the
// command line are read as File > Open (the first) and File > Combine (the
// others) would, every question answered Yes. Each message goes to the error
// stream prefixed with the name of the file it concerns, as given, so that a
// refusal among several files says which file it is about.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gbx {

struct AppState;
class ModeStreams;

// Returns how many files were refused. afterEach runs after each file,
// loaded or not.
int LoadFilesForCli(AppState& state, const std::vector<std::string>& files,
                    const ModeStreams& streams, const std::function<void()>& afterEach = {});

// "1 of 3 plot files refused", for the message of a mode that then writes or
// runs nothing.
std::string RefusedFilesText(int refused, std::size_t files);

} // namespace gbx
