// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "one_run_memory.h"

#include <cstdint>
#include <cstdlib> // (which says whether this is the GNU C library)
#include <limits>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace gbx {

void PrepareMemoryForOneRun() {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr int MostFromHeap = 32 << 20; // the largest the library allows
    constexpr int HeapSteps = 64 << 20;
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    // Blocks up to 32 MB from the heap, which grows in steps of 64 MB and is
    // never trimmed: a large block freed (a file's bytes, a picture) is reused
    // for the next instead of being unmapped and mapped afresh.
    mallopt(M_MMAP_THRESHOLD, MostFromHeap);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_TOP_PAD, HeapSteps);
    // One heap for every thread (a picture is made on another thread while
    // the files are read), so that all of them take from the room below.
    mallopt(M_ARENA_MAX, 1);
    // The heap grown by some 80 MB now, and that room marked for huge pages:
    // what is taken from it comes in 2 MB pages, each one fault. (Without huge
    // pages on request, or beyond the room, pages come as before.)
    void* block = std::malloc(MostFromHeap / 2);
    if (!block) return;
    const std::uintptr_t first = (std::uintptr_t(block) + HugePage - 1) & ~(HugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
#ifdef MADV_HUGEPAGE
    if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
    std::free(block);
#endif
}

} // namespace gbx
