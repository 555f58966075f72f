// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Locale-proof number reading and the display patterns.
//
// Every number the program reads or writes uses "." as decimal separator,
// whatever the user's locale: parsing goes through std::from_chars and
// formatting through std::to_chars, never through the C locale functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gbx {

// A whole field as an integer: leading blanks allowed, an optional sign, then
// digits and nothing else (a trailing blank is an error, as is an empty field).
std::optional<std::int64_t> ParseInt(std::string_view field);

// A whole field as a decimal number: leading blanks allowed, optional sign,
// digits with an optional "." and an optional exponent, nothing after it.
std::optional<double> ParseDouble(std::string_view field);

// The display patterns used by the program: "0.00##", "0.0#", "0.000",
// "###0.####", "0.00", "0.0000". A pattern is <integer part>[.<decimals>] where
// each "0" is a required digit and each "#" an optional one. Rounding is half
// away from zero on the shortest decimal form of the value, so 0.125 with
// "0.00" gives 0.13. A value that rounds to zero is written without a sign.
std::string FormatNumber(double value, std::string_view pattern);

// The general form of the overlay file: at most 8 significant digits (rounded
// half away from zero on the shortest decimal form), trailing zeros dropped,
// the separator only when decimals follow; values below 0.00001 in magnitude or
// with more than 8 integer digits as mantissa, "E", sign and at least three
// exponent digits (1.5E-006, -1.2345679E+008); zero is "0".
std::string GeneralNumber(double value, char separator);

// Shortest text that reads back to the same double ("." separator).
std::string ShortestNumber(double value);

} // namespace gbx
