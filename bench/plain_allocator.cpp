// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into GBX_View by bench_vs_gnuplot: the allocator settings that a
// command-line run makes at its start (mallopt, and the huge pages asked for
// by madvise) do nothing, so the run takes memory as any process does. The
// same binary is then timed with and without its memory set-up.
#include <cstddef>

extern "C" {
int mallopt(int, int) {
    return 1;
}
int madvise(void*, std::size_t, int) {
    return 0;
}
}
