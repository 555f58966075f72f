// Antialiased polylines drawn straight into the pixels of a 32-bit image: the
// fast path of the chart's curves, where thousands of curves of hundreds of
// nodes are common. QPainter strokes a polyline wider than one pixel through
// its general stroker, which costs many times what the pixels do.
//
// A pixel's coverage is taken from its centre's distance to the line (full
// inside half the width less half a pixel, falling off linearly over one
// pixel); the joins of a polyline are round, its two ends flat or round. The
// coverage of one polyline is gathered first and blended once, so where its
// segments overlap (at every join) no pixel is blended twice. Only opaque
// colours, source-over, on Format_RGB32 or Format_ARGB32_Premultiplied images.
// Vector devices (SVG, PDF) keep QPainter.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <vector>

namespace gbx {

class LineRaster {
  public:
    // Draws into image (which must outlive this object) within clip (pixels
    // of the image). Coordinates are in image pixels: pixel (i, j) covers
    // [i, i + 1) x [j, j + 1), as with QPainter.
    LineRaster(QImage& image, const QRect& clip);

    static bool Supports(const QImage& image);

    // The polyline through count points (all finite), width pixels wide.
    // roundEnds gives its two ends round caps instead of flat ones.
    void polyline(const QPointF* points, int count, double width, QRgb color, bool roundEnds);

  private:
    void segment(QPointF a, QPointF b, double halfWidth, bool flatStart, bool flatEnd);
    void dot(QPointF c, double halfWidth);
    void cover(int x, int y, float coverage);
    void blend(QRgb color);

    std::uint32_t* bits_ = nullptr;
    qsizetype stride_ = 0; // in pixels
    QRect clip_;
    std::vector<std::uint8_t> coverage_;  // clip-sized, zero outside the current polyline
    std::vector<int> rowFirst_, rowLast_; // touched columns per row of the clip
    int top_ = 0, bottom_ = -1;           // touched rows
};

} // namespace gbx
