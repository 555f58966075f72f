// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Antialiased polylines drawn into the pixels of a 32-bit image: the fast
// path of the chart's curves, where thousands of curves of hundreds of nodes
// are common. Polylines of one pixel or less go to QPainter's thin-line path,
// which is faster than anything of ours (bench_render); QPainter strokes a
// wider polyline through its general stroker, which costs many times what the
// pixels do, so those are drawn here.
//
// A pixel's coverage by a wide line is taken from its centre's distance to
// the line (full inside half the width less half a pixel, falling off linearly
// over one pixel); the joins of a polyline are round, its two ends flat or
// round. While a wide polyline is drawn every pixel it reaches remembers its
// colour before the polyline and the most coverage the polyline gave it, so
// where its segments overlap (at every join) no pixel is blended twice. Only
// opaque colours, source-over, on Format_RGB32 or Format_ARGB32_Premultiplied
// images. Vector devices (SVG, PDF) keep QPainter.
//
// The polylines are gathered first and then drawn strip of rows by strip of
// rows, the strips shared out between the cores, every polyline in its order
// in each strip; within a strip the wide polylines are drawn band of rows by
// band, so that a band's pixels stay in the processor's cache while every
// polyline crossing it is drawn. The picture is the same whatever the bands
// and the number of threads.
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
    // (0: one per core) only change how the work is split. The image must not
    // be painted on meanwhile.
    void draw(QImage& image, const QRect& clip, int bandRows = 32, int threads = 0);

  private:
    struct Line {
        std::size_t first = 0; // into points_
        int count = 0;
        double half = 0.5; // half the width
        QRgb color = 0;
        bool roundEnds = false;
        bool thin = false;     // one pixel or less: drawn by QPainter
        double lo = 0, hi = 0; // the rows it may reach
    };
    std::vector<QPointF> points_;
    std::vector<Line> lines_;
};

} // namespace gbx
