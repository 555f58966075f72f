// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The geometry of simple averages, in scaled coordinates: where two curve
// segments cross and at what angle, and how far a point lies from a curve
// that is extended along its end segments.
//
// The plain routines (SegmentIntersection, DistanceToCurve) state the rules.
// CurveSet and WeightedStartPoint give bit for bit the same results faster:
// they skip only segments that provably cannot change the result (bounding
// boxes of segments and of runs of them) and add up what they find in the
// plain order.
#pragma once

#include "model/plot_model.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace gbx {

// 1: the segments P1P2 and Q1Q2 cross (point and angle set; the angle in
// degrees between the two directions, 0..90); 0: parallel; 2: collinear;
// -1: the lines meet outside one of the segments.
int SegmentIntersection(XYCoord p1, XYCoord p2, XYCoord q1, XYCoord q2, XYCoord& point,
                        double& angle);

// The distance from p to segment a-b of length length: the distance to the
// line where the foot of the perpendicular lies on the segment, else to the
// nearer end; the first segment of a curve (first) is extended beyond a, its
// last (last) beyond b.
double SegmentDistance(XYCoord p, XYCoord a, XYCoord b, double length, bool first, bool last);

// Length of segment a-b as every routine here computes it.
double SegmentLength(XYCoord a, XYCoord b);

// The smallest SegmentDistance over the curve's segments (nodes 1-2 is the
// first; the one ending at the last node is the last, for three nodes or
// more). A value that is not a number never counts; +inf without segments.
double DistanceToCurve(XYCoord p, const aXYCoord& curve);

// Crossings of two curves counted for the weighted start point: only those
// at 5.3 degrees or more.
constexpr double MinCrossingAngle = 5.3;
// Weight of a crossing at angle degrees.
double CrossingWeight(double angle);

// An axis-parallel box; empty until something is added.
struct BoundingBox {
    double MinX = std::numeric_limits<double>::infinity();
    double MaxX = -std::numeric_limits<double>::infinity();
    double MinY = std::numeric_limits<double>::infinity();
    double MaxY = -std::numeric_limits<double>::infinity();
    static BoundingBox Of(XYCoord a, XYCoord b, double margin = 0);
    void Add(const BoundingBox& b);
    bool Meets(const BoundingBox& b) const;
    // The squared distance from p to the box (0 inside).
    double Distance2(XYCoord p) const {
        const double dx = std::max(std::max(MinX - p.X, p.X - MaxX), 0.0);
        const double dy = std::max(std::max(MinY - p.Y, p.Y - MaxY), 0.0);
        return dx * dx + dy * dy;
    }
};

// The curves of one file prepared for many distance requests.
class CurveSet {
  public:
    explicit CurveSet(const std::vector<aXYCoord>& curves);
    std::size_t size() const { return curves_.size(); }
    // Equals DistanceToCurve(p, curves[k]) bit for bit. hint, when given, is
    // a segment to measure first (the nearest one to a point close by), and
    // becomes the nearest segment to p.
    double Distance(std::size_t k, XYCoord p, std::size_t* hint = nullptr) const;

  private:
    struct Segment {
        XYCoord A, B;
        double Length;
        BoundingBox Bounds;
        double SkipLimit2; // skipping by its box is safe up to this squared distance
    };
    // A run of consecutive inner segments with the box of their nodes.
    struct Chunk {
        std::size_t Begin, End; // segment indices within the curve
        BoundingBox Bounds;
        double SkipLimit2;
    };
    struct Curve {
        std::size_t FirstSegment, SegmentCount;
        std::size_t FirstChunk, ChunkCount;
    };
    std::vector<Segment> segments_;
    std::vector<Chunk> chunks_;
    std::vector<Curve> curves_;
    double magnitude_ = 0; // largest coordinate; not finite when skipping is unsafe
};

// Σ w·p / Σ w over every crossing of every pair of curves that counts, or
// nothing when there is none. Only segments whose boxes meet are tested: runs
// of segments whose boxes meet are found by a sweep over x, and the sum runs
// in the order of the plain search (curve a < b, segment of a, segment of b).
std::optional<XYCoord> WeightedStartPoint(const std::vector<aXYCoord>& curves);

} // namespace gbx
