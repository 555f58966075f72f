#include "averages/simple_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace gbx {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Coordinates beyond this may overflow in products; such files are searched
// without skipping anything, so that they give what the plain routines give.
constexpr double SafeMagnitude = 1e100;
// Inner segments are grouped by this many for skipping by their common box.
constexpr std::size_t ChunkSize = 8;

double Hypot(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

// Distance from p to a box (0 inside).
double BoxDistance(XYCoord p, double minX, double maxX, double minY, double maxY) {
    const double dx = std::max({minX - p.X, 0.0, p.X - maxX});
    const double dy = std::max({minY - p.Y, 0.0, p.Y - maxY});
    return Hypot(dx, dy);
}

double Magnitude(const std::vector<aXYCoord>& curves) {
    double m = 0;
    for (const aXYCoord& c : curves)
        for (const XYCoord& p : c)
            m = std::max({m, std::fabs(p.X), std::fabs(p.Y)});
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

CurveSet::CurveSet(const std::vector<aXYCoord>& curves) {
    magnitude_ = Magnitude(curves);
    if (!(magnitude_ < SafeMagnitude)) magnitude_ = Infinity;
    for (const aXYCoord& c : curves) {
        Curve cv{segments_.size(), c.size() < 2 ? 0 : c.size() - 1, chunks_.size(), 0};
        for (std::size_t s = 0; s < cv.SegmentCount; ++s)
            segments_.push_back({c[s], c[s + 1], SegmentLength(c[s], c[s + 1])});
        // Inner segments 1 .. n-2 in chunks; the end segments are always measured.
        for (std::size_t s = 1; s + 1 < cv.SegmentCount; s += ChunkSize) {
            Chunk ch{s, std::min(s + ChunkSize, cv.SegmentCount - 1), {}, 0, Infinity};
            Box b{Infinity, -Infinity, Infinity, -Infinity};
            for (std::size_t i = ch.Begin; i < ch.End; ++i) {
                const Segment& g = segments_[cv.FirstSegment + i];
                for (const XYCoord& q : {g.A, g.B}) {
                    b.MinX = std::min(b.MinX, q.X);
                    b.MaxX = std::max(b.MaxX, q.X);
                    b.MinY = std::min(b.MinY, q.Y);
                    b.MaxY = std::max(b.MaxY, q.Y);
                }
                ch.ShortestSegment = std::min(ch.ShortestSegment, g.Length);
            }
            ch.Bounds = b;
            ch.Diagonal = Hypot(b.MaxX - b.MinX, b.MaxY - b.MinY);
            chunks_.push_back(ch);
            ++cv.ChunkCount;
        }
        curves_.push_back(cv);
    }
}

double CurveSet::Distance(std::size_t k, XYCoord p) const {
    const Curve& c = curves_[k];
    const std::size_t n = c.SegmentCount;
    double best = Infinity;
    auto measure = [&](std::size_t s) {
        const Segment& g = segments_[c.FirstSegment + s];
        const double v = SegmentDistance(p, g.A, g.B, g.Length, s == 0, s == n - 1 && n >= 2);
        if (v < best) best = v;
    };
    auto measureChunk = [&](const Chunk& ch) {
        for (std::size_t s = ch.Begin; s < ch.End; ++s)
            measure(s);
    };
    if (n == 0) return best;
    measure(0);
    if (n >= 2) measure(n - 1);
    const Chunk* chunks = chunks_.data() + c.FirstChunk;
    const double scale = magnitude_ + std::fabs(p.X) + std::fabs(p.Y);
    if (c.ChunkCount < 2 || !(scale < SafeMagnitude)) {
        for (std::size_t i = 0; i < c.ChunkCount; ++i)
            measureChunk(chunks[i]);
        return best;
    }
    auto boxDistance = [&](const Chunk& ch) {
        return BoxDistance(p, ch.Bounds.MinX, ch.Bounds.MaxX, ch.Bounds.MinY, ch.Bounds.MaxY);
    };
    // The nearest chunk first gives a small bound early.
    std::size_t nearest = 0;
    double nearestDistance = Infinity;
    for (std::size_t i = 0; i < c.ChunkCount; ++i) {
        const double d = boxDistance(chunks[i]);
        if (d < nearestDistance) nearestDistance = d, nearest = i;
    }
    measureChunk(chunks[nearest]);
    for (std::size_t i = 0; i < c.ChunkCount; ++i) {
        if (i == nearest) continue;
        const Chunk& ch = chunks[i];
        const double d = boxDistance(ch);
        // A segment's computed distance can fall short of its true distance
        // (which the box bounds from below) only by rounding: relative to the
        // distances, or to their squares over a very short segment. Skip a
        // chunk only where neither can bring it below the best so far.
        const bool skip =
            d > best + 1e-9 * (scale + d) && ch.ShortestSegment >= 1e-6 * (d + ch.Diagonal);
        if (!skip) measureChunk(ch);
    }
    return best;
}

namespace {

struct SweepSegment {
    double MinX, MaxX, MinY, MaxY;
    std::size_t Index; // segment index within its curve
};

struct Crossing {
    std::size_t I, J; // segment of curve a, segment of curve b
    XYCoord Point;
    double Weight;
};

// The segments of a curve with their boxes widened by margin, by MinX.
std::vector<SweepSegment> SweepOrder(const aXYCoord& c, double margin) {
    std::vector<SweepSegment> s;
    if (c.size() < 2) return s;
    s.reserve(c.size() - 1);
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        s.push_back({std::min(c[i].X, c[i + 1].X) - margin, std::max(c[i].X, c[i + 1].X) + margin,
                     std::min(c[i].Y, c[i + 1].Y) - margin, std::max(c[i].Y, c[i + 1].Y) + margin,
                     i});
    std::sort(s.begin(), s.end(), [](const SweepSegment& l, const SweepSegment& r) {
        return l.MinX < r.MinX || (l.MinX == r.MinX && l.Index < r.Index);
    });
    return s;
}

struct Bounds {
    double MinX = Infinity, MaxX = -Infinity, MinY = Infinity, MaxY = -Infinity;
};

Bounds BoundsOf(const std::vector<SweepSegment>& s) {
    Bounds b;
    for (const SweepSegment& g : s) {
        b.MinX = std::min(b.MinX, g.MinX);
        b.MaxX = std::max(b.MaxX, g.MaxX);
        b.MinY = std::min(b.MinY, g.MinY);
        b.MaxY = std::max(b.MaxY, g.MaxY);
    }
    return b;
}

// Every pair of segments of a and b whose boxes meet, tested; the crossings
// that count are appended to out.
void CrossingsOfPair(const aXYCoord& a, const aXYCoord& b, const std::vector<SweepSegment>& sa,
                     const std::vector<SweepSegment>& sb, std::vector<Crossing>& out) {
    auto test = [&](const SweepSegment& ga, const SweepSegment& gb) {
        if (ga.MaxY < gb.MinY || gb.MaxY < ga.MinY) return;
        XYCoord p;
        double angle = 0;
        const std::size_t i = ga.Index, j = gb.Index;
        if (SegmentIntersection(a[i], a[i + 1], b[j], b[j + 1], p, angle) == 1 &&
            angle >= MinCrossingAngle)
            out.push_back({i, j, p, CrossingWeight(angle)});
    };
    std::size_t i = 0, j = 0;
    while (i < sa.size() && j < sb.size()) {
        if (sa[i].MinX <= sb[j].MinX) {
            for (std::size_t k = j; k < sb.size() && sb[k].MinX <= sa[i].MaxX; ++k)
                test(sa[i], sb[k]);
            ++i;
        } else {
            for (std::size_t k = i; k < sa.size() && sa[k].MinX <= sb[j].MaxX; ++k)
                test(sa[k], sb[j]);
            ++j;
        }
    }
}

// The plain search of one pair: every segment of a against every segment of b.
void AllCrossingsOfPair(const aXYCoord& a, const aXYCoord& b, std::vector<Crossing>& out) {
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.size(); ++j) {
            XYCoord p;
            double angle = 0;
            if (SegmentIntersection(a[i], a[i + 1], b[j], b[j + 1], p, angle) == 1 &&
                angle >= MinCrossingAngle)
                out.push_back({i, j, p, CrossingWeight(angle)});
        }
}

} // namespace

std::optional<XYCoord> WeightedStartPoint(const std::vector<aXYCoord>& curves) {
    const double magnitude = Magnitude(curves);
    const bool sweep = magnitude < SafeMagnitude;
    // Boxes are widened so that rounding in the crossing test can never find
    // a crossing of segments whose boxes were kept apart.
    const double margin = 1e-9 * (1 + magnitude);
    std::vector<std::vector<SweepSegment>> order;
    std::vector<Bounds> bounds;
    if (sweep) {
        for (const aXYCoord& c : curves) {
            order.push_back(SweepOrder(c, margin));
            bounds.push_back(BoundsOf(order.back()));
        }
    }
    double sw = 0, sx = 0, sy = 0;
    std::vector<Crossing> found;
    for (std::size_t a = 0; a < curves.size(); ++a)
        for (std::size_t b = a + 1; b < curves.size(); ++b) {
            found.clear();
            if (!sweep) {
                AllCrossingsOfPair(curves[a], curves[b], found);
            } else {
                const Bounds& ba = bounds[a];
                const Bounds& bb = bounds[b];
                if (ba.MaxX < bb.MinX || bb.MaxX < ba.MinX || ba.MaxY < bb.MinY ||
                    bb.MaxY < ba.MinY)
                    continue;
                CrossingsOfPair(curves[a], curves[b], order[a], order[b], found);
                std::sort(found.begin(), found.end(), [](const Crossing& l, const Crossing& r) {
                    return l.I < r.I || (l.I == r.I && l.J < r.J);
                });
            }
            for (const Crossing& c : found) {
                sw += c.Weight;
                sx += c.Weight * c.Point.X;
                sy += c.Weight * c.Point.Y;
            }
        }
    if (!(sw > 0)) return std::nullopt;
    return XYCoord{sx / sw, sy / sw};
}

} // namespace gbx
