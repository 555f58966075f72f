// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the automatic check for updates is due.
#pragma once

namespace gbx {

// True when checking is on and more whole days than the period allows have
// passed between lastUpdate and now (both in days since 1899-12-30; the
// difference is taken without its sign and truncated): more than 1 for
// period 0 (daily), 7 for 1 (weekly) and 30 for 2 (monthly). Any other period
// never makes a check due.
bool UpdateCheckDue(bool chkUpdates, int cuPeriod, double lastUpdate, double now);

} // namespace gbx
