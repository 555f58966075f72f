// Antialiased polylines drawn straight into the pixels of a 32-bit image: the
// fast path of the chart's curves, where thousands of curves of hundreds of
// nodes are common. QPainter strokes a polyline wider than one pixel through
// its general stroker, which costs many times what the pixels do.
//
// A pixel's coverage is taken from its centre's distance to the line (full
// inside half the width less half a pixel, falling off linearly over one
// pixel; for lines of one pixel or less the distance is taken along the minor
// axis, which keeps diagonals as light as QPainter draws them); the joins of a
// polyline are round, its two ends flat or round. While a polyline is drawn
// every pixel it reaches remembers its colour before the polyline and the
// most coverage the polyline gave it, so where its segments overlap (at every
// join) no pixel is blended twice. Only opaque colours, source-over, on
// Format_RGB32 or Format_ARGB32_Premultiplied images.
// Vector devices (SVG, PDF) keep QPainter.
//
// The polylines are gathered first and then drawn band of rows by band of
// rows: a band's pixels stay in the processor's cache while every polyline
// crossing it is drawn, and the bands are shared out between the cores. The
// picture is the same whatever the bands and the number of threads.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstdint>
#include <vector>

namespace gbx {

class LineBatch {
  public:
    static bool Supports(const QImage& image);

    // Adds the polyline through count points (all finite, in image pixels:
    // pixel (i, j) covers [i, i + 1) x [j, j + 1), as with QPainter), width
    // pixels wide. roundEnds gives its two ends round caps instead of flat ones.
    void add(const QPointF* points, int count, double width, QRgb color, bool roundEnds);
    bool empty() const { return lines_.empty(); }
    // Room for this many points and polylines in all (a hint).
    void reserve(std::size_t points, std::size_t lines);

    // Draws the polylines added, in their order, into image within clip
    // (pixels of the image), and empties the batch. bandRows and threads
    // (0: one per core) only change how the work is split.
    void draw(QImage& image, const QRect& clip, int bandRows = 32, int threads = 0);

  private:
    struct Line {
        std::size_t first = 0; // into points_
        int count = 0;
        double half = 0.5; // half the width
        QRgb color = 0;
        bool roundEnds = false;
    };
    std::vector<QPointF> points_;
    std::vector<Line> lines_;
};

} // namespace gbx
