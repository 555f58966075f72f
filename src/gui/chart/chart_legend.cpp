// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/chart_legend.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace gbx {

namespace {

constexpr double ColumnSpacing = 10;
constexpr double RowPadding = 2;
// The font may shrink to this share of its size before the legend scrolls.
constexpr double SmallestFontShare = 0.75;

QFontMetricsF Metrics(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

QFont OfPixelSize(const QFont& font, int pixels) {
    QFont f = font;
    f.setPixelSize(std::max(1, pixels));
    return f;
}

// Texts elided to what a column may hold, and their entry widths.
struct Measured {
    std::vector<QString> texts;
    std::vector<double> widths;
    double rowHeight = 1;
};

Measured Measure(const std::vector<LegendItem>& items, const QFontMetricsF& fm, double maxWidth) {
    Measured m;
    m.rowHeight = fm.height() + RowPadding;
    const double textWidth = std::max(1.0, maxWidth - LegendLine - LegendLineGap);
    for (const LegendItem& item : items) {
        QString t = fm.elidedText(item.text, Qt::ElideRight, textWidth);
        m.widths.push_back(LegendLine + LegendLineGap + fm.horizontalAdvance(t));
        m.texts.push_back(std::move(t));
    }
    return m;
}

// Width of the items laid out in columns of rows entries each.
double ColumnsWidth(const std::vector<double>& widths, int rows) {
    double total = 0;
    for (std::size_t start = 0; start < widths.size(); start += std::size_t(rows)) {
        const auto end = widths.begin() + std::ptrdiff_t(std::min(widths.size(), start + rows));
        total += (start > 0 ? ColumnSpacing : 0) +
                 *std::max_element(widths.begin() + std::ptrdiff_t(start), end);
    }
    return total;
}

} // namespace

LegendLayout LayoutLegend(const std::vector<LegendItem>& items, const QFont& font,
                          const QPaintDevice* device, const QRectF& bounds, double maxWidth,
                          int first) {
    LegendLayout l;
    l.count = int(items.size());
    l.font = font;
    if (items.empty() || bounds.height() <= 0 || maxWidth <= LegendLine) return l;

    // The largest font, down to the smallest share, at which every item fits.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : 12;
    const int smallest = std::max(6, int(std::lround(size * SmallestFontShare)));
    Measured m;
    bool fits = false;
    for (int px = size; px >= smallest && !fits; --px) {
        l.font = OfPixelSize(font, px);
        m = Measure(items, Metrics(l.font, device), maxWidth);
        l.rows = std::max(1, int(bounds.height() / m.rowHeight));
        fits = ColumnsWidth(m.widths, l.rows) <= maxWidth;
    }

    // What is shown: everything, or a window of the items with its marks.
    const double widest = *std::max_element(m.widths.begin(), m.widths.end());
    std::vector<LegendItem> shown;
    std::vector<double> widths;
    if (fits) {
        l.first = 0;
        l.shown = l.count;
        for (std::size_t i = 0; i < items.size(); ++i) {
            shown.push_back({items[i].series, m.texts[i]});
            widths.push_back(m.widths[i]);
        }
    } else {
        const int columns = std::max(1, int((maxWidth + ColumnSpacing) / (widest + ColumnSpacing)));
        // Slots for entries and marks; a mark above when the window does not
        // start at the first item, one below when it ends before the last.
        const int capacity = std::max(3, columns * l.rows);
        l.first = std::clamp(first, 0, std::max(0, l.count - capacity + 1));
        const int above = l.first > 0 ? 1 : 0;
        const int rest = l.count - l.first;
        l.shown = rest <= capacity - above ? rest : capacity - above - 1;
        const int below = rest - l.shown;
        const QFontMetricsF fm = Metrics(l.font, device);
        auto mark = [&](const QString& text) {
            shown.push_back({-1, text});
            widths.push_back(LegendLine + LegendLineGap + fm.horizontalAdvance(text));
        };
        if (above) mark(QString("\u25B2 %1 more").arg(l.first));
        for (int i = l.first; i < l.first + l.shown; ++i) {
            shown.push_back({items[std::size_t(i)].series, m.texts[std::size_t(i)]});
            widths.push_back(m.widths[std::size_t(i)]);
        }
        if (below > 0) mark(QString("\u25BC %1 more").arg(below));
    }

    // Columns from the right edge leftwards keep their order left to right.
    const double total = ColumnsWidth(widths, l.rows);
    double x = bounds.right() - total;
    for (std::size_t start = 0; start < shown.size(); start += std::size_t(l.rows)) {
        const std::size_t end = std::min(shown.size(), start + std::size_t(l.rows));
        double column = 0;
        for (std::size_t i = start; i < end; ++i)
            column = std::max(column, widths[i]);
        for (std::size_t i = start; i < end; ++i) {
            const double y = bounds.top() + double(i - start) * m.rowHeight;
            l.entries.push_back(
                {shown[i].series, QRectF(x, y, widths[i], m.rowHeight), shown[i].text});
        }
        x += column + ColumnSpacing;
    }
    const double height =
        double(std::min<std::size_t>(shown.size(), std::size_t(l.rows))) * m.rowHeight;
    l.area = QRectF(bounds.right() - total, bounds.top(), total, height);
    return l;
}

} // namespace gbx
