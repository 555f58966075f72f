// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about/update_schedule.h"

#include <cmath>

namespace gbx {

bool UpdateCheckDue(bool chkUpdates, int cuPeriod, double lastUpdate, double now) {
    if (!chkUpdates) return false;
    int limit = 0;
    switch (cuPeriod) {
    case 0:
        limit = 1;
        break;
    case 1:
        limit = 7;
        break;
    case 2:
        limit = 30;
        break;
    default:
        return false;
    }
    // A millisecond of slack, so that exactly two days do not round down to one.
    const double days = std::floor(std::fabs(now - lastUpdate) + 1e-8);
    return days > limit;
}

} // namespace gbx
