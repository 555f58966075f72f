// PNG encoding of opaque chart pictures by libpng, set for speed: the fastest
// compression level with the default strategy and no row filter (charts are
// wide runs of one colour, which deflate finds without filtering; measured in
// bench_render against the other filters and a run-length strategy, which give
// larger files for the same or more time). The 32-bit pixels are handed over
// as they are, libpng leaving out the unused byte. The result is an ordinary
// 8-bit RGB PNG with the image's resolution.
#pragma once

#include <QImage>

#include <string>

namespace gbx {

// The PNG file of an image without transparency (Format_RGB32); empty for any
// other format or when libpng fails.
std::string EncodePng(const QImage& image);

} // namespace gbx
