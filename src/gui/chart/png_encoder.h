// PNG encoding of opaque chart pictures, tuned for speed rather than the
// smallest file: charts are wide runs of one colour, which the fastest
// compression level with run-length matching and unfiltered rows pack nearly
// as well as the default settings at a fraction of the time. A large picture
// is compressed in bands of rows on all cores, joined into one stream. The
// result is an ordinary 8-bit RGB PNG.
#pragma once

#include <QImage>

#include <string>

namespace gbx {

// The PNG file of an image without transparency (Format_RGB32); empty for any
// other format or when the encoder fails. parts (0: by size and cores) only
// changes how the work is split, not the picture.
std::string EncodePng(const QImage& image, int parts = 0);

} // namespace gbx
