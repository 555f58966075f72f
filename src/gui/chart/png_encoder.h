// PNG encoding of opaque chart pictures, fast: the rows are filtered and
// compressed by zlib in bands on several threads at once, the bands joined
// into one stream (each band ends on a byte boundary, the checksums are
// combined), with settings chosen for charts (wide runs of one colour) rather
// than for the smallest file. The result is an ordinary 8-bit RGB PNG.
#pragma once

#include <QImage>

#include <string>

namespace gbx {

// The PNG file of an image without transparency (Format_RGB32); empty for any
// other format.
std::string EncodePng(const QImage& image);

} // namespace gbx
