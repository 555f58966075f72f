// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/dates.h"

#include "util/text.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace gbx {

namespace {

// Day numbers carry the time of day as a fraction: day 0 is the day the comment below counts from,
// and noon adds 0.5.
constexpr std::int64_t SecondsPerDay = 86400;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t UnixEpochDay = 25569;
// Day numbers of 0001-01-01 and 10000-01-01.
constexpr std::int64_t FirstDay = -693593;
// EndDay is exclusive: the last day that can be formatted is EndDay - 1.
constexpr std::int64_t EndDay = 2958466;

bool IsLeap(int y) {
    // Gregorian rule: years divisible by 100 are leap years only when also divisible by 400.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12. ParseUpdateTime checks the month before calling this.
    return m == 2 && IsLeap(y) ? 29 : Days[m - 1];
}

// Civil date of a day number (inverse of DaysFromDate); the algorithm counts
// in 400-year eras starting on 0000-03-01.
void DateFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Subtracting UnixEpochDay gives days relative to the Unix epoch. Adding 719468 moves the
    // origin to the era start.
    const std::int64_t z = days - UnixEpochDay + 719468;
    // This rounds the division downward for negative z, so days before the era origin fall into
    // era -1 rather than 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0 to 11. Values 10 and 11 are January and February, which the
    // year line below moves into the next civil year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Takes 1..maxDigits decimal digits off the front of s.
bool TakeNumber(std::string_view& s, std::size_t minDigits, std::size_t maxDigits, int& value) {
    std::size_t n = 0;
    value = 0;
    // Digits are read only up to maxDigits, so "123" read with a maximum of 2 gives 12 and leaves
    // "3" in s.
    while (n < s.size() && n < maxDigits && s[n] >= '0' && s[n] <= '9')
        value = value * 10 + (s[n++] - '0');
    // On failure s is left as it was, though value may already hold the digits that were read.
    if (n < minDigits) return false;
    s.remove_prefix(n);
    return true;
}

bool TakeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

void Append2(std::string& out, int v) {
    out += char('0' + v / 10);
    out += char('0' + v % 10);
}

} // namespace

std::int64_t DaysFromDate(int year, int month, int day) {
    // January and February are counted as the end of the previous year, so a leap day is the last
    // day of that shifted year and never shifts later months.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + UnixEpochDay;
}

std::optional<double> ParseUpdateTime(std::string_view text) {
    std::string_view s = TrimView(text);
    int day, month, year;
    // The date must be one or two digits for day and month, each followed by a dot, then exactly
    // four digits for the year.
    if (!TakeNumber(s, 1, 2, day) || !TakeChar(s, '.') || !TakeNumber(s, 1, 2, month) ||
        !TakeChar(s, '.') || !TakeNumber(s, 4, 4, year))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!s.empty()) {
        const std::string_view time = TrimLeftView(s);
        // If trimming removed nothing, the time follows the year with no separating blank, and the
        // text is refused.
        if (time.size() == s.size()) return std::nullopt; // no blank before the time
        s = time;
        if (!TakeNumber(s, 1, 2, hour) || !TakeChar(s, ':') || !TakeNumber(s, 2, 2, minute))
            return std::nullopt;
        // Seconds are optional, but a colon after the minutes must be followed by exactly two
        // digits.
        if (TakeChar(s, ':') && !TakeNumber(s, 2, 2, second)) return std::nullopt;
        // Trailing text is refused. The hour may have one digit, but the minutes and seconds need
        // two.
        if (!s.empty() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    // The time is added as a fraction of a day: 18:00:00 adds 0.75.
    return double(DaysFromDate(year, month, day)) +
           double(hour * 3600 + minute * 60 + second) / double(SecondsPerDay);
}

std::string FormatUpdateTime(double moment) {
    std::int64_t seconds = 0;
    // NaN, infinite and out-of-range moments all give seconds 0, which formats as day 0 with no
    // time part.
    if (std::isfinite(moment) && moment >= double(FirstDay) && moment < double(EndDay))
        seconds = std::llround(moment * double(SecondsPerDay));
    std::int64_t days = seconds / SecondsPerDay;
    std::int64_t inDay = seconds % SecondsPerDay;
    // Integer % rounds toward zero, so a negative moment gives a negative inDay. This line moves
    // it into 0 to 86399 and takes a day back: -0.25 days gives 18:00 on day -1.
    if (inDay < 0) inDay += SecondsPerDay, --days;
    // Rounding a moment just below EndDay can reach EndDay itself; it is clamped to the last
    // second of the last day.
    if (days >= EndDay) days = EndDay - 1, inDay = SecondsPerDay - 1;
    int year, month, day;
    DateFromDays(days, year, month, day);
    std::string out;
    Append2(out, day);
    out += '.';
    Append2(out, month);
    out += '.';
    const std::string y = std::to_string(year);
    // The year range from FirstDay to EndDay keeps years at four digits or fewer, so padding never
    // needs a negative count.
    out += std::string(4 - y.size(), '0') + y;
    // Midnight is written without a time part, which ParseUpdateTime reads back as the same day.
    if (inDay != 0) {
        out += ' ';
        Append2(out, int(inDay / 3600));
        out += ':';
        Append2(out, int(inDay / 60 % 60));
        out += ':';
        Append2(out, int(inDay % 60));
    }
    return out;
}

double NowAsDays() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // The date and clock fields are local civil time, not UTC, so the day number follows the local
    // time zone.
    localtime_r(&t, &local);
    // The millisecond part is taken from the epoch count, since localtime_r only resolves whole
    // seconds.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const double inDay =
        double(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) + double(ms) / 1000.0;
    return double(DaysFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)) +
           inDay / double(SecondsPerDay);
}

} // namespace gbx
