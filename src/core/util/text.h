// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Byte-string helpers shared by every reader and writer.
//
// Files of the package are 8-bit Windows-1252 text and stay bytes in the core;
// these helpers never decode. Conversion to UTF-8 happens only where text leaves
// the core (widgets, JSON, messages), through Cp1252ToUtf8.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace gbx {

constexpr std::size_t AbbreviationLength = 6;

// A phase abbreviation: at most 6 bytes, compared byte-wise. The bytes are
// kept in the object itself (eight bytes in all), so that a curve's ten phase
// names cost no heap and a tenth of what strings would; it reads as a
// std::string_view and converts to std::string. Longer text is cut at 6 bytes.
class Abbreviation {
  public:
    Abbreviation() = default;
    Abbreviation(std::string_view s) : size_(std::uint8_t(std::min(s.size(), AbbreviationLength))) {
        s.copy(chars_, size_);
    }
    Abbreviation(const char* s) : Abbreviation(std::string_view(s)) {}
    Abbreviation(const std::string& s) : Abbreviation(std::string_view(s)) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char* data() const { return chars_; }
    const char* begin() const { return chars_; }
    const char* end() const { return chars_ + size_; }
    char operator[](std::size_t i) const { return chars_[i]; }
    std::string_view view() const { return {chars_, size_}; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    friend bool operator==(const Abbreviation& a, const Abbreviation& b) {
        return a.view() == b.view();
    }
    friend auto operator<=>(const Abbreviation& a, const Abbreviation& b) {
        return a.view() <=> b.view();
    }
    friend bool operator==(const Abbreviation& a, std::string_view b) { return a.view() == b; }
    friend auto operator<=>(const Abbreviation& a, std::string_view b) { return a.view() <=> b; }
    friend bool operator==(const Abbreviation& a, const std::string& b) { return a.view() == b; }
    friend auto operator<=>(const Abbreviation& a, const std::string& b) {
        return a.view() <=> std::string_view(b);
    }
    friend bool operator==(const Abbreviation& a, const char* b) { return a.view() == b; }
    friend auto operator<=>(const Abbreviation& a, const char* b) {
        return a.view() <=> std::string_view(b);
    }

  private:
    char chars_[AbbreviationLength + 1] = {};
    std::uint8_t size_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Abbreviation& a);

inline Abbreviation MakeAbbreviation(std::string_view s) {
    return Abbreviation(s);
}
inline std::string operator+(std::string a, const Abbreviation& b) {
    return a.append(b.view());
}
inline std::string operator+(const Abbreviation& a, std::string_view b) {
    return std::string(a.view()).append(b);
}

// Blanks for trimming are all bytes up to and including the space (control
// characters too), so a stray CR or tab never sticks to a value.
inline bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimView(std::string_view s);
std::string_view TrimLeftView(std::string_view s);
std::string_view TrimRightView(std::string_view s);
inline std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

std::string UpperCase(std::string_view s); // ASCII letters only
bool EqualsNoCase(std::string_view a, std::string_view b);
bool LessNoCase(std::string_view a, std::string_view b);
bool Contains(std::string_view s, std::string_view what);

// Whether s holds a control character (a byte below the space, or DEL).
bool HasControlCharacters(std::string_view s);

// Removes every occurrence of c.
std::string RemoveChar(std::string_view s, char c);

// The texts one after another with separator between them.
std::string JoinTexts(const std::vector<std::string>& texts, std::string_view separator);

// Takes one trimmed field off the front of s at the first sep: field is the text
// before it, s keeps the text after it without leading blanks. Without sep the
// whole of s (trimmed) is the field and s becomes empty.
void SplitField(std::string& s, char sep, std::string& field);

// Length of the line end that starts at bytes[at], 0 when none does. CR LF,
// LF and a lone CR each end a line; so do several CRs followed by LF (a file
// converted twice from DOS text writes CR CR LF), which count as one.
std::size_t LineEndLength(std::string_view bytes, std::size_t at);

// The lines of a text (line ends as LineEndLength), without their line ends; a
// last line without a line end counts too.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// The end-of-file mark of DOS text files (Ctrl-Z): the text before it is the
// file; whatever follows it is not part of the text.
inline constexpr char EndOfFileMark = '\x1A';
struct MarkedText {
    std::string_view Text;      // the bytes before the first mark (all when none)
    bool TextAfterMark = false; // something other than blanks and marks follows it
    int MarkLine = 0;           // the line the mark stands on, when TextAfterMark
};
MarkedText CutAtEndOfFileMark(std::string_view bytes);

// A piece of file text (Windows-1252) quoted in a message, as UTF-8: at most
// maxChars characters, longer text cut with "..." so that a damaged file can
// never put megabytes into a message box.
std::string FileExcerpt(std::string_view bytes, std::size_t maxChars = 60);

// Every line of a text (lines joined by CR LF or LF) cut to about maxChars
// bytes (never inside a UTF-8 sequence); a cut line ends with a mark that says
// how much was left out. Text from files shown in a widget goes through it, so
// no single line can stall the layout.
std::string CutLongLines(std::string_view text, std::size_t maxChars);

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// Joins lines with CR LF, as the information texts of the model do.
inline constexpr std::string_view CrLf = "\r\n";

} // namespace gbx

template <> struct std::hash<gbx::Abbreviation> {
    std::size_t operator()(const gbx::Abbreviation& a) const noexcept {
        return std::hash<std::string_view>()(a.view());
    }
};
