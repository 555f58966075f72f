// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/ellipse_raster.h"

#include "chart/line_raster.h"
#include "chart/raster_common.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gbx {

namespace {

// The ellipse's equation g(x, y) = x²/rx² + y²/ry² - 1 about its centre; the
// distance of a point to the ellipse is estimated as g / |grad g| (negative
// inside).
struct Equation {
    double ax, ay;   // 1/rx², 1/ry²
    double ax2, ay2; // 4/rx⁴, 4/ry⁴: |grad g|² = ax2 x² + ay2 y²

    Equation(double rx, double ry)
        : ax(1 / (rx * rx)), ay(1 / (ry * ry)), ax2(4 * ax * ax), ay2(4 * ay * ay) {}
};

// A run of pixels of a row in the outline's band: its first pixel's centre
// (x, about the ellipse's centre), the row's g = A x² + B and
// |grad g|² = C x² + D, and how to blend.
struct Run {
    float x, A, B, C, D, reach;
    std::uint64_t outline; // Spread
    bool filled;
    std::uint32_t fill;
};

constexpr int Chunk = 8;

// The outline's coverage (of 255) of Chunk pixels from r.x on, and which of
// them lie inside.
void Coverages(const Run& r, std::uint32_t (&cover)[Chunk], bool (&inside)[Chunk]) {
#if defined(__SSE2__)
    // Four pixels at a time; 1/sqrt to 12 bits is ample for 256 levels.
    const __m128 a = _mm_set1_ps(r.A), b = _mm_set1_ps(r.B), c = _mm_set1_ps(r.C),
                 d = _mm_set1_ps(r.D), reach = _mm_set1_ps(r.reach);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), scale = _mm_set1_ps(255);
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    for (int i = 0; i < Chunk; i += 4) {
        const __m128 x = _mm_add_ps(_mm_set1_ps(r.x + float(i)), _mm_setr_ps(0, 1, 2, 3));
        const __m128 x2 = _mm_mul_ps(x, x);
        const __m128 g = _mm_add_ps(_mm_mul_ps(x2, a), b);
        const __m128 gradient2 = _mm_add_ps(_mm_mul_ps(x2, c), d);
        const __m128 distance = _mm_and_ps(_mm_mul_ps(g, _mm_rsqrt_ps(gradient2)), signless);
        const __m128 covered = _mm_min_ps(_mm_max_ps(_mm_sub_ps(reach, distance), zero), one);
        const __m128i levels = _mm_cvtps_epi32(_mm_mul_ps(covered, scale)); // rounded to nearest
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cover + i), levels);
        const int signs = _mm_movemask_ps(_mm_cmplt_ps(g, zero));
        for (int k = 0; k < 4; ++k)
            inside[i + k] = signs >> k & 1;
    }
#else
    for (int i = 0; i < Chunk; ++i) {
        const float x = r.x + float(i), x2 = x * x;
        const float g = x2 * r.A + r.B;
        const float distance = std::abs(g / std::sqrt(x2 * r.C + r.D));
        cover[i] = std::uint32_t(std::clamp(r.reach - distance, 0.0f, 1.0f) * 255 + 0.5f);
        inside[i] = g < 0;
    }
#endif
}

// Blends count (at most Chunk) pixels of the band from r.x on.
void BlendRun(std::uint32_t* pixels, int count, const Run& r) {
    std::uint32_t cover[Chunk];
    bool inside[Chunk];
    Coverages(r, cover, inside);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t base = inside[i] && r.filled ? r.fill : pixels[i];
        pixels[i] = Interpolate(r.outline, base, cover[i]);
    }
}

} // namespace

bool DrawsEllipse(const PixelEllipse& e) {
    const double rx = e.RadiusX, ry = e.RadiusY;
    constexpr double Huge = 1e6;
    if (!std::isfinite(e.CentreX) || !std::isfinite(e.CentreY) || std::abs(e.CentreX) > Huge ||
        std::abs(e.CentreY) > Huge || !(rx <= Huge) || !(ry <= Huge) ||
        !(e.PenWidth >= 0 && e.PenWidth <= 64))
        return false;
    // Two pixels across at least, and nowhere bent tighter than a pixel's
    // radius (the estimate of the distance is poor there).
    return rx >= 2 && ry >= 2 && ry * ry / rx >= 1 && rx * rx / ry >= 1;
}

