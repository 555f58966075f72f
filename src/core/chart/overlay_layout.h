// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pixel placement of the chart's overlays over a PixelFrame: where each curve
// number goes, which error bars and ellipses of a mark fall in the plotting
// area, and the geometry of the two colour legends. Text sizes come from the
// caller's font through a measuring function, so this stays free of any
// toolkit and is tested with made-up sizes.
#pragma once

#include "chart/chart_model.h"
#include "chart/overlay_marks.h"
#include "chart/pixel_frame.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gbx {

using MeasureText = std::function<TextSize(const std::string&)>;

// The number written on a curve: its title up to the character before its first
// blank ("3. 2Grt+Qz=3Ky" gives "3", "2.3. Ky=Sil" gives "2.3"); a title
// without a blank is taken whole.
std::string CurveNumberText(const std::string& title);

// The places a number of series s may take on its curve, best first, as
// centres of its box: even series start at their second node and walk on to
// the last, odd series start at their second-to-last node and walk back to the
// first, so neighbouring curves carry their numbers at opposite ends; between
// nodes the walk stops every step pixels where the curve runs inside the
// plotting area. The end node skipped at the start comes last, then the way
// from it to its neighbour.
std::vector<PixelPoint> CurveNumberAnchors(const std::vector<XYCoord>& points, int s,
                                           const PixelFrame& frame, double step);

// Pixels of the frame drawn around a curve number, on every side of its text.
constexpr double CurveNumberFrame = 1.5;

struct CurveNumber {
    int Series = -1;
    std::string Text;
    PixelPoint At; // top-left corner of the text
    TextSize Size;
    TColor Color = 0; // the series colour
};

// The numbers of the active series of chart that find a place: each takes
// the first of its anchors where its framed box lies wholly inside the
// plotting area and covers no number placed before it and none of reserved
// (the legends). A number without such a place is left out, or with
// keepCrowded put at its first place inside the area all the same.
std::vector<CurveNumber> CurveNumbers(const ChartModel& chart, const PixelFrame& frame,
                                      const MeasureText& measure,
                                      const std::vector<PixelRect>& reserved = {},
                                      bool keepCrowded = false);

// What of a mark falls in the plotting area, in pixels. A cross gives its
// horizontal bar when the point's row lies strictly inside the area and its
// vertical bar when the point's column does, each cut at the area's edges; an
// ellipse gives its box and a marker of an average its circle's box when the
// point lies strictly inside; a simple average always gives its circle's box
// (it is left out earlier when it lies outside the axes).
struct PixelSegment {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const PixelSegment&) const = default;
};
struct MarkPixels {
    std::vector<PixelSegment> Lines; // of a cross or a contour
    std::optional<PixelRect> Box;    // of the ellipse or circle
};
MarkPixels MarkGeometry(const OverlayMark& mark, const PixelFrame& frame);

// A legend laid out: the caption's top-left corner, per entry its colour box
// and the top-left corner of its label, and the rectangle it all covers. An
// entry without a box says how many entries are left out.
struct LegendPlacement {
    std::string Caption;
    PixelPoint CaptionAt;
    struct Entry {
        PixelRect Box;
        TColor Color = 0;
        std::string Label;
        PixelPoint LabelAt;
        bool HasBox = true;
    };
    std::vector<Entry> Entries;
    PixelRect Bounds;
};
// How a legend is fitted: its entries run down columns (left to right), and
// only the first Shown entries are listed when not all fit.
struct LegendShape {
    int Columns = 1;
    int Shown = -1; // all
};
// Bottom right of the area, boxes touching one another.
LegendPlacement PlaceScatterLegend(const OverlayLegend& legend, const PixelRect& area,
                                   const MeasureText& measure, LegendShape shape = {});
// Top right of the area, boxes a few pixels apart.
LegendPlacement PlaceClassLegend(const OverlayLegend& legend, const PixelRect& area,
                                 const MeasureText& measure, LegendShape shape = {});

} // namespace gbx
