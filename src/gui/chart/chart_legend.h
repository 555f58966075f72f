// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The legend of a chart: one entry per shown series, in columns at the right
// of the chart, as wide as a given share of it at most. When the entries do not
// fit, the font gets somewhat smaller; when they still do not fit, the legend
// shows as many as it can from a first entry on, with a mark that says how
// many more there are above and below (the chart widget scrolls it with the
// mouse wheel). No entry is ever left out silently.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPaintDevice;

namespace gbx {

// Length of the colour line of an entry, and the gap between it and the text.
constexpr double LegendLine = 16;
constexpr double LegendLineGap = 4;

struct LegendItem {
    int series = -1;
    QString text;
};

struct LegendEntry {
    int series = -1; // -1: a mark that says how many entries are not shown
    QRectF box;
    QString text;
};

struct LegendLayout {
    std::vector<LegendEntry> entries;
    QRectF area;   // what the legend covers; empty when there is no legend
    QFont font;    // the font it is written in
    int first = 0; // index of the first item shown
    int shown = 0; // items shown
    int count = 0; // all items
    int rows = 1;  // entries per column
};

// Lays the items out in columns in the top right corner of bounds, at most
// maxWidth wide, starting with item first when they do not all fit.
LegendLayout LayoutLegend(const std::vector<LegendItem>& items, const QFont& font,
                          const QPaintDevice* device, const QRectF& bounds, double maxWidth,
                          int first);

} // namespace gbx
