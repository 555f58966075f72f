#include "chart/line_raster.h"

#include <algorithm>
#include <cmath>

namespace gbx {

namespace {

// src over dst with src (an opaque colour, or premultiplied) weighted by a of 255.
inline std::uint32_t Interpolate(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
    const std::uint32_t b = 255 - a;
    std::uint32_t rb = (src & 0xff00ff) * a + (dst & 0xff00ff) * b;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    std::uint32_t ag = ((src >> 8) & 0xff00ff) * a + ((dst >> 8) & 0xff00ff) * b;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return rb | ag;
}

// floor() as an int without a call into the maths library; far-away
// coordinates are held within the range of int.
inline int Floor(double v) {
    v = v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v);
    const int i = int(v);
    return i - (v < i);
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

} // namespace

bool LineRaster::Supports(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

LineRaster::LineRaster(QImage& image, const QRect& clip) : clip_(clip.intersected(image.rect())) {
    if (clip_.isEmpty() || !Supports(image)) {
        clip_ = QRect();
        return;
    }
    bits_ = reinterpret_cast<std::uint32_t*>(image.bits());
    stride_ = image.bytesPerLine() / 4;
    coverage_.assign(std::size_t(clip_.width()) * std::size_t(clip_.height()), 0);
    rowFirst_.assign(std::size_t(clip_.height()), clip_.width());
    rowLast_.assign(std::size_t(clip_.height()), -1);
    top_ = clip_.height();
    bottom_ = -1;
}

void LineRaster::polyline(const QPointF* points, int count, double width, QRgb color,
                          bool roundEnds) {
    if (!bits_ || count <= 0) return;
    const double half = std::max(width, 1.0) / 2;
    if (count == 1) {
        dot(points[0], half);
    } else {
        for (int i = 0; i + 1 < count; ++i)
            segment(points[i], points[i + 1], half, !roundEnds && i == 0,
                    !roundEnds && i + 2 == count);
    }
    blend(color | 0xff000000u);
}

inline void LineRaster::cover(int x, int y, float coverage) {
    const int cx = x - clip_.left(), cy = y - clip_.top();
    std::uint8_t& c = coverage_[std::size_t(cy) * std::size_t(clip_.width()) + std::size_t(cx)];
    const auto v = std::uint8_t(coverage * 255 + 0.5f);
    if (v <= c) return;
    c = v;
    int& first = rowFirst_[std::size_t(cy)];
    int& last = rowLast_[std::size_t(cy)];
    if (cx < first) first = cx;
    if (cx > last) last = cx;
}

void LineRaster::dot(QPointF c, double half) {
    const double reach = half + 0.5;
    top_ = std::min(top_, std::max(0, Floor(c.y() - reach) - clip_.top()));
    bottom_ = std::max(bottom_, std::min(clip_.height() - 1, Floor(c.y() + reach) - clip_.top()));
    const int x0 = std::max(clip_.left(), Floor(c.x() - reach));
    const int x1 = std::min(clip_.right(), Floor(c.x() + reach));
    const int y0 = std::max(clip_.top(), Floor(c.y() - reach));
    const int y1 = std::min(clip_.bottom(), Floor(c.y() + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - c.x(), dy = y + 0.5 - c.y();
            const float v = Clamp01(float(reach - std::sqrt(dx * dx + dy * dy)));
            if (v > 0) cover(x, y, v);
        }
}

// The pixels within reach of the segment, walked along its major axis: per
// column (or row) only the few pixels across the line are looked at.
void LineRaster::segment(QPointF a, QPointF b, double half, bool flatStart, bool flatEnd) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    if (length2 < 1e-12) {
        if (!flatStart && !flatEnd) dot(a, half);
        return;
    }
    const double length = std::sqrt(length2);
    const double reach = half + 0.5;
    // Nothing to do for a segment wholly outside the clip.
    if (std::max(a.x(), b.x()) + reach < clip_.left() ||
        std::min(a.x(), b.x()) - reach > clip_.right() + 1 ||
        std::max(a.y(), b.y()) + reach < clip_.top() ||
        std::min(a.y(), b.y()) - reach > clip_.bottom() + 1)
        return;
    const double ux = dx / length, uy = dy / length; // unit direction
    // The rows this segment may touch, for blend().
    top_ = std::min(top_, std::max(0, Floor(std::min(a.y(), b.y()) - reach) - clip_.top()));
    bottom_ = std::max(
        bottom_, std::min(clip_.height() - 1, Floor(std::max(a.y(), b.y()) + reach) - clip_.top()));

    auto coverageAt = [&](double px, double py) -> float {
        const double rx = px - a.x(), ry = py - a.y();
        const double along = rx * ux + ry * uy; // from a towards b
        const double across = std::abs(rx * uy - ry * ux);
        if (along < 0) {
            if (flatStart) return Clamp01(float(reach - across)) * Clamp01(float(0.5 + along));
            return Clamp01(float(reach - std::sqrt(rx * rx + ry * ry)));
        }
        if (along > length) {
            if (flatEnd)
                return Clamp01(float(reach - across)) * Clamp01(float(0.5 + length - along));
            const double ex = px - b.x(), ey = py - b.y();
            return Clamp01(float(reach - std::sqrt(ex * ex + ey * ey)));
        }
        return Clamp01(float(reach - across));
    };

    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // Along the major axis: the extent of the segment plus the reach; across
    // it: the reach divided by the cosine of the slope, around the line.
    const double slope = xMajor ? dy / dx : dx / dy;
    const double spread = reach * length / std::abs(xMajor ? dx : dy);
    const double aMajor = xMajor ? a.x() : a.y(), bMajor = xMajor ? b.x() : b.y();
    const double aMinor = xMajor ? a.y() : a.x();
    // Unit direction in (major, minor) terms; across is taken as x * uy - y * ux.
    const double uMajor = xMajor ? ux : uy, uMinor = xMajor ? uy : ux;
    const double acrossSign = xMajor ? 1 : -1;
    const int majorLo = xMajor ? clip_.left() : clip_.top();
    const int majorHi = xMajor ? clip_.right() : clip_.bottom();
    const int minorLo = xMajor ? clip_.top() : clip_.left();
    const int minorHi = xMajor ? clip_.bottom() : clip_.right();
    const double lo = std::min(aMajor, bMajor), hi = std::max(aMajor, bMajor);
    const int m0 = std::max(majorLo, Floor(lo - reach));
    const int m1 = std::min(majorHi, Floor(hi + reach));
    for (int m = m0; m <= m1; ++m) {
        const double centre = m + 0.5;
        // The line's minor coordinate at this column, held at the ends.
        const double at = aMinor + slope * (std::clamp(centre, lo, hi) - aMajor);
        const int n0 = std::max(minorLo, Floor(at - spread));
        const int n1 = std::min(minorHi, Floor(at + spread));
        if (n0 > n1) continue;
        // Along and across the line are linear in the pixel position: from the
        // first pixel of the column they step by constants.
        const double rMajor = centre - aMajor, rMinor = n0 + 0.5 - aMinor;
        const double along0 = rMajor * uMajor + rMinor * uMinor;
        const double along1 = along0 + (n1 - n0) * uMinor;
        if (std::min(along0, along1) >= 0 && std::max(along0, along1) <= length) {
            // Wholly beside the segment, away from its ends.
            double across = acrossSign * (rMajor * uMinor - rMinor * uMajor);
            const double step = -acrossSign * uMajor;
            for (int n = n0; n <= n1; ++n, across += step) {
                const double v = reach - std::abs(across);
                if (v > 0) {
                    if (xMajor)
                        cover(m, n, v >= 1 ? 1.0f : float(v));
                    else
                        cover(n, m, v >= 1 ? 1.0f : float(v));
                }
            }
            continue;
        }
        for (int n = n0; n <= n1; ++n) {
            const int x = xMajor ? m : n, y = xMajor ? n : m;
            const float v = coverageAt(x + 0.5, y + 0.5);
            if (v > 0) cover(x, y, v);
        }
    }
}

void LineRaster::blend(QRgb color) {
    const std::size_t width = std::size_t(clip_.width());
    for (int cy = top_; cy <= bottom_; ++cy) {
        int& first = rowFirst_[std::size_t(cy)];
        int& last = rowLast_[std::size_t(cy)];
        if (first > last) continue;
        std::uint8_t* c = &coverage_[std::size_t(cy) * width];
        std::uint32_t* row = bits_ + (cy + clip_.top()) * stride_ + clip_.left();
        for (int cx = first; cx <= last; ++cx) {
            const std::uint32_t a = c[cx];
            if (a == 0) continue;
            row[cx] = a == 255 ? color : Interpolate(color, row[cx], a);
            c[cx] = 0;
        }
        first = int(width);
        last = -1;
    }
    top_ = clip_.height();
    bottom_ = -1;
}

} // namespace gbx
