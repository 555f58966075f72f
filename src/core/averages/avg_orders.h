// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing orders of the averages: the files with an "All" average by the
// error in X of their first one, and the simple averages by their scatter,
// both ascending. A key that is not a number sorts last.
#pragma once

namespace gbx {

struct FolderData;

// AvgOrder := the slots holding an "All" average, sorted by its DispDX.
void BuildAvgOrder(FolderData& folder);

// SimpleOrder := 0..n-1 over SimpleAverages, sorted by Scatter.
void BuildSimpleOrder(FolderData& folder);

} // namespace gbx
