// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "averaging/simple_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <numbers>

namespace gbx {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Coordinates beyond this may overflow in products; such files are searched
// without skipping anything, so that they give what the plain routines give.
constexpr double SafeMagnitude = 1e100;
// Segments are grouped by this many for skipping by their common box.
constexpr std::size_t ChunkSize = 8;
// Safety of skipping by boxes (CurveSet::Distance): a relative margin, and
// the shortest segment, relative to its distance, for which it holds.
constexpr double Margin = 1e-8;
constexpr double Shortness = 1e-5;

double Hypot(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

double Magnitude(const std::vector<aXYCoord>& curves) {
    double m = 0;
    for (const aXYCoord& c : curves)
        for (const XYCoord& p : c)
            m = std::max(m, std::max(std::fabs(p.X), std::fabs(p.Y)));
    return m;
}

} // namespace

int SegmentIntersection(XYCoord p1, XYCoord p2, XYCoord q1, XYCoord q2, XYCoord& point,
                        double& angle) {
    const double d = (p1.X - p2.X) * (q2.Y - q1.Y) - (p1.Y - p2.Y) * (q2.X - q1.X);
    const double nt = (p1.X - q1.X) * (q2.Y - q1.Y) - (p1.Y - q1.Y) * (q2.X - q1.X);
    const double nu = (p1.X - p2.X) * (p1.Y - q1.Y) - (p1.Y - p2.Y) * (p1.X - q1.X);
    if (std::fabs(d) < 1e-12) return std::fabs(nt) <= 1e-12 && std::fabs(nu) <= 1e-12 ? 2 : 0;
    // Written so that a value that is not a number never counts as inside.
    const double t = nt / d;
    if (!(t >= 0 && t <= 1)) return -1;
    const double u = nu / d;
    if (!(u >= 0 && u <= 1)) return -1;
    point = {p1.X + t * (p2.X - p1.X), p1.Y + t * (p2.Y - p1.Y)};
    const double lp = Hypot(p2.X - p1.X, p2.Y - p1.Y);
    const double lq = Hypot(q2.X - q1.X, q2.Y - q1.Y);
    const double dot =
        (p2.X - p1.X) / lp * ((q2.X - q1.X) / lq) + (p2.Y - p1.Y) / lp * ((q2.Y - q1.Y) / lq);
    const double theta = std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / std::numbers::pi;
    angle = theta <= 90 ? theta : 180 - theta;
    return 1;
}

double SegmentLength(XYCoord a, XYCoord b) {
    return Hypot(b.X - a.X, b.Y - a.Y);
}

double SegmentDistance(XYCoord p, XYCoord a, XYCoord b, double length, bool first, bool last) {
    const double dA = Hypot(p.X - a.X, p.Y - a.Y);
    const double dB = Hypot(p.X - b.X, p.Y - b.Y);
    auto line = [&] {
        return std::fabs((b.X - a.X) * (a.Y - p.Y) - (a.X - p.X) * (b.Y - a.Y)) / length;
    };
    const bool notBeyondB = dA < std::sqrt(dB * dB + length * length);
    if (notBeyondB && dB < std::sqrt(dA * dA + length * length)) return line();
    if (notBeyondB) return first ? line() : dA; // beyond a
    return last ? line() : dB;                  // beyond b
}

double DistanceToCurve(XYCoord p, const aXYCoord& curve) {
    double best = Infinity;
    const std::size_t n = curve.size() < 2 ? 0 : curve.size() - 1;
    for (std::size_t s = 0; s < n; ++s) {
        const double v =
            SegmentDistance(p, curve[s], curve[s + 1], SegmentLength(curve[s], curve[s + 1]),
                            s == 0, s == n - 1 && n >= 2);
        if (v < best) best = v;
    }
    return best;
}

double CrossingWeight(double angle) {
    return 1.1 - 0.1 * std::sin(angle * std::numbers::pi / 180);
}

BoundingBox BoundingBox::Of(XYCoord a, XYCoord b, double margin) {
    return {std::min(a.X, b.X) - margin, std::max(a.X, b.X) + margin, std::min(a.Y, b.Y) - margin,
            std::max(a.Y, b.Y) + margin};
}

void BoundingBox::Add(const BoundingBox& b) {
    MinX = std::min(MinX, b.MinX);
    MaxX = std::max(MaxX, b.MaxX);
    MinY = std::min(MinY, b.MinY);
    MaxY = std::max(MaxY, b.MaxY);
}

bool BoundingBox::Meets(const BoundingBox& b) const {
    return MinX <= b.MaxX && b.MinX <= MaxX && MinY <= b.MaxY && b.MinY <= MaxY;
}

CurveSet::CurveSet(const std::vector<aXYCoord>& curves) {
    std::size_t segments = 0;
    for (const aXYCoord& c : curves)
        segments += c.size() < 2 ? 0 : c.size() - 1;
    segments_.reserve(segments);
    chunks_.reserve(segments / ChunkSize + curves.size());
    curves_.reserve(curves.size());
    magnitude_ = Magnitude(curves);
    if (!(magnitude_ < SafeMagnitude)) magnitude_ = Infinity;
    for (const aXYCoord& c : curves) {
        Curve cv{segments_.size(), c.size() < 2 ? 0 : c.size() - 1, chunks_.size(), 0};
        for (std::size_t s = 0; s < cv.SegmentCount; ++s) {
            const double length = SegmentLength(c[s], c[s + 1]);
            const double limit = length * (1 / Shortness - 1);
            segments_.push_back(
                {c[s], c[s + 1], length, BoundingBox::Of(c[s], c[s + 1]), limit * limit});
        }
        // Inner segments 1 .. n-2 in chunks; the end segments are always measured.
        for (std::size_t s = 1; s + 1 < cv.SegmentCount; s += ChunkSize) {
            Chunk ch{s, std::min(s + ChunkSize, cv.SegmentCount - 1), {}, 0};
            double shortest = Infinity;
            for (std::size_t i = ch.Begin; i < ch.End; ++i) {
                const Segment& g = segments_[cv.FirstSegment + i];
                ch.Bounds.Add(g.Bounds);
                shortest = std::min(shortest, g.Length);
            }
            const double diagonal =
                Hypot(ch.Bounds.MaxX - ch.Bounds.MinX, ch.Bounds.MaxY - ch.Bounds.MinY);
            const double limit = shortest / Shortness - 2 * diagonal;
            ch.SkipLimit2 = limit > 0 ? limit * limit : -1;
            chunks_.push_back(ch);
            ++cv.ChunkCount;
        }
        curves_.push_back(cv);
    }
}

double CurveSet::Distance(std::size_t k, XYCoord p, std::size_t* hint) const {
    const Curve& c = curves_[k];
    const std::size_t n = c.SegmentCount;
    double best = Infinity;
    if (n == 0) return best;
    const Segment* segments = segments_.data() + c.FirstSegment;
    std::size_t nearestSegment = 0;
    auto measure = [&](std::size_t s) {
        const Segment& g = segments[s];
        const double v = SegmentDistance(p, g.A, g.B, g.Length, s == 0, s == n - 1 && n >= 2);
        if (v < best) best = v, nearestSegment = s;
    };
    auto done = [&] {
        if (hint) *hint = nearestSegment;
        return best;
    };
    // The end segments are extended, so no box bounds them: always measured.
    measure(0);
    if (n >= 2) measure(n - 1);
    const std::size_t first = hint && *hint > 0 && *hint + 1 < n ? *hint : 0;
    if (first) measure(first);
    const double scale = magnitude_ + std::fabs(p.X) + std::fabs(p.Y);
    if (!(scale < SafeMagnitude)) {
        for (std::size_t s = 1; s + 1 < n; ++s)
            measure(s);
        return done();
    }
    // A segment's computed distance can fall short of its true distance
    // (which its box bounds from below) only by rounding: relative to the
    // distances, or to their squares over a very short segment. A box is
    // skipped only where neither can bring it below the best so far: beyond
    // the threshold, and near enough for the shortest segment it holds.
    double threshold2 = Infinity;
    auto tighten = [&] {
        const double t = (best + Margin * scale) / (1 - Margin);
        threshold2 = t * t * (1 + 1e-12);
    };
    auto skip = [&](double d2, double limit2) {
        return d2 > threshold2 && d2 < limit2 * (1 - 1e-12);
    };
    auto measureChunk = [&](const Chunk& ch) {
        for (std::size_t s = ch.Begin; s < ch.End; ++s) {
            const Segment& g = segments[s];
            if (s == first || skip(g.Bounds.Distance2(p), g.SkipLimit2)) continue;
            measure(s);
            tighten();
        }
    };
    tighten();
    const Chunk* chunks = chunks_.data() + c.FirstChunk;
    if (!first) {
        // Without a hint the nearest chunk first gives a small bound early.
        std::size_t nearest = 0;
        double nearestD2 = Infinity;
        for (std::size_t i = 0; i < c.ChunkCount; ++i) {
            const double d = chunks[i].Bounds.Distance2(p);
            if (d < nearestD2) nearestD2 = d, nearest = i;
        }
        if (c.ChunkCount > 0) measureChunk(chunks[nearest]);
        for (std::size_t i = 0; i < c.ChunkCount; ++i)
            if (i != nearest && !skip(chunks[i].Bounds.Distance2(p), chunks[i].SkipLimit2))
                measureChunk(chunks[i]);
        return done();
    }
    for (std::size_t i = 0; i < c.ChunkCount; ++i)
        if (!skip(chunks[i].Bounds.Distance2(p), chunks[i].SkipLimit2)) measureChunk(chunks[i]);
    return done();
}

namespace {

// Adds the crossing of segment i of a and j of b when it counts.
void AddCrossing(const aXYCoord& a, const aXYCoord& b, std::size_t i, std::size_t j, double& sw,
                 double& sx, double& sy) {
    XYCoord p;
    double angle = 0;
    if (SegmentIntersection(a[i], a[i + 1], b[j], b[j + 1], p, angle) == 1 &&
        angle >= MinCrossingAngle) {
        const double w = CrossingWeight(angle);
        sw += w;
        sx += w * p.X;
        sy += w * p.Y;
    }
}

// The boxes of a curve's segments, widened by a margin, and of runs of
// ChunkSize of them (run r holds segments r*ChunkSize ...).
struct CurveBoxes {
    std::vector<BoundingBox> Segments, Runs;
};

// Two runs of different curves whose boxes meet, the lower curve first.
struct RunPair {
    std::uint32_t A, B, RunA, RunB;
    auto operator<=>(const RunPair&) const = default;
};

// Every pair of runs of different curves whose boxes meet, sorted: a sweep
// over x of the runs sorted by their left edges.
std::vector<RunPair> MeetingRuns(const std::vector<CurveBoxes>& boxes) {
    struct Run {
        const BoundingBox* Bounds;
        std::uint32_t Curve, Index;
    };
    std::vector<Run> runs;
    for (std::size_t k = 0; k < boxes.size(); ++k)
        for (std::size_t r = 0; r < boxes[k].Runs.size(); ++r)
            runs.push_back({&boxes[k].Runs[r], std::uint32_t(k), std::uint32_t(r)});
    std::sort(runs.begin(), runs.end(),
              [](const Run& l, const Run& r) { return l.Bounds->MinX < r.Bounds->MinX; });
    std::vector<RunPair> pairs;
    for (std::size_t i = 0; i < runs.size(); ++i)
        for (std::size_t j = i + 1; j < runs.size() && runs[j].Bounds->MinX <= runs[i].Bounds->MaxX;
             ++j) {
            const Run& l = runs[i];
            const Run& r = runs[j];
            if (l.Curve == r.Curve || !l.Bounds->Meets(*r.Bounds)) continue;
            if (l.Curve < r.Curve)
                pairs.push_back({l.Curve, r.Curve, l.Index, r.Index});
            else
                pairs.push_back({r.Curve, l.Curve, r.Index, l.Index});
        }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace

std::optional<XYCoord> WeightedStartPoint(const std::vector<aXYCoord>& curves) {
    double sw = 0, sx = 0, sy = 0;
    const double magnitude = Magnitude(curves);
    if (!(magnitude < SafeMagnitude)) {
        for (std::size_t a = 0; a < curves.size(); ++a)
            for (std::size_t b = a + 1; b < curves.size(); ++b)
                for (std::size_t i = 0; i + 1 < curves[a].size(); ++i)
                    for (std::size_t j = 0; j + 1 < curves[b].size(); ++j)
                        AddCrossing(curves[a], curves[b], i, j, sw, sx, sy);
    } else {
        // Boxes are widened so that rounding in the crossing test can never
        // find a crossing of segments whose boxes were kept apart.
        const double margin = 1e-9 * (1 + magnitude);
        std::vector<CurveBoxes> boxes(curves.size());
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const aXYCoord& c = curves[k];
            for (std::size_t i = 0; i + 1 < c.size(); ++i) {
                boxes[k].Segments.push_back(BoundingBox::Of(c[i], c[i + 1], margin));
                if (i % ChunkSize == 0) boxes[k].Runs.emplace_back();
                boxes[k].Runs.back().Add(boxes[k].Segments.back());
            }
        }
        const std::vector<RunPair> pairs = MeetingRuns(boxes);
        // Per pair of curves and run of a: segment i of a against the
        // segments j of the runs of b it meets, in the order of i, then j.
        for (std::size_t p = 0; p < pairs.size();) {
            std::size_t q = p;
            while (q < pairs.size() && pairs[q].A == pairs[p].A && pairs[q].B == pairs[p].B &&
                   pairs[q].RunA == pairs[p].RunA)
                ++q;
            const aXYCoord& a = curves[pairs[p].A];
            const aXYCoord& b = curves[pairs[p].B];
            const CurveBoxes& ba = boxes[pairs[p].A];
            const CurveBoxes& bb = boxes[pairs[p].B];
            const std::size_t i0 = std::size_t(pairs[p].RunA) * ChunkSize;
            const std::size_t iEnd = std::min(ba.Segments.size(), i0 + ChunkSize);
            for (std::size_t i = i0; i < iEnd; ++i) {
                const BoundingBox& gi = ba.Segments[i];
                for (std::size_t r = p; r < q; ++r) {
                    if (!gi.Meets(bb.Runs[pairs[r].RunB])) continue;
                    const std::size_t j0 = std::size_t(pairs[r].RunB) * ChunkSize;
                    const std::size_t jEnd = std::min(bb.Segments.size(), j0 + ChunkSize);
                    for (std::size_t j = j0; j < jEnd; ++j)
                        if (gi.Meets(bb.Segments[j])) AddCrossing(a, b, i, j, sw, sx, sy);
                }
            }
            p = q;
        }
    }
    if (!(sw > 0)) return std::nullopt;
    return XYCoord{sx / sw, sy / sw};
}

} // namespace gbx
