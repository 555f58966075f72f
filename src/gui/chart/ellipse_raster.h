// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ellipses drawn straight into the pixels of a 32-bit image: the averages of
// a folder's files are thousands of filled ellipses with a thin smoothed
// outline, which the painter's general path code draws many times slower
// (bench_render, Overlays/...).
//
// An ellipse is drawn row by row: the pixels whose centre lies inside are
// filled (as the painter fills without smoothing), and the outline, penWidth
// pixels wide, covers a pixel by its centre's distance to the ellipse (full
// within half the width less half a pixel, falling off linearly over one
// pixel) over the fill or what was there. The distance is the first-order
// estimate from the ellipse's equation, close for ellipses a few pixels
// across and more; smaller or flatter ones are left to the painter.
// Only opaque colours, on the images LineBatch supports.
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace gbx {

struct PixelEllipse {
    double CentreX = 0, CentreY = 0; // in image pixels: pixel (i, j) covers [i, i + 1) x [j, j + 1)
    double RadiusX = 0, RadiusY = 0;
    double PenWidth = 1;
    QRgb Outline = 0;
    bool Filled = true;
    QRgb Fill = 0;
};

// Whether EllipseBatch draws e as it should be seen (else leave it to the painter).
bool DrawsEllipse(const PixelEllipse& e);

// Ellipses gathered and then drawn in their order, strip of rows by strip of
// rows, the strips shared out between the cores: every strip is drawn by one
// core, every ellipse in it in order, so the picture is the same whatever the
// number of threads.
class EllipseBatch {
  public:
    // Adds e when DrawsEllipse(e), and says whether it did (else e is left
    // to the painter).
    bool add(const PixelEllipse& e);
    bool empty() const { return ellipses_.empty(); }

    // Draws the ellipses added into image within clip (pixels of the image)
    // and empties the batch. threads (0: one per core) only changes how the
    // work is shared. The image must not be painted on meanwhile.
    void draw(QImage& image, const QRect& clip, int threads = 0);

  private:
    std::vector<PixelEllipse> ellipses_;
};

} // namespace gbx
