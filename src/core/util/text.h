// Byte-string helpers shared by every reader and writer.
//
// Files of the package are 8-bit Windows-1252 text and stay bytes in the core;
// these helpers never decode. Conversion to UTF-8 happens only where text leaves
// the core (widgets, JSON, messages), through Cp1252ToUtf8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gbx {

// A phase abbreviation: at most 6 bytes, compared byte-wise.
using Abbreviation = std::string;
constexpr std::size_t AbbreviationLength = 6;
inline Abbreviation MakeAbbreviation(std::string_view s) {
    return Abbreviation(s.substr(0, AbbreviationLength));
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
