// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the chart's own pixel code (curves, ellipses) shares: blending an
// opaque colour into the pixels of a 32-bit image by a coverage, rounding
// coordinates down to pixels, and sharing the work out between the cores.
#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace gbx {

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

// floor() as an int without a call into the maths library (the processors
// the program is built for need not have an instruction for it); far-away
// coordinates are held within the range of int.
inline int Floor(double v) {
    v = v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v);
    const int i = int(v);
    return i - (v < i);
}

// How many threads draw: threads, or one per core for 0.
inline int DrawingThreads(int threads) {
    return threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
}

// Runs work on the calling thread and on workers - 1 threads more, and waits
// for them all.
template <class Work> void RunOnThreads(int workers, const Work& work) {
    std::vector<std::thread> helpers;
    for (int t = 1; t < workers; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
}

} // namespace gbx
