// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_colors.h"

#include "util/text.h"

namespace gbx {

QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

QColor ToQColor(TColor c) {
    // Red comes from the lowest byte, green from the next and blue from the third; the highest
    // byte is ignored.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor ToTColor(const QColor& c) {
    // The alpha channel is dropped.
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

} // namespace gbx
