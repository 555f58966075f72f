// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace gbx {

std::ostream& operator<<(std::ostream& out, const Abbreviation& a) {
    return out << a.view();
}

// IsBlank counts every byte up to the space, so tabs, CRs and other control bytes are trimmed too;
// an all-blank text gives an empty view.
std::string_view TrimLeftView(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view TrimRightView(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

std::string_view TrimView(std::string_view s) {
    return TrimRightView(TrimLeftView(s));
}

// Only ASCII a to z are folded; bytes at 0x80 and above pass unchanged, so Windows-1252 accented
// letters keep their case.
static char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = Upper(c);
    return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// Bytes are compared as unsigned, so bytes at 0x80 and above sort after ASCII; on an equal prefix
// the shorter text is less, so "ab" comes before "ABC".
bool LessNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(Upper(a[i]));
        const auto cb = static_cast<unsigned char>(Upper(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

bool Contains(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

// DEL counts, but the bytes 0x80 to 0x9F do not.
bool HasControlCharacters(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

std::string RemoveChar(std::string_view s, char c) {
    std::string r;
    r.reserve(s.size());
    for (char x : s)
        if (x != c) r += x;
    return r;
}

std::string JoinTexts(const std::vector<std::string>& texts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += texts[i];
    }
    return out;
}

// With s = " a , b " and sep ',', field becomes "a" and s becomes "b ", its trailing blank kept
// for the next call.
void SplitField(std::string& s, char sep, std::string& field) {
    const std::size_t p = s.find(sep);
    if (p == std::string::npos) {
        field = Trim(s);
        s.clear();
        return;
    }
    field = Trim(std::string_view(s).substr(0, p));
    s = std::string(TrimLeftView(std::string_view(s).substr(p + 1)));
}

// "\r\r\n" at 0 gives 3, while "\r\rx" gives 1 at each CR, so each lone CR ends its own line.
std::size_t LineEndLength(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return 0;
    if (bytes[at] == '\n') return 1;
    if (bytes[at] != '\r') return 0;
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] == '\r')
        ++end;
    if (end < bytes.size() && bytes[end] == '\n') return end + 1 - at;
    return 1; // CRs without LF: each one ends a line
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    // Lines end as LineEndLength says; memchr finds both bytes quickly.
    while (start < end) {
        // Finds the next LF, then looks for a CR only before it, so each line costs two memchr
        // scans rather than a byte-by-byte loop.
        const char* lf =
            static_cast<const char*>(std::memchr(start, '\n', std::size_t(end - start)));
        const char* stop = lf ? lf : end;
        const char* cr =
            static_cast<const char*>(std::memchr(start, '\r', std::size_t(stop - start)));
        if (cr) {
            lines.emplace_back(start, std::size_t(cr - start));
            // CRs right before the LF end the line with it (CR LF, CR CR LF);
            // otherwise this CR alone ends it.
            const char* run = cr;
            while (run < stop && *run == '\r')
                ++run;
            // For "a\r\r\nb" the CR run reaches the LF and the next line starts at "b"; for
            // "a\r\rb" the run stops short of any LF, so only the first CR is consumed and an
            // empty line follows.
            start = run == lf ? lf + 1 : cr + 1;
        } else if (lf) {
            lines.emplace_back(start, std::size_t(lf - start));
            start = lf + 1;
        } else {
            // Reached only by a last line with no line end; a text ending in a line end yields no
            // empty last line, and an empty text yields no lines.
            lines.emplace_back(start, std::size_t(end - start));
            start = end;
        }
    }
    return lines;
}

MarkedText CutAtEndOfFileMark(std::string_view bytes) {
    const std::size_t mark = bytes.find(EndOfFileMark);
    // Without a mark, all bytes are the text and MarkLine stays 0.
    if (mark == std::string_view::npos) return {bytes, false};
    MarkedText m{bytes.substr(0, mark), false, 0};
    // Stops at the first byte after the mark that is neither blank nor another mark.
    for (std::size_t i = mark + 1; i < bytes.size() && !m.TextAfterMark; ++i)
        m.TextAfterMark = !IsBlank(bytes[i]) && bytes[i] != EndOfFileMark;
    if (m.TextAfterMark) {
        m.MarkLine = 1;
        for (std::size_t i = 0; i < m.Text.size();) {
            const std::size_t end = LineEndLength(m.Text, i);
            i += end ? end : 1;
            m.MarkLine += end ? 1 : 0;
        }
    }
    return m;
}

std::string FileExcerpt(std::string_view bytes, std::size_t maxChars) {
    // The cut is made on the Windows-1252 bytes before conversion, so maxChars counts source
    // characters, one byte each, and the "..." comes on top.
    if (bytes.size() <= maxChars) return Cp1252ToUtf8(bytes);
    return Cp1252ToUtf8(bytes.substr(0, maxChars)) + "...";
}

std::string CutLongLines(std::string_view text, std::size_t maxChars) {
    std::string out;
    out.reserve(std::min(text.size(), std::size_t(1) << 20));
    std::size_t start = 0;
    // The test admits start equal to the size, so a text ending in LF still runs one more pass,
    // over an empty last line; the break below then adds no extra LF.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A CR before the LF is set aside so it is neither measured nor cut, and is put back after
        // the line.
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.remove_suffix(1);
        if (line.size() > maxChars) {
            // Never inside a UTF-8 sequence (three steps back at most).
            std::size_t cut = maxChars;
            // line[cut] is the first byte dropped; while it is a continuation byte the cut steps
            // back. For "abc" followed by a two-byte character and maxChars 4, line[4] is the
            // character's second byte, so cut becomes 3.
            for (int k = 0;
                 k < 3 && cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80; ++k)
                --cut;
            out += line.substr(0, cut);
            // The count in the mark is of bytes, not of UTF-8 characters.
            const std::size_t left = line.size() - cut;
            out += " [... ";
            out += std::to_string(left);
            out += left == 1 ? " more character]" : " more characters]";
        } else {
            out += line;
        }
        if (cr) out += '\r';
        if (end == text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

namespace {
// Unicode code points of the bytes 0x80..0x9F; 0 marks the five unused bytes,
// which are passed through as the C1 control of the same number.
constexpr std::array<std::uint16_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every code point passed here is below 0x10000 (a table entry or a single byte), so three bytes
// is the longest form needed.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            const std::uint16_t cp = High[b - 0x80];
            // Bytes from 0xA0 up equal their Unicode code point, so they are encoded directly;
            // table gaps go out as the C1 control of the same number.
            AppendUtf8(out, cp ? cp : b);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp;
        std::size_t len;
        if (b < 0x80) {
            cp = b, len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text yields one '?' and ends the conversion.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // On a bad continuation only the lead byte is skipped, so the following bytes are decoded
        // afresh.
        i += ok ? len : 1;
        if (!ok) {
            out += '?';
            continue;
        }
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += char(cp);
            continue;
        }
        char mapped = '?';
        // Code points 0x80 to 0x9F are not taken directly above, so the five C1 controls that
        // Cp1252ToUtf8 passes through map back to their own bytes here; a code point with no
        // match, such as U+4E00, stays '?'.
        for (std::size_t k = 0; k < High.size(); ++k)
            if (High[k] == cp || (High[k] == 0 && cp == 0x80 + k)) mapped = char(0x80 + k);
        out += mapped;
    }
    return out;
}

} // namespace gbx
