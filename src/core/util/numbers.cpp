// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace gbx {

namespace {
std::string_view SkipLeadingBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return s.substr(i);
}
// Digits with at most one point and at most 15 digits in all, the form of
// nearly every number in the package's files: the digits as an integer and
// the power of ten to divide by are both exact doubles, so one division gives
// the correctly rounded value, the same as from_chars. Nothing for any other
// form.
std::optional<double> ShortDecimal(std::string_view s) {
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The whole part, then the fraction after a point: two tight loops over
    // digits. (Past 19 digits the integer wraps, but such a number is
    // refused here anyway.)
    const char* p = s.data();
    const char* const end = p + s.size();
    std::uint64_t mantissa = 0;
    auto digitsFrom = [&] {
        const char* const first = p;
        while (p != end && static_cast<unsigned char>(*p - '0') < 10)
            mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
        return int(p - first);
    };
    int digits = digitsFrom();
    int decimals = 0;
    if (p != end && *p == '.') {
        ++p;
        decimals = digitsFrom();
        digits += decimals;
    }
    if (p != end || digits == 0 || digits > 15) return std::nullopt;
    return double(mantissa) / Powers[decimals];
}

// The shortest round-trip decimal digits of |value| and the power of ten of the
// first of them: |value| = d.ddd * 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};
Digits ShortestDigits(double value) {
    char buf[64];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buf, ec == std::errc() ? std::size_t(end - buf) : 0);
    const std::size_t e = sci.find('e');
    Digits d;
    for (char c : sci.substr(0, e))
        if (c != '.') d.digits += c;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), d.exponent);
    return d;
}
} // namespace

std::optional<std::int64_t> ParseInt(std::string_view field) {
    std::string_view s = SkipLeadingBlanks(field);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return negative ? -std::int64_t(v) : std::int64_t(v);
}

std::optional<double> ParseDouble(std::string_view field) {
    std::string_view s = SkipLeadingBlanks(field);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // Only plain decimal forms: from_chars would also take "inf", "nan" and hex.
    if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) return std::nullopt;
    if (const auto fast = ShortDecimal(s)) return negative ? -*fast : *fast;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (p != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large overflows to infinity, too small underflows to zero; keep a
        // finite answer so that no reader meets inf or nan.
        return std::nullopt;
    }
    if (ec != std::errc()) return std::nullopt;
    return negative ? -v : v;
}

std::string ShortestNumber(double value) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ec == std::errc() ? p : buf);
}

std::string FormatNumber(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    const std::size_t dot = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, dot);
    const std::string_view decPart =
        dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    int minInt = 0;
    for (char c : intPart)
        if (c == '0') ++minInt;
    int minDec = 0;
    for (char c : decPart)
        if (c == '0') ++minDec;
    const int maxDec = int(decPart.size());

    auto [digits, exponent] = ShortestDigits(value);

    // Position of the decimal point within digits: value = 0.digits * 10^(exponent+1).
    int pointPos = exponent + 1;
    // Pad so that the integer part and maxDec decimals are addressable.
    if (pointPos <= 0) {
        digits.insert(0, std::size_t(-pointPos + 1), '0');
        pointPos = 1;
    }
    if (int(digits.size()) < pointPos + maxDec + 1)
        digits.append(std::size_t(pointPos + maxDec + 1 - int(digits.size())), '0');

    // Round half away from zero at maxDec decimals.
    const int keep = pointPos + maxDec;
    const bool roundUp = digits[std::size_t(keep)] >= '5';
    digits.resize(std::size_t(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && digits[std::size_t(i)] == '9')
            digits[std::size_t(i--)] = '0';
        if (i >= 0)
            ++digits[std::size_t(i)];
        else {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }

    std::string integer = digits.substr(0, std::size_t(pointPos));
    std::string decimals = digits.substr(std::size_t(pointPos));
    while (integer.size() > 1 && integer[0] == '0')
        integer.erase(0, 1);
    if (integer == "0" && minInt == 0) integer.clear();
    while (int(integer.size()) < minInt)
        integer.insert(0, "0");
    while (int(decimals.size()) > minDec && decimals.back() == '0')
        decimals.pop_back();

    bool zero = true;
    for (char c : integer + decimals)
        if (c != '0') zero = false;

    std::string out;
    if (value < 0 && !zero) out += '-';
    out += integer.empty() && decimals.empty() ? "0" : integer;
    if (!decimals.empty()) out += "." + decimals;
    return out;
}

std::string GeneralNumber(double value, char separator) {
    constexpr int Precision = 8;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    auto [digits, exponent] = ShortestDigits(value);
    // Round half away from zero to the precision; a carry out of the first
    // digit moves the exponent.
    if (int(digits.size()) > Precision) {
        const bool roundUp = digits[Precision] >= '5';
        digits.resize(Precision);
        if (roundUp) {
            int i = Precision - 1;
            while (i >= 0 && digits[std::size_t(i)] == '9')
                digits[std::size_t(i--)] = '0';
            if (i >= 0) {
                ++digits[std::size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent >= Precision || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out += separator + digits.substr(1);
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 3) power.insert(0, 3 - power.size(), '0');
        return out + "E" + (exponent < 0 ? "-" : "+") + power;
    }
    if (exponent < 0)
        return out + "0" + separator + std::string(std::size_t(-exponent - 1), '0') + digits;
    const std::size_t integerDigits = std::size_t(exponent) + 1;
    if (digits.size() <= integerDigits)
        return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + separator + digits.substr(integerDigits);
}

} // namespace gbx
