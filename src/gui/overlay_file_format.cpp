// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "overlay_file_format.h"

#include "chart/chart_renderer.h"
#include "util/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace gbx {

char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() != 1) return '.';
    const std::string bytes = Utf8ToCp1252(point.toStdString());
    return bytes.size() == 1 && bytes != "?" ? bytes[0] : '.';
}

double LegendLabelWidth(const std::string& label) {
    // A device of 96 dots per inch: 8 points are 10.7 pixels, as on a screen.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 96 dots per inch over 0.0254 metres per inch is about 3779.5, which rounds to 3780 dots
        // per metre on both axes.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    // The font and its metrics are built on every call; only the 1×1 image is built once. The
    // label is converted from Windows-1252 before it is measured.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    return QFontMetricsF(font, &device).horizontalAdvance(FromCp1252(label));
}

// The width function is passed as a function pointer.
OverlayFileFormat OverlayFormatFor(const QLocale& locale) {
    return {DecimalSeparatorOf(locale), LegendLabelWidth};
}

} // namespace gbx
