// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_file_maker.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <random>

namespace gbx::bench {

namespace {
// The phases of the labels: a sample's reactions share a score of them.
const char* const Phases[] = {"Grt", "Alm", "Py",  "Bt", "Ann", "Phl", "Pl",  "An",
                              "Ky",  "Sil", "And", "Qz", "Ms",  "Kfs", "H2O", "St"};

// Writes v with three decimals, padded on the left to width columns; a longer number gets no
// padding, e.g. 400 becomes "400.000", seven characters after three spaces.
void Right(std::string& out, double v, int width) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    const int n = int(p - buf);
    out.append(std::size_t(std::max(0, width - n)), ' ');
    out.append(buf, std::size_t(n));
}
// Right-aligns v in five columns; a longer value such as 10526880 is written whole with no space
// before it.
void Field(std::string& out, long v) {
    const std::string t = std::to_string(v);
    out.append(t.size() < 5 ? 5 - t.size() : 0, ' ');
    out += t;
}
} // namespace

// Each curve is a header of eight fields, its nodes three to a line, then two label lines; x spans
// 400 to 900, but y = 1000 + slope·(x − 400) with slope up to 41 reaches about 21,500 at x = 900,
// above the heading's 12000.
std::string MakePlotFile(int curves, int nodes) {
    std::string s = "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n";
    s += "    1\r\n   410.0  11500.0   0.0   0  Benchmark sample  C:\\GBX\\DATA\\BENCH.CMP\r\n";
    for (int c = 0; c < curves; ++c) {
        for (long v : {2L, long(nodes), 0L, long(c % 9), long(c % 4), 0L, 0L, 10526880L})
            Field(s, v);
        s += "\r\n";
        const double slope = 5 + (c % 37);
        for (int n = 0; n < nodes; ++n) {
            // The max keeps a one-node curve from dividing by zero: its single node sits at x =
            // 400.
            const double x = 400 + 500.0 * n / std::max(1, nodes - 1);
            Right(s, x, 10);
            Right(s, 1000 + slope * (x - 400) + 50 * std::sin(c + n * 0.1), 10);
            s += " 1";
            // A line ends after every third node and after the last, so 100 nodes give 33 full
            // lines and one of a single node.
            if (n % 3 == 2 || n + 1 == nodes) s += "\r\n";
        }
        s += "   600.0   6000.0   35.0   1  ";
        // The two indexes give 256 different first labels before they repeat.
        s += std::string("2") + Phases[c % 16] + "+" + Phases[(c / 16) % 16] + "\r\n";
        s += "   620.0   5900.0   35.0   1  ";
        s += std::string(Phases[(c + 5) % 16]) + "+3" + Phases[(c / 7 + 3) % 16] + "\r\n";
    }
    return s;
}

std::string MakeSamplePlotFile(unsigned seed, int curves, int nodes) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::string s = "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n";
    // The sample's conditions, in degrees and in kbar / 50 units as the
    // simple averages measure them.
    const double t0 = 500 + 300 * u(rng), p0 = 4000 + 5000 * u(rng);
    for (int c = 0; c < curves; ++c) {
        for (long v : {2L, long(nodes), 0L, long(c % 9), 1L, 0L, 0L, 10526880L})
            Field(s, v);
        s += "\r\n";
        // An angle in [0, π) covers every direction of a line; the y step is scaled by 20.
        const double angle = std::numbers::pi * u(rng);
        const double dx = std::cos(angle), dy = std::sin(angle) * 1000 / 50;
        // With t running from −200 to 200, the bow bend·t² reaches at most 0.002 · 40000 = 80 at
        // the ends.
        const double bend = (u(rng) - 0.5) * 0.004;
        const double cx = t0 + 40 * (u(rng) - 0.5), cy = p0 + 2000 * (u(rng) - 0.5);
        for (int n = 0; n < nodes; ++n) {
            const double t = 400 * (double(n) / std::max(1, nodes - 1) - 0.5);
            const double off = bend * t * t;
            Right(s, cx + t * dx - off * std::sin(angle), 10);
            Right(s, cy + t * dy + off * std::cos(angle) * 1000 / 50, 10);
            s += " 1";
            if (n % 3 == 2 || n + 1 == nodes) s += "\r\n";
        }
        const std::string k = std::to_string(c);
        // The curve index makes each curve's labels unique.
        s += "   600.0   6000.0   35.0   1  A" + k + "+B" + k + "\r\n";
        s += "   620.0   5900.0   35.0   1  C" + k + "\r\n";
    }
    return s;
}

std::string MakeCrossingPlotFile(unsigned seed, int curves, int nodes) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::string s = "T(C)\r\nP(bar)\r\n   400.000   900.000  1000.000 12000.000\r\n";
    // Width codes of 1, 1, 2 and 3 pixels.
    static constexpr long WidthCodes[] = {1, 2, 3, 6};
    for (int c = 0; c < curves; ++c) {
        for (long v : {2L, long(nodes), 0L, 0L, WidthCodes[c % 4], 0L, 0L, long(u(rng) * 0xFFFFFF)})
            Field(s, v);
        s += "\r\n";
        // From one side to the opposite one, between two random points of
        // them, bowed by up to a tenth of the plot.
        const bool across = c % 2 == 0;
        // from and to are fractions of the two opposite sides; bow lies within ±0.1.
        const double from = u(rng), to = u(rng), bow = (u(rng) - 0.5) * 0.2;
        for (int n = 0; n < nodes; ++n) {
            const double t = double(n) / std::max(1, nodes - 1);
            // The term 4t(1 − t) is 0 at both ends and 1 at t = 0.5, so the ends stay on the sides
            // and the middle moves by bow.
            const double side = from + (to - from) * t + bow * 4 * t * (1 - t);
            // Even curves run from left to right, odd ones from bottom to top.
            const double fx = across ? t : side, fy = across ? side : t;
            // Fractions map onto 400–900 and 1000–12000, the ranges of the heading line.
            Right(s, 400 + 500 * fx, 10);
            Right(s, 1000 + 11000 * fy, 10);
            s += " 1";
            if (n % 3 == 2 || n + 1 == nodes) s += "\r\n";
        }
        s += "   600.0   6000.0   35.0   1  ";
        s += std::string(Phases[c % 16]) + "+" + Phases[(c / 16 + 1) % 16] + "\r\n";
        s += "   620.0   5900.0   35.0   1  ";
        s += std::string(Phases[(c + 7) % 16]) + "+2" + Phases[(c / 5 + 3) % 16] + "\r\n";
    }
    return s;
}

} // namespace gbx::bench
