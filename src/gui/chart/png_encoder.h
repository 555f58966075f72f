// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PNG encoding of opaque chart pictures, set for speed: the rows unfiltered
// (charts are wide runs of one colour, which deflate finds without filtering)
// and packed by libdeflate at level 2: on the benchmark's charts faster than
// zlib's fastest level (libpng), by 1.3 times on a chart of short curves and
// 1.7 times on one of crossing curves, and no larger (bench_render prints
// both); libdeflate's level 1 is faster still but packs the white of a chart
// of short curves a third larger than zlib. The chunks around
// the packed rows are written here. The result is an ordinary 8-bit RGB PNG
// with the image's resolution.
#pragma once

#include <QImage>

#include <string>

namespace gbx {

// The PNG file of an image without transparency (Format_RGB32); empty for any
// other format or when it can not be packed.
std::string EncodePng(const QImage& image);

} // namespace gbx
