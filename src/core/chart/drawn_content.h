// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A fingerprint of everything a chart's picture is drawn from, so that a view
// can keep the picture and draw it again only when the fingerprint changes
// (a style, a visibility, a point, an axis, a title, the size of the view).
// Fields that are not drawn (series tags, the list of plots shown) are left out.
// The legend's scroll position (the first entry it shows) is not part of the
// model; the view passes it, so a turn of the wheel over the legend draws anew.
#pragma once

#include "chart/chart_model.h"

#include <cstdint>

namespace gbx {

std::uint64_t DrawnContentHash(const ChartModel& chart, int legendFirst = 0);

} // namespace gbx
