// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/line_raster.h"

#include "chart/raster_common.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gbx {

namespace {

// floor() of a value known to lie well within the range of int.
inline int FloorNear(double v) {
    const int i = int(v);
    return i - (v < i);
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

struct SegmentAxes;

// One band of rows (its clip), drawn into at once: a pixel keeps, while one
// polyline is drawn, the colour it had before that polyline and the most
// coverage the polyline has given it, and shows the colour blended over the
// one before by that coverage. So where the segments of a polyline overlap
// (at every join) a pixel is blended once, as covered as by the segment that
// covers it most.
class BandRaster {
  public:
    // bits and stride (in pixels) are the image's; the clips drawn into are
    // at most largest.
    BandRaster(std::uint32_t* bits, qsizetype stride, const QSize& largest);

    // The band drawn into from here on (within the image).
    void setClip(const QRect& clip);
    // The polyline drawn from here on, and its colour (opaque).
    void begin(QRgb color);
    void segment(QPointF a, QPointF b, double halfWidth, bool flatStart, bool flatEnd);
    void dot(QPointF c, double halfWidth);

  private:
    // Pixel (cx, cy) of the clip covered by coverage (of 255) by the polyline.
    void cover(int cx, int cy, std::uint8_t coverage);
    // The parts of segment: pixel n of column (or row) m, and the columns
    // away from the segment's ends and near them.
    void coverColumn(const SegmentAxes& s, int m, int n, std::uint8_t coverage);
    void interiorColumn(const SegmentAxes& s, int m);
    void endColumn(const SegmentAxes& s, int m);

    std::uint32_t* bits_ = nullptr;
    qsizetype stride_ = 0; // in pixels
    QRect clip_;
    std::uint32_t* pixels_ = nullptr; // the clip's top left pixel
    std::uint32_t width_ = 0;
    // Number of the polyline being drawn, from 1, counted on from band to
    // band, so that the buffers need no clearing between bands.
    std::uint32_t current_ = 0;
    std::uint64_t spreadColor_ = 0;
    // Per pixel, side by side for the cache: its colour before the polyline
    // that last covered it, and that polyline's number (shifted up a byte)
    // with the most coverage it gave.
    struct Seen {
        std::uint32_t before;
        std::uint32_t byAndMost;
    };
    std::vector<Seen> seen_;
};

BandRaster::BandRaster(std::uint32_t* bits, qsizetype stride, const QSize& largest)
    : bits_(bits), stride_(stride) {
    const std::size_t size = std::size_t(largest.width()) * std::size_t(largest.height());
    seen_.assign(size, Seen{0, 0});
}

void BandRaster::setClip(const QRect& clip) {
    clip_ = clip;
    pixels_ = bits_ + clip.top() * stride_ + clip.left();
    width_ = std::uint32_t(clip.width());
}

void BandRaster::begin(QRgb color) {
    // The numbers have 24 bits: after the last, the pixels forget which
    // polyline covered them and the count starts again.
    if (++current_ == 1u << 24) {
        std::fill(seen_.begin(), seen_.end(), Seen{0, 0});
        current_ = 1;
    }
    spreadColor_ = Spread(color);
}

inline void BandRaster::cover(int cx, int cy, std::uint8_t coverage) {
    if (coverage == 0) return;
    const std::size_t at = std::size_t(cy) * width_ + std::size_t(cx);
    std::uint32_t& pixel = pixels_[cy * stride_ + cx];
    Seen& seen = seen_[at];
    if (seen.byAndMost >> 8 != current_) {
        seen.before = pixel;
    } else if (coverage <= (seen.byAndMost & 0xff)) {
        return;
    }
    seen.byAndMost = current_ << 8 | coverage;
    pixel = Interpolate(spreadColor_, seen.before, coverage); // (255 gives the colour exactly)
}

void BandRaster::dot(QPointF c, double half) {
    const double reach = half + 0.5;
    const int x0 = std::max(clip_.left(), Floor(c.x() - reach));
    const int x1 = std::min(clip_.right(), Floor(c.x() + reach));
    const int y0 = std::max(clip_.top(), Floor(c.y() - reach));
    const int y1 = std::min(clip_.bottom(), Floor(c.y() + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - c.x(), dy = y + 0.5 - c.y();
            const float v = Clamp01(float(reach - std::sqrt(dx * dx + dy * dy)));
            cover(x - clip_.left(), y - clip_.top(), std::uint8_t(v * 255 + 0.5f));
        }
}

// One segment in the terms of the axis it runs along most (major: x for a
// segment of at most 45 degrees, else y) and the other (minor), with what
// every column (or row) along it needs.
struct SegmentAxes {
    QPointF a, b;
    double ux = 0, uy = 0; // unit direction
    double length = 0, reach = 0;
    bool flatStart = false, flatEnd = false, xMajor = true;
    double slope = 0, spread = 0;
    double aMajor = 0, bMajor = 0, aMinor = 0;
    double uMajor = 0, uMinor = 0, acrossSign = 1;
    int majorLo = 0, majorHi = 0, minorLo = 0, minorHi = 0;
    double lo = 0, hi = 0; // the segment's extent along the major axis
    // Along and across the line are linear in the pixel position: within a
    // column (or row) across is acrossAt - n * acrossPerPixel, each pixel's
    // value taken afresh (the same in every band).
    double acrossPerPixel = 0, inversePerPixel = 0, acrossPerColumn = 0, acrossOffset = 0;

    // The coverage of the pixel centred on (px, py), the caps included.
    float CoverageAt(double px, double py) const {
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
    }
};

// The segment from a to b (not of zero length) against clip.
SegmentAxes AxesOf(QPointF a, QPointF b, double length, double reach, bool flatStart, bool flatEnd,
                   const QRect& clip) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    SegmentAxes s;
    s.a = a;
    s.b = b;
    s.length = length;
    s.reach = reach;
    s.flatStart = flatStart;
    s.flatEnd = flatEnd;
    s.ux = dx / length, s.uy = dy / length;
    s.xMajor = std::abs(dx) >= std::abs(dy);
    const bool xMajor = s.xMajor;
    // Along the major axis: the extent of the segment plus the reach; across
    // it: the reach divided by the cosine of the slope, around the line.
    s.slope = xMajor ? dy / dx : dx / dy;
    s.spread = reach * length / std::abs(xMajor ? dx : dy);
    s.aMajor = xMajor ? a.x() : a.y(), s.bMajor = xMajor ? b.x() : b.y();
    s.aMinor = xMajor ? a.y() : a.x();
    // Unit direction in (major, minor) terms; across is taken as x * uy - y * ux.
    s.uMajor = xMajor ? s.ux : s.uy, s.uMinor = xMajor ? s.uy : s.ux;
    s.acrossSign = xMajor ? 1 : -1;
    s.majorLo = xMajor ? clip.left() : clip.top();
    s.majorHi = xMajor ? clip.right() : clip.bottom();
    s.minorLo = xMajor ? clip.top() : clip.left();
    s.minorHi = xMajor ? clip.bottom() : clip.right();
    s.lo = std::min(s.aMajor, s.bMajor), s.hi = std::max(s.aMajor, s.bMajor);
    s.acrossPerPixel = s.acrossSign * s.uMajor;
    s.inversePerPixel = 1 / s.acrossPerPixel; // uMajor is at least 0.7
    s.acrossPerColumn = s.acrossSign * s.uMinor;
    s.acrossOffset = -s.acrossSign * (0.5 - s.aMinor) * s.uMajor;
    return s;
}

// The columns m0..m1 that may hold pixels of the segment within the clip;
// false when none does. Only the columns whose pixels may fall within the
// clip's rows (of a band, a segment often crosses only a few): the line's
// minor coordinate is monotone along the major axis and held at the ends, so
// they are one run, found from the line's equation (a column more on either
// side for rounding; the test of each pixel stays exact).
bool ColumnsInClip(const SegmentAxes& s, int& m0, int& m1) {
    m0 = std::max(s.majorLo, Floor(s.lo - s.reach));
    m1 = std::min(s.majorHi, Floor(s.hi + s.reach));
    if (std::abs(s.slope) > 1e-9) {
        double cA = s.aMajor + (s.minorLo - s.spread - s.aMinor) / s.slope;
        double cB = s.aMajor + (s.minorHi + 1 + s.spread - s.aMinor) / s.slope;
        if (cA > cB) std::swap(cA, cB);
        if (cB < s.lo || cA > s.hi) return false;
        if (cA > s.lo) m0 = std::max(m0, Floor(cA - 0.5) - 1);
        if (cB < s.hi) m1 = std::min(m1, Floor(cB - 0.5) + 2);
    }
    return true;
}

// The interior columns lo..hi (none when lo > hi): every pixel of theirs that
// can be reached lies beside the segment, away from its ends (a pixel reached
// is at most spread + 1 from the line along the minor axis, which moves it
// along the line by at most that times |uMinor|); their coverage is that of
// across alone.
void InteriorColumns(const SegmentAxes& s, int& interiorLo, int& interiorHi) {
    interiorLo = 1, interiorHi = 0;
    const double margin = (s.spread + 1.5) * std::abs(s.uMinor) + 1e-6;
    if (s.length > 2 * margin) {
        double c0 = s.aMajor + margin * s.uMajor, c1 = s.aMajor + (s.length - margin) * s.uMajor;
        if (c0 > c1) std::swap(c0, c1);
        interiorLo = Floor(c0 - 0.5) + 1;
        interiorHi = Floor(c1 - 0.5);
    }
}

// The pixels within reach of the segment, walked along its major axis: per
// column (or row) only the few pixels across the line are looked at.
void BandRaster::segment(QPointF a, QPointF b, double half, bool flatStart, bool flatEnd) {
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
    const SegmentAxes s = AxesOf(a, b, length, reach, flatStart, flatEnd, clip_);
    int m0 = 0, m1 = 0;
    if (!ColumnsInClip(s, m0, m1)) return;
    int interiorLo = 1, interiorHi = 0;
    InteriorColumns(s, interiorLo, interiorHi);
    for (int m = m0; m <= m1; ++m) {
        if (m >= interiorLo && m <= interiorHi)
            interiorColumn(s, m);
        else
            endColumn(s, m);
    }
}

void BandRaster::coverColumn(const SegmentAxes& s, int m, int n, std::uint8_t v) {
    // Pixel n of column m in the clip's terms.
    const int cm = m - s.majorLo;
    if (s.xMajor)
        cover(cm, n - s.minorLo, v);
    else
        cover(n - s.minorLo, cm, v);
}

void BandRaster::interiorColumn(const SegmentAxes& s, int m) {
    const double centre = m + 0.5;
    const double rMajor = centre - s.aMajor;
    // The pixels less than the reach across, found from the line's
    // equation: strictly between t0 and t1 (a pixel that rounding
    // puts on the wrong side is within 1e-9 of the edge, where the
    // coverage rounds to nothing; it is clamped).
    const double acrossAt = rMajor * s.acrossPerColumn + s.acrossOffset;
    const double t0 = (acrossAt - s.reach) * s.inversePerPixel;
    const double t1 = (acrossAt + s.reach) * s.inversePerPixel;
    const double first = std::max(std::min(t0, t1), s.minorLo - 1.0);
    const double last = std::min(std::max(t0, t1), s.minorHi + 1.0);
    if (!(first < last)) return; // (then both lie near the clip)
    const int n0 = FloorNear(first) + 1, n1 = -FloorNear(-last) - 1;
    if (n0 > n1) return;
    for (int n = n0; n <= n1; ++n) {
        const float v = Clamp01(float(s.reach - std::abs(acrossAt - n * s.acrossPerPixel)));
        coverColumn(s, m, n, std::uint8_t(v * 255 + 0.5f));
    }
}

void BandRaster::endColumn(const SegmentAxes& s, int m) {
    const double centre = m + 0.5;
    const double rMajor = centre - s.aMajor;
    // The line's minor coordinate at this column, held at the ends.
    const double at = s.aMinor + s.slope * (std::clamp(centre, s.lo, s.hi) - s.aMajor);
    // Far from the clip (and from the range of int) nothing is drawn.
    if (at + s.spread < s.minorLo || at - s.spread > s.minorHi + 1) return;
    const int n0 = std::max(s.minorLo, FloorNear(at - s.spread));
    const int n1 = std::min(s.minorHi, FloorNear(at + s.spread));
    if (n0 > n1) return;
    // Near an end: beside the segment as above, beyond it its cap decides.
    const double alongAt = rMajor * s.uMajor + (0.5 - s.aMinor) * s.uMinor;
    const double acrossAt = rMajor * s.acrossPerColumn + s.acrossOffset;
    for (int n = n0; n <= n1; ++n) {
        const double along = alongAt + n * s.uMinor;
        float v;
        if (along >= 0 && along <= s.length)
            v = Clamp01(float(s.reach - std::abs(acrossAt - n * s.acrossPerPixel)));
        else
            v = s.xMajor ? s.CoverageAt(m + 0.5, n + 0.5) : s.CoverageAt(n + 0.5, m + 0.5);
        if (v > 0) coverColumn(s, m, n, std::uint8_t(v * 255 + 0.5f));
    }
}

// A piece of work of one band: segment `segment` of polyline `line` (the
// polyline's only point when it has one).
struct Piece {
    std::uint32_t line;
    std::uint32_t segment;
};

// Rows of a strip: the picture is drawn strip by strip, each strip by one
// thread, every polyline in order. Fixed, so that the picture does not depend
// on the number of threads. Large enough that a polyline crossing the picture
// is handed to QPainter a few times only.
constexpr int StripRows = 256;

// Below this many points the strips are drawn on the calling thread alone.
constexpr std::size_t PointsPerThread = 20000;

// The segments first .. last - 1 of a polyline (a segment k joins points k
// and k + 1) that come within reach of rows lo .. hi, as runs of consecutive
// segments: fn(first, last) for each run.
template <class Fn>
void RunsWithin(const QPointF* p, int count, double lo, double hi, double reach, Fn fn) {
    int first = -1;
    for (int k = 0; k + 1 < count; ++k) {
        const double y0 = p[k].y(), y1 = p[k + 1].y();
        const bool near = std::min(y0, y1) - reach <= hi && std::max(y0, y1) + reach >= lo;
        if (near && first < 0) first = k;
        if (!near && first >= 0) {
            fn(first, k);
            first = -1;
        }
    }
    if (first >= 0) fn(first, count - 1);
}

} // namespace

bool LineBatch::Supports(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ||
           image.format() == QImage::Format_ARGB32_Premultiplied;
}

void LineBatch::reserve(std::size_t points, std::size_t lines) {
    points_.reserve(points);
    lines_.reserve(lines);
}

void LineBatch::add(const QPointF* points, int count, double width, QRgb color, bool roundEnds) {
    if (count <= 0) return;
    const bool thin = width <= 1;
    const double half = std::max(width, 1.0) / 2;
    // Its rows, with a pixel more than it reaches for the painter's thin lines.
    const double reach = half + 1.5;
    double lo = points[0].y(), hi = lo;
    for (int i = 1; i < count; ++i) {
        lo = std::min(lo, points[i].y());
        hi = std::max(hi, points[i].y());
    }
    lines_.push_back(Line{points_.size(), count, half, color | 0xff000000u, roundEnds, thin,
                          lo - reach, hi + reach});
    points_.insert(points_.end(), points, points + count);
}

void LineBatch::draw(QImage& image, const QRect& clipIn, int bandRows, int threads) {
    const QRect clip = clipIn.intersected(image.rect());
    if (clip.isEmpty() || !Supports(image) || lines_.empty()) {
        points_.clear();
        lines_.clear();
        return;
    }
    bandRows = std::max(bandRows, 1);
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int stripCount = (clip.height() + StripRows - 1) / StripRows;

    // One strip of rows: every polyline that reaches it, in order. Runs of
    // wide polylines are shared out to the bands of the strip and drawn band
    // by band (a band's pixels stay in the cache while every polyline
    // crossing it is drawn); a thin polyline is drawn by QPainter, its
    // segments near the strip at once.
    auto drawStrip = [&](BandRaster& raster, std::vector<std::vector<Piece>>& bands, int strip) {
        const int top = clip.top() + strip * StripRows;
        const int rows = std::min(StripRows, clip.bottom() + 1 - top);
        const int bottom = top + rows - 1;
        const int bandCount = (rows + bandRows - 1) / bandRows;
        bands.resize(std::size_t(bandCount));
        bool pending = false;
        auto drawBands = [&] {
            for (int b = 0; b < bandCount; ++b) {
                std::vector<Piece>& band = bands[std::size_t(b)];
                if (band.empty()) continue;
                const int bandTop = top + b * bandRows;
                raster.setClip(QRect(clip.left(), bandTop, clip.width(),
                                     std::min(bandRows, bottom + 1 - bandTop)));
                std::uint32_t current = band.front().line;
                raster.begin(lines_[current].color);
                for (const Piece& piece : band) {
                    if (piece.line != current) {
                        current = piece.line;
                        raster.begin(lines_[current].color);
                    }
                    const Line& line = lines_[piece.line];
                    const QPointF* p = points_.data() + line.first;
                    if (line.count == 1) {
                        raster.dot(p[0], line.half);
                        continue;
                    }
                    const int k = int(piece.segment);
                    raster.segment(p[k], p[k + 1], line.half, !line.roundEnds && k == 0,
                                   !line.roundEnds && k + 2 == line.count);
                }
                band.clear();
            }
            pending = false;
        };
        auto place = [&](std::uint32_t line, std::uint32_t segment, QPointF a, QPointF b,
                         double reach) {
            if (std::max(a.x(), b.x()) + reach < clip.left() ||
                std::min(a.x(), b.x()) - reach > clip.right() + 1)
                return;
            const double yLo = std::min(a.y(), b.y()) - reach, yHi = std::max(a.y(), b.y()) + reach;
            if (yHi < top || yLo > bottom + 1) return;
            const int b0 = std::max(0, (Floor(yLo) - top) / bandRows);
            const int b1 = std::min(bandCount - 1, (Floor(yHi) - top) / bandRows);
            for (int band = b0; band <= b1; ++band)
                bands[std::size_t(band)].push_back(Piece{line, segment});
            pending = true;
        };

        // The strip's rows as an image of their own, for the painter.
        QImage rowsImage(bits + top * bytesPerLine, image.width(), rows, bytesPerLine,
                         image.format());
        QPainter painter;
        QRgb penColor = 0;
        for (std::uint32_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (line.hi < top || line.lo > bottom + 1) continue;
            const QPointF* p = points_.data() + line.first;
            if (!line.thin) {
                const double reach = line.half + 0.5;
                if (line.count == 1) place(i, 0, p[0], p[0], reach);
                for (int k = 0; k + 1 < line.count; ++k)
                    place(i, std::uint32_t(k), p[k], p[k + 1], reach);
                continue;
            }
            if (pending) drawBands();
            if (!painter.isActive()) {
                painter.begin(&rowsImage);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.translate(0, -top);
                painter.setClipRect(QRect(clip.left(), top, clip.width(), rows));
            }
            if (penColor != line.color) {
                QPen pen(QColor::fromRgb(line.color), 1);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::BevelJoin);
                painter.setPen(pen);
                penColor = line.color;
            }
            if (line.count == 1) {
                painter.drawPoint(p[0]);
                continue;
            }
            RunsWithin(p, line.count, top, bottom + 1, 2, [&](int first, int last) {
                painter.drawPolyline(p + first, last - first + 1);
            });
        }
        if (pending) drawBands();
    };

    int workers = DrawingThreads(threads);
    workers = int(std::min<std::size_t>(
        {std::size_t(workers), std::size_t(stripCount), points_.size() / PointsPerThread + 1}));
    std::atomic<int> next{0};
    // Each thread draws its strips with buffers of its own, made once.
    auto work = [&] {
        BandRaster raster(reinterpret_cast<std::uint32_t*>(bits), bytesPerLine / 4,
                          QSize(clip.width(), std::min(bandRows, clip.height())));
        std::vector<std::vector<Piece>> bands;
        for (int s = next++; s < stripCount; s = next++)
            drawStrip(raster, bands, s);
    };
    RunOnThreads(workers, work);
    points_.clear();
    lines_.clear();
}

} // namespace gbx
