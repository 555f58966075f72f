// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's plot-file types: file-name extensions that decide which files of
// the working folder are plot files, and the filter of the Open dialogs.
#pragma once

#include <string>
#include <vector>

namespace gbx {

// "GBX diagrams|*.P1;*.P2|All files|*.*": every type, checked or not.
std::string BuildOpenFilter(const std::vector<std::string>& extensions);

// The same filter in the file dialog's form: "GBX diagrams (*.P1 *.P2);;All
// files (*)". The dialog matches the patterns without regard to case.
std::string DialogFilter(const std::string& openFilter);

} // namespace gbx
