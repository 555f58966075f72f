// SPDX-FileCopyrightText: 2026 The GBX_View developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/png_encoder.h"

#include <libdeflate.h>

#include <cstdint>
#include <memory>

namespace gbx {

namespace {

void PutWord(std::string& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// One chunk: its length, type and data, and the CRC-32 of type and data.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
    PutWord(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    PutWord(out, std::uint32_t(libdeflate_crc32(0, out.data() + typeAt, 4 + data.size())));
}

std::string Words(std::initializer_list<std::uint32_t> words) {
    std::string s;
    for (std::uint32_t w : words)
        PutWord(s, w);
    return s;
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace

std::string EncodePng(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) return std::string();
    const std::size_t width = std::size_t(image.width()), height = std::size_t(image.height());
    const std::size_t rowBytes = 1 + 3 * width; // the filter byte (none), then R, G, B

    // The rows as the format wants them. A pixel of Format_RGB32 is the word
    // 0xffRRGGBB, read as a word whatever the byte order.
    const std::size_t rawSize = rowBytes * height;
    const std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawSize]);
    for (std::size_t y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        std::uint8_t* out = raw.get() + y * rowBytes;
        *out++ = 0;
        for (std::size_t x = 0; x < width; ++x) {
            const QRgb p = in[x];
            out[0] = std::uint8_t(qRed(p));
            out[1] = std::uint8_t(qGreen(p));
            out[2] = std::uint8_t(qBlue(p));
            out += 3;
        }
    }

    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(2));
    if (!compressor) return std::string();
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
    const std::unique_ptr<char[]> packed(new char[bound]);
    const std::size_t packedSize =
        libdeflate_zlib_compress(compressor.get(), raw.get(), rawSize, packed.get(), bound);
    // A chunk holds at most 2^31 - 1 bytes.
    if (packedSize == 0 || packedSize > 0x7fffffffu) return std::string();

    std::string png;
    png.reserve(8 + 25 + 21 + 12 + packedSize + 12);
    png.append("\x89PNG\r\n\x1a\n", 8);
    // Width, height, 8 bits a sample, colour type 2 (RGB), deflate, adaptive
    // filtering (each row says its filter), no interlace.
    std::string header = Words({std::uint32_t(width), std::uint32_t(height)});
    header.append("\x08\x02\x00\x00\x00", 5);
    PutChunk(png, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::string resolution =
            Words({std::uint32_t(image.dotsPerMeterX()), std::uint32_t(image.dotsPerMeterY())});
        resolution.push_back('\x01'); // the unit is the metre
        PutChunk(png, "pHYs", resolution);
    }
    PutChunk(png, "IDAT", std::string_view(packed.get(), packedSize));
    PutChunk(png, "IEND", std::string_view());
    return png;
}

} // namespace gbx
