// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory allocator set up for a process that reads, computes, writes and
// ends (a command-line mode), on Linux with the GNU C library.
#pragma once

namespace gbx {

// Memory that is freed is kept for the next request instead of being handed
// back to the system and asked for again, and the heap is grown at once with
// room for a large chart, in huge pages where the system gives them on
// request: each page the system hands out costs a fault, and a chart of
// thousands of curves touches tens of megabytes (bench_vs_gnuplot runs
// --render with and without this, by turns). Call it once, first thing; not
// for the windows, which keep running and should give memory back.
void PrepareMemoryForOneRun();

} // namespace gbx
