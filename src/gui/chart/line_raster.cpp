#include "chart/line_raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace gbx {

namespace {

// A pixel 0xAARRGGBB spread over four 16-bit lanes (blue, red, green, alpha
// from the lowest), so that one 64-bit multiplication weighs all four.
constexpr std::uint64_t LaneMask = 0x00ff00ff00ff00ffull;
inline std::uint64_t Spread(std::uint32_t p) {
    return (std::uint64_t(p & 0xff00ff00u) << 24 | (p & 0x00ff00ffu)) & LaneMask;
}

// src over dst with src (Spread, an opaque colour or premultiplied) weighted by
// a of 255, each channel rounded as x / 255 is.
inline std::uint32_t Interpolate(std::uint64_t src, std::uint32_t dst, std::uint32_t a) {
    std::uint64_t x = src * a + Spread(dst) * (255 - a);
    x = ((x + ((x >> 8) & LaneMask) + 0x0080008000800080ull) >> 8) & LaneMask;
    return std::uint32_t(x | x >> 24);
}

// floor() as an int without a call into the maths library; far-away
// coordinates are held within the range of int.
inline int Floor(double v) {
    v = v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v);
    const int i = int(v);
    return i - (v < i);
}

// floor() of a value known to lie well within the range of int.
inline int FloorNear(double v) {
    const int i = int(v);
    return i - (v < i);
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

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
    const double ux = dx / length, uy = dy / length; // unit direction
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // A line of one pixel or less is measured across along the minor axis (a
    // column of an x-major line holds one pixel's worth of ink at any slope),
    // as QPainter draws its thin lines; wider lines across their direction.
    const bool thin = half <= 0.5;
    const double acrossScale = thin ? length / std::abs(xMajor ? dx : dy) : 1;

    auto coverageAt = [&](double px, double py) -> float {
        const double rx = px - a.x(), ry = py - a.y();
        const double along = rx * ux + ry * uy; // from a towards b
        const double across = std::abs(rx * uy - ry * ux) * acrossScale;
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
    int m0 = std::max(majorLo, Floor(lo - reach));
    int m1 = std::min(majorHi, Floor(hi + reach));
    // Only the columns whose pixels may fall within the clip's rows (of a
    // band, a segment often crosses only a few): the line's minor coordinate
    // is monotone along the major axis and held at the ends, so they are one
    // run, found from the line's equation (a column more on either side for
    // rounding; the test in the loop stays exact).
    if (std::abs(slope) > 1e-9) {
        double cA = aMajor + (minorLo - spread - aMinor) / slope;
        double cB = aMajor + (minorHi + 1 + spread - aMinor) / slope;
        if (cA > cB) std::swap(cA, cB);
        if (cB < lo || cA > hi) return;
        if (cA > lo) m0 = std::max(m0, Floor(cA - 0.5) - 1);
        if (cB < hi) m1 = std::min(m1, Floor(cB - 0.5) + 2);
    }
    // Along and across the line are linear in the pixel position: within a
    // column (or row) across is acrossAt - n * acrossPerPixel, each pixel's
    // value taken afresh (the same in every band).
    const double acrossPerPixel = acrossSign * uMajor * acrossScale;
    const double inversePerPixel = 1 / acrossPerPixel; // uMajor is at least 0.7
    const double acrossPerColumn = acrossSign * uMinor * acrossScale;
    const double acrossOffset = -acrossSign * (0.5 - aMinor) * uMajor * acrossScale;
    // The interior columns: every pixel of theirs that can be reached lies
    // beside the segment, away from its ends (a pixel reached is at most
    // spread + 1 from the line along the minor axis, which moves it along the
    // line by at most that times |uMinor|); their coverage is that of across
    // alone.
    int interiorLo = 1, interiorHi = 0;
    {
        const double margin = (spread + 1.5) * std::abs(uMinor) + 1e-6;
        if (length > 2 * margin) {
            double c0 = aMajor + margin * uMajor, c1 = aMajor + (length - margin) * uMajor;
            if (c0 > c1) std::swap(c0, c1);
            interiorLo = Floor(c0 - 0.5) + 1;
            interiorHi = Floor(c1 - 0.5);
        }
    }
    // For a line of one pixel, the columns whose centres lie more than a
    // pixel from both ends along the major axis: every pixel of theirs is a
    // pixel or more from either end (no cap reaches it), and the two pixels
    // beside the line lie beside the segment (along it by at least
    // 1 / |uMajor| - |uMinor| > 0).
    int thinLo = 1, thinHi = 0;
    if (thin) {
        thinLo = Floor(lo + 1 + 1e-6 - 0.5) + 1;
        thinHi = Floor(hi - 1 - 1e-6 - 0.5);
    }
    for (int m = m0; m <= m1; ++m) {
        const double centre = m + 0.5;
        const double rMajor = centre - aMajor;
        // Pixel n of this column in the clip's terms.
        const int cm = m - majorLo;
        auto coverAt = [&](int n, std::uint8_t v) {
            if (xMajor)
                cover(cm, n - minorLo, v);
            else
                cover(n - minorLo, cm, v);
        };
        if (m >= thinLo && m <= thinHi) {
            // A line of one pixel measured along the minor axis: the two
            // pixels around the line share one pixel's worth of ink by its
            // distance from their centres.
            const double at = aMinor + slope * rMajor - 0.5;
            if (!(at > minorLo - 2 && at < minorHi + 1)) continue;
            const int n = FloorNear(at);
            const float below = float(at - n);
            // (n lies in minorLo - 2 .. minorHi.)
            if (n >= minorLo) coverAt(n, std::uint8_t((1 - below) * 255 + 0.5f));
            if (n + 1 >= minorLo && n + 1 <= minorHi)
                coverAt(n + 1, std::uint8_t(below * 255 + 0.5f));
            continue;
        }
        if (m >= interiorLo && m <= interiorHi) {
            // The pixels less than the reach across, found from the line's
            // equation: strictly between t0 and t1 (a pixel that rounding
            // puts on the wrong side is within 1e-9 of the edge, where the
            // coverage rounds to nothing; it is clamped).
            const double acrossAt = rMajor * acrossPerColumn + acrossOffset;
            const double t0 = (acrossAt - reach) * inversePerPixel;
            const double t1 = (acrossAt + reach) * inversePerPixel;
            const double first = std::max(std::min(t0, t1), minorLo - 1.0);
            const double last = std::min(std::max(t0, t1), minorHi + 1.0);
            if (!(first < last)) continue; // (then both lie near the clip)
            const int n0 = FloorNear(first) + 1, n1 = -FloorNear(-last) - 1;
            if (n0 > n1) continue;
            for (int n = n0; n <= n1; ++n) {
                const float v = Clamp01(float(reach - std::abs(acrossAt - n * acrossPerPixel)));
                coverAt(n, std::uint8_t(v * 255 + 0.5f));
            }
            continue;
        }
        // The line's minor coordinate at this column, held at the ends.
        const double at = aMinor + slope * (std::clamp(centre, lo, hi) - aMajor);
        // Far from the clip (and from the range of int) nothing is drawn.
        if (at + spread < minorLo || at - spread > minorHi + 1) continue;
        const int n0 = std::max(minorLo, FloorNear(at - spread));
        const int n1 = std::min(minorHi, FloorNear(at + spread));
        if (n0 > n1) continue;
        // Near an end: beside the segment as above, beyond it its cap decides.
        const double alongAt = rMajor * uMajor + (0.5 - aMinor) * uMinor;
        const double acrossAt = rMajor * acrossPerColumn + acrossOffset;
        for (int n = n0; n <= n1; ++n) {
            const double along = alongAt + n * uMinor;
            float v;
            if (along >= 0 && along <= length)
                v = Clamp01(float(reach - std::abs(acrossAt - n * acrossPerPixel)));
            else
                v = xMajor ? coverageAt(m + 0.5, n + 0.5) : coverageAt(n + 0.5, m + 0.5);
            if (v > 0) coverAt(n, std::uint8_t(v * 255 + 0.5f));
        }
    }
}

// A piece of work of one band: segment `segment` of polyline `line` (the
// polyline's only point when it has one).
struct Piece {
    std::uint32_t line;
    std::uint32_t segment;
};

// Below this many pieces the bands are drawn on the calling thread alone.
constexpr std::size_t PiecesPerThread = 20000;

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
    lines_.push_back(
        Line{points_.size(), count, std::max(width, 1.0) / 2, color | 0xff000000u, roundEnds});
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
    const int bandCount = (clip.height() + bandRows - 1) / bandRows;
    // Each segment goes to every band its pixels may reach, in drawing order.
    std::vector<std::vector<Piece>> bands(static_cast<std::size_t>(bandCount));
    std::size_t pieces = 0;
    auto place = [&](std::uint32_t line, std::uint32_t segment, double yLo, double yHi, double xLo,
                     double xHi, double reach) {
        if (xHi + reach < clip.left() || xLo - reach > clip.right() + 1 ||
            yHi + reach < clip.top() || yLo - reach > clip.bottom() + 1)
            return;
        const int b0 = std::max(0, (Floor(yLo - reach) - clip.top()) / bandRows);
        const int b1 = std::min(bandCount - 1, (Floor(yHi + reach) - clip.top()) / bandRows);
        for (int b = b0; b <= b1; ++b)
            bands[std::size_t(b)].push_back(Piece{line, segment});
        pieces += std::size_t(std::max(0, b1 - b0 + 1));
    };
    for (std::uint32_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const QPointF* p = points_.data() + line.first;
        const double reach = line.half + 0.5;
        if (line.count == 1) {
            place(i, 0, p[0].y(), p[0].y(), p[0].x(), p[0].x(), reach);
            continue;
        }
        for (int k = 0; k + 1 < line.count; ++k)
            place(i, std::uint32_t(k), std::min(p[k].y(), p[k + 1].y()),
                  std::max(p[k].y(), p[k + 1].y()), std::min(p[k].x(), p[k + 1].x()),
                  std::max(p[k].x(), p[k + 1].x()), reach);
    }

    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    auto drawBand = [&](BandRaster& raster, int b) {
        const std::vector<Piece>& band = bands[std::size_t(b)];
        if (band.empty()) return;
        const int top = clip.top() + b * bandRows;
        raster.setClip(
            QRect(clip.left(), top, clip.width(), std::min(bandRows, clip.bottom() + 1 - top)));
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
    };

    int workers = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    workers = int(std::min<std::size_t>(
        {std::size_t(workers), std::size_t(bandCount), pieces / PiecesPerThread + 1}));
    std::atomic<int> next{0};
    // Each thread draws its bands with buffers of its own, made once.
    auto work = [&] {
        BandRaster raster(bits, stride, QSize(clip.width(), std::min(bandRows, clip.height())));
        for (int b = next++; b < bandCount; b = next++)
            drawBand(raster, b);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < workers; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
    points_.clear();
    lines_.clear();
}
} // namespace gbx
