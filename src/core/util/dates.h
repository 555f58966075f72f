// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Moments as the settings file keeps them: a double counting days since
// 1899-12-30 (the fraction is the time of day), written as "dd.mm.yyyy" and,
// unless the moment is exactly midnight, a blank and "hh:mm:ss".
//
// Parsing and formatting never touch the C locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gbx {

// Days since 1899-12-30 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromDate(int year, int month, int day);

// "dd.mm.yyyy" or "dd.mm.yyyy hh:mm[:ss]", blanks around it allowed; day and
// month may have one digit, the hour one or two, the year exactly four.
// Nothing when the text is not such a moment (a 31st of February included).
std::optional<double> ParseUpdateTime(std::string_view text);

// The moment rounded to whole seconds in the form above. A value that is not
// a date of the years 1..9999 is written as day 0 ("30.12.1899").
std::string FormatUpdateTime(double moment);

// The present local date and time.
double NowAsDays();

} // namespace gbx
