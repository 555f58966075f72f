// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The working folder's reference file (the first "*_REF.TXT", whatever its
// case): free text whose lines name the mineral analyses each plot file was
// computed from ("RS-01: Grt-1 Bi-2 ..."). Kept as lines in RefLines; the
// text for one plot file is ReferenceText (model/side_information.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gbx {

class FolderIndex;

// The name of the folder's reference file among the listed names (the first
// in byte order whose name ends in "_REF.TXT" without regard to case); empty
// when there is none.
std::string FindReferenceFile(const FolderIndex& folder);

// The lines of the folder's reference file; none when there is no file or it
// cannot be read.
std::vector<std::string> ReadReferenceFile(const FolderIndex& folder);

} // namespace gbx
