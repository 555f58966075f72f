#include "chart/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace gbx {

namespace {

// Rows converted and handed to deflate at a time: a few hundred kilobytes,
// so that they are still in the cache when deflate reads them.
constexpr int RowsPerStep = 32;

// Below this many pixels a picture is compressed in one piece.
constexpr qsizetype PixelsPerPart = 1 << 18;

void PutBigEndian(std::string& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    out.append(type, 4);
    out.append(data);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // (crc32 of a null pointer would start afresh: an empty chunk adds nothing.)
    if (!data.empty()) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
    PutBigEndian(out, std::uint32_t(crc));
}

// The compressed rows first .. last - 1 as raw deflate data, ending on a byte
// boundary (with an empty stored block) unless it is the last part, which
// ends the deflate stream; adler is the Adler-32 of the rows as filtered
// (a zero filter byte, then red, green and blue of every pixel).
struct Part {
    std::string deflated;
    uLong adler = 1;
    std::size_t filteredBytes = 0;
    bool ok = false;
};

void CompressRows(const QImage& image, int first, int last, bool finish, Part& part) {
    z_stream z{};
    // The fastest level with run-length matching: charts are wide runs of
    // one colour.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    const int width = image.width();
    const std::size_t rowBytes = 1 + 3 * std::size_t(width);
    std::vector<unsigned char> rows(rowBytes * RowsPerStep);
    std::array<unsigned char, 1 << 16> buffer;
    bool ok = true;
    for (int y = first; y < last && ok;) {
        const int count = std::min(RowsPerStep, last - y);
        unsigned char* to = rows.data();
        for (int r = 0; r < count; ++r, ++y) {
            *to++ = 0; // no filter
            const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = from[x];
                *to++ = static_cast<unsigned char>(qRed(p));
                *to++ = static_cast<unsigned char>(qGreen(p));
                *to++ = static_cast<unsigned char>(qBlue(p));
            }
        }
        const std::size_t bytes = std::size_t(to - rows.data());
        part.adler = adler32_z(part.adler, rows.data(), bytes);
        part.filteredBytes += bytes;
        z.next_in = rows.data();
        z.avail_in = uInt(bytes);
        const int flush = y < last ? Z_NO_FLUSH : (finish ? Z_FINISH : Z_SYNC_FLUSH);
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            const int rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            part.deflated.append(reinterpret_cast<const char*>(buffer.data()),
                                 buffer.size() - z.avail_out);
        } while (z.avail_out == 0 || z.avail_in > 0);
    }
    deflateEnd(&z);
    part.ok = ok;
}

} // namespace

std::string EncodePng(const QImage& image, int parts) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) return std::string();
    const int height = image.height();
    if (parts <= 0) {
        const qsizetype pixels = qsizetype(image.width()) * height;
        parts = int(std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()),
                                        pixels / PixelsPerPart + 1));
    }
    parts = std::clamp(parts, 1, height);

    // The rows in parts of equal height, compressed side by side; the deflate
    // data of the parts joined is one deflate stream, as each part but the
    // last ends on a byte boundary without ending the stream.
    std::vector<Part> compressed(static_cast<std::size_t>(parts));
    auto rowOf = [&](int k) { return int(qint64(height) * k / parts); };
    std::vector<std::thread> helpers;
    for (int k = 1; k < parts; ++k)
        helpers.emplace_back([&, k] {
            CompressRows(image, rowOf(k), rowOf(k + 1), k + 1 == parts, compressed[std::size_t(k)]);
        });
    CompressRows(image, rowOf(0), rowOf(1), parts == 1, compressed[0]);
    for (std::thread& t : helpers)
        t.join();

    // The zlib stream: header (deflate, 32 KiB window, fastest level), the
    // data, and the Adler-32 of all the filtered rows.
    std::string stream("\x78\x01", 2);
    uLong adler = 1;
    for (const Part& p : compressed) {
        if (!p.ok) return std::string();
        stream += p.deflated;
        adler = adler32_combine(adler, p.adler, z_off_t(p.filteredBytes));
    }
    PutBigEndian(stream, std::uint32_t(adler));

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, std::uint32_t(image.width()));
    PutBigEndian(header, std::uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    PutChunk(out, "IHDR", header);
    // Pixels per metre, as the image says (Qt's default: 96 per inch).
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::string physical;
        PutBigEndian(physical, std::uint32_t(image.dotsPerMeterX()));
        PutBigEndian(physical, std::uint32_t(image.dotsPerMeterY()));
        physical += '\x01'; // per metre
        PutChunk(out, "pHYs", physical);
    }
    // The stream in chunks of at most 1 MiB, as PNG writers usually split it.
    constexpr std::size_t ChunkBytes = 1 << 20;
    for (std::size_t at = 0; at < stream.size(); at += ChunkBytes)
        PutChunk(out, "IDAT", std::string_view(stream).substr(at, ChunkBytes));
    PutChunk(out, "IEND", std::string_view());
    return out;
}

} // namespace gbx
