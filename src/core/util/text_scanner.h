// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A cursor over the bytes of a package text file, line by line and, for
// numbers in free format, token by token. Line ends are those of
// LineEndLength (CR LF, LF, CR, and CR CR LF as one); the end-of-file mark
// (Ctrl-Z) ends the text, as on the system the files come from.
#pragma once

#include "util/text.h"

#include <string_view>

namespace gbx {

class TextScanner {
  public:
    explicit TextScanner(std::string_view bytes);

    bool AtEnd() const { return pos_ >= buf_.size(); }
    // Byte offset of the cursor; Size() is where the text ends (the
    // end-of-file mark or the end of the bytes).
    std::size_t Pos() const { return pos_; }
    std::size_t Size() const { return buf_.size(); }
    // Number of the line the cursor stands in (the next line when at a line start).
    int LineNo() const { return consumed_ + 1; }
    // Whether the last line taken ended with a line end; false when the text
    // ended inside it (a file cut in the middle of a line).
    bool LastLineEnded() const { return lastEnded_; }
    // Whether text other than blanks followed an end-of-file mark, and the
    // number of the line on which that mark stands.
    bool TextAfterEndMark() const { return mark_.TextAfterMark; }
    int EndMarkLine() const { return mark_.MarkLine; }

    // The next whole line without its line end; false at the end of the text.
    bool NextLine(std::string_view& line);
    // Rest of the current line; the cursor moves to the start of the next one.
    std::string_view RestOfLine();
    // Next token separated by blanks, tabs or line ends; false at the end.
    bool NextToken(std::string_view& token);

  private:
    void SkipLineEnd();

    std::string_view buf_;
    std::size_t pos_ = 0;
    int consumed_ = 0;
    bool lastEnded_ = true;
    MarkedText mark_;
};

} // namespace gbx
