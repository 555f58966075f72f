// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The averages of intersections of the working folder's plot files, as the
// package's intersection program wrote them, and the simple averages this
// program computes. Every collection here is addressed by a file's position in
// the plot-file list (FolderData::PlotFileList).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gbx {

// One average point.
struct tAverage {
    double X = 0, Y = 0;                                 // as read, in the plot file's axis units
    double DX = 0, DY = 0;                               // mean square deviations as read
    double DispX = 0, DispY = 0, DispDX = 0, DispDY = 0; // converted for display
    double ShiftX = 0, ShiftY = 0; // error-bar centre minus displayed point (log axes shown as a)
    std::uint16_t Used = 0;        // intersections the average rests on
    bool operator==(const tAverage&) const = default;
};

// The kinds of average, in the order of ByKind.
constexpr int AvgKindCount = 3;
constexpr std::array<const char*, AvgKindCount> AvgKindNames = {"All", "15s", "IR"};

// The averages of one plot file by kind, each kind in the order read.
using AvgKinds = std::array<std::vector<tAverage>, AvgKindCount>;

// One plot file's averages.
struct Intrsx {
    std::string FileName;    // without folder
    std::string Axes = "TT"; // kind of X and of Y axis: "T" plain, "P" bar, "A" log activity
    AvgKinds ByKind;
    bool Empty() const { return ByKind[0].empty() && ByKind[1].empty() && ByKind[2].empty(); }
};

// A simple average; all zero when unknown.
struct tSimpleAverage {
    double Xm = 0, Ym = 0, Scatter = 0;
    int nR = 0;
    bool operator==(const tSimpleAverage&) const = default;
};

// Whether a simple average is known: Xm, Ym and Scatter not all zero (nR may
// be known alone, for a file with too few curves).
inline bool SimpleAverageKnown(const tSimpleAverage& a) {
    return a.Xm != 0 || a.Ym != 0 || a.Scatter != 0;
}

// Parallel to the plot-file list; an empty pointer is a file without averages.
using AvgSlotList = std::vector<std::unique_ptr<Intrsx>>;

} // namespace gbx
