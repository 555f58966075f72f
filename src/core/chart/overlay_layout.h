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

// Top-left corner of the w x h label of series s with the given points. Even
// series try their nodes from the second onwards, odd series from the
// second-to-last backwards, so neighbouring curves carry their numbers at
// opposite ends; the first node whose label corner lies strictly inside the
// plotting area wins, and when none does the end node (first for even, last for
// odd) is taken if its corner is inside. Nothing when no place is found.
struct PixelPoint {
    double X = 0, Y = 0;
    bool operator==(const PixelPoint&) const = default;
};
std::optional<PixelPoint> PlaceCurveNumber(const std::vector<XYCoord>& points, int s,
                                           const PixelFrame& frame, double w, double h);

struct CurveNumber {
    int Series = -1;
    std::string Text;
    PixelPoint At; // top-left corner of the text
    TextSize Size;
    TColor Color = 0; // the series colour
};

// The numbers of the active series of chart that find a place.
std::vector<CurveNumber> CurveNumbers(const ChartModel& chart, const PixelFrame& frame,
                                      const MeasureText& measure);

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

// A legend laid out: the caption's top-left corner, and per entry its colour
// box and the top-left corner of its label.
struct LegendPlacement {
    std::string Caption;
    PixelPoint CaptionAt;
    struct Entry {
        PixelRect Box;
        TColor Color = 0;
        std::string Label;
        PixelPoint LabelAt;
    };
    std::vector<Entry> Entries;
};
// Bottom right of the area, boxes touching one another.
LegendPlacement PlaceScatterLegend(const OverlayLegend& legend, const PixelRect& area,
                                   const MeasureText& measure);
// Top right of the area, boxes a few pixels apart.
LegendPlacement PlaceClassLegend(const OverlayLegend& legend, const PixelRect& area,
                                 const MeasureText& measure);

} // namespace gbx
