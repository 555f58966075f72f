// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "util/text_scanner.h"

#include <cstring>

namespace gbx {

namespace {
bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

TextScanner::TextScanner(std::string_view bytes) : mark_(CutAtEndOfFileMark(bytes)) {
    buf_ = mark_.Text;
}

bool TextScanner::NextLine(std::string_view& line) {
    if (AtEnd()) return false;
    line = RestOfLine();
    return true;
}

std::string_view TextScanner::RestOfLine() {
    // The line ends at the first CR or LF: LF found first (the common end),
    // then a CR before it, each by memchr, which reads many bytes a step.
    const std::size_t start = pos_;
    const char* begin = buf_.data() + start;
    std::size_t length = buf_.size() - start;
    if (length > 0) {
        if (const void* lf = std::memchr(begin, '\n', length))
            length = std::size_t(static_cast<const char*>(lf) - begin);
        if (const void* cr = std::memchr(begin, '\r', length))
            length = std::size_t(static_cast<const char*>(cr) - begin);
    }
    pos_ = start + length;
    const std::string_view line = buf_.substr(start, length);
    SkipLineEnd();
    return line;
}

bool TextScanner::NextToken(std::string_view& token) {
    for (;;) {
        if (AtEnd()) return false;
        const char c = buf_[pos_];
        if (IsSeparator(c))
            ++pos_;
        else if (c == '\n' || c == '\r')
            SkipLineEnd();
        else
            break;
    }
    const std::size_t start = pos_;
    while (pos_ < buf_.size() && !IsSeparator(buf_[pos_]) && buf_[pos_] != '\n' &&
           buf_[pos_] != '\r')
        ++pos_;
    token = buf_.substr(start, pos_ - start);
    return true;
}

void TextScanner::SkipLineEnd() {
    const std::size_t end = LineEndLength(buf_, pos_);
    lastEnded_ = end > 0;
    pos_ += end;
    ++consumed_;
}

} // namespace gbx