namespace {

// The rows of e within clip (rows and columns of the image whose top left
// pixel is bits, stride pixels from row to row).
void DrawRows(std::uint32_t* bits, qsizetype stride, const QRect& clip, const PixelEllipse& e) {
    const double cx = e.CentreX, cy = e.CentreY, rx = e.RadiusX, ry = e.RadiusY;
    const Equation shape(rx, ry);
    // Coverage of the outline: reach - |distance|, within 0 and 1.
    const double reach = std::max(e.PenWidth, 1.0) / 2 + 0.5;
    const double reach2 = reach * reach;
    const std::uint64_t outline = Spread(e.Outline);
    const std::uint32_t fill = e.Fill;
    const int top = std::max(clip.top(), Floor(cy - ry - reach - 1));
    const int bottom = std::min(clip.bottom(), Floor(cy + ry + reach + 1));
    for (int row = top; row <= bottom; ++row) {
        std::uint32_t* pixels = bits + row * stride;
        const double y = row + 0.5 - cy;
        // Along the row g = A u + B and |grad g|² = C u + D with u = x², so
        // the outline's band |d| < reach is where the quadratic
        // (A u + B)² - reach² (C u + D) is negative: between its roots.
        const double A = shape.ax, B = y * y * shape.ay - 1, C = shape.ax2, D = y * y * shape.ay2;
        const double a = A * A, b = 2 * A * B - reach2 * C, c = B * B - reach2 * D;
        const double disc = b * b - 4 * a * c;
        if (!(disc >= 0)) continue; // the row misses the ellipse and its outline
        // The roots, without the loss of digits of the textbook formula.
        const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
        double u1 = q / a, u2 = q != 0 ? c / q : u1;
        if (u1 > u2) std::swap(u1, u2);
        if (!(u2 > 0)) continue;
        const double inner = u1 > 0 ? std::sqrt(u1) : 0, outer = std::sqrt(u2);
        auto blend = [&](int from, int to) {
            from = std::max(from, clip.left());
            to = std::min(to, clip.right());
            for (int first = from; first <= to; first += Chunk)
                BlendRun(pixels + first, std::min(Chunk, to + 1 - first),
                         Run{float(first + 0.5 - cx), float(A), float(B), float(C), float(D),
                             float(reach), outline, e.Filled, fill});
        };
        // The band on either side, a column wider each way (the ends are
        // covered by nothing, or by the fill only).
        const int rightFrom = Floor(cx + inner - 0.5);
        const int rightTo = Floor(cx + outer - 0.5) + 1;
        const int leftFrom = Floor(cx - outer - 0.5);
        const int leftTo = Floor(cx - inner - 0.5) + 1;
        if (leftTo + 1 >= rightFrom) {
            blend(leftFrom, rightTo);
            continue;
        }
        blend(leftFrom, leftTo);
        blend(rightFrom, rightTo);
        // Between the two bands: inside, clear of the outline (when B < 0).
        const int from = std::max(leftTo + 1, clip.left());
        const int to = std::min(rightFrom - 1, clip.right());
        if (e.Filled && B < 0 && from <= to) std::fill(pixels + from, pixels + to + 1, fill);
    }
}

// Rows of a strip, shared out between the cores; enough strips that a
// cluster of ellipses in a few rows still keeps every core busy.
constexpr int StripRows = 64;
// Below this many rows of ellipses in all, one core draws them.
constexpr double RowsPerThread = 20000;

} // namespace

bool EllipseBatch::add(const PixelEllipse& e) {
    if (!DrawsEllipse(e)) return false;
    ellipses_.push_back(e);
    return true;
}

void EllipseBatch::draw(QImage& image, const QRect& clipIn, int threads) {
    const QRect clip = clipIn.intersected(image.rect());
    if (clip.isEmpty() || !LineBatch::Supports(image) || ellipses_.empty()) {
        ellipses_.clear();
        return;
    }
    auto* const bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    double rows = 0;
    for (const PixelEllipse& e : ellipses_)
        rows += 2 * e.RadiusY + 4;
    const int stripCount = (clip.height() + StripRows - 1) / StripRows;
    int workers = DrawingThreads(threads);
    workers = std::min({workers, stripCount, int(rows / RowsPerThread) + 1});

    // Each strip holds every ellipse that reaches it, in their order, so the
    // picture is the same however the strips are shared out.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int s = next++; s < stripCount; s = next++) {
            const int top = clip.top() + s * StripRows;
            const QRect strip(clip.left(), top, clip.width(),
                              std::min(StripRows, clip.bottom() + 1 - top));
            for (const PixelEllipse& e : ellipses_) {
                const double reach = e.RadiusY + e.PenWidth + 2;
                if (e.CentreY + reach < strip.top() || e.CentreY - reach > strip.bottom() + 1)
                    continue;
                DrawRows(bits, stride, strip, e);
            }
        }
    };
    RunOnThreads(workers, work);
    ellipses_.clear();
}

} // namespace gbx
