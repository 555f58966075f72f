#include "chart/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

namespace gbx {

namespace {

void PutBigEndian(std::string& out, std::uint32_t v) {
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutBigEndian(out, std::uint32_t(crc32(crc32(0, nullptr, 0), bytes, uInt(out.size() - start))));
}

// One band of rows, filtered ("Sub": each byte less the byte of the pixel to
// its left, so a run of one colour becomes zeros) and deflated without a zlib
// header; the band ends on a byte boundary (a sync flush) or, the last one,
// with the final block.
struct Band {
    std::string deflated;
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

Band CompressBand(const QImage& image, int firstRow, int endRow, bool last) {
    Band band;
    const int width = image.width();
    std::vector<unsigned char> raw(std::size_t(1 + 3 * width) * std::size_t(endRow - firstRow));
    unsigned char* p = raw.data();
    for (int y = firstRow; y < endRow; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        *p++ = 1; // Sub
        unsigned char pr = 0, pg = 0, pb = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t px = row[x];
            const auto r = static_cast<unsigned char>(px >> 16);
            const auto g = static_cast<unsigned char>(px >> 8);
            const auto b = static_cast<unsigned char>(px);
            *p++ = static_cast<unsigned char>(r - pr);
            *p++ = static_cast<unsigned char>(g - pg);
            *p++ = static_cast<unsigned char>(b - pb);
            pr = r;
            pg = g;
            pb = b;
        }
    }
    band.length = uLong(raw.size());
    band.adler = adler32(adler32(0, nullptr, 0), raw.data(), uInt(raw.size()));

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return band;
    band.deflated.resize(deflateBound(&z, uLong(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
    z.avail_out = uInt(band.deflated.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    band.deflated.resize(band.deflated.size() - z.avail_out);
    deflateEnd(&z);
    return band;
}

} // namespace

std::string EncodePng(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) return std::string();
    const int height = image.height();
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int bands = std::max(1, std::min(threads, height / 64));
    std::vector<std::future<Band>> work;
    for (int b = 1; b < bands; ++b) {
        const int first = height * b / bands, end = height * (b + 1) / bands;
        work.push_back(std::async(std::launch::async, CompressBand, std::cref(image), first, end,
                                  b + 1 == bands));
    }
    std::vector<Band> parts;
    parts.push_back(CompressBand(image, 0, height / bands, bands == 1));
    for (auto& w : work)
        parts.push_back(w.get());

    std::string idat = "\x78\x01"; // deflate, 32K window, fastest
    uLong adler = parts[0].adler;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].ok) return std::string();
        idat += parts[i].deflated;
        if (i > 0) adler = adler32_combine(adler, parts[i].adler, z_off_t(parts[i].length));
    }
    PutBigEndian(idat, std::uint32_t(adler));

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, std::uint32_t(image.width()));
    PutBigEndian(header, std::uint32_t(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, filters, no interlace
    PutChunk(png, "IHDR", header);
    // Pixels per metre, as the image says (Qt's default: 96 per inch).
    std::string phys;
    PutBigEndian(phys, std::uint32_t(std::max(0, image.dotsPerMeterX())));
    PutBigEndian(phys, std::uint32_t(std::max(0, image.dotsPerMeterY())));
    phys += '\x01';
    PutChunk(png, "pHYs", phys);
    // IDAT chunks of at most 1 MB.
    constexpr std::size_t ChunkSize = 1 << 20;
    for (std::size_t at = 0; at < idat.size(); at += ChunkSize)
        PutChunk(png, "IDAT", idat.substr(at, ChunkSize));
    PutChunk(png, "IEND", std::string());
    return png;
}

} // namespace gbx
