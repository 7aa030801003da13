// PNG encoding of a drawn figure. Our own small encoder over libdeflate rather than cairo's
// over zlib: a chart is large flat areas and thin lines, so every row is stored as its
// difference from the row above ("up" filter), which turns the background into long runs of
// zeros. On the dashboard, libdeflate's level 2 writes a file a sixth smaller than zlib's
// level 1 did, in a little less time; higher levels gain a few percent for more time.
#include <cairo.h>
#include <libdeflate.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "reports/chart/raster.h"

namespace reports::chart {

namespace {

constexpr int DEFLATE_LEVEL = 2;

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A chunk of the given data size; the caller appends the data and then close_chunk.
std::size_t open_chunk(std::string& out, const char* type, std::size_t size) {
    put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.append(type, 4);
    return start;
}

void close_chunk(std::string& out, std::size_t start) {
    put32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

void put_chunk(std::string& out, const char* type, const std::string& data) {
    const std::size_t start = open_chunk(out, type, data.size());
    out += data;
    close_chunk(out, start);
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}  // namespace

std::string Surface::png(double dpi) const {
    cairo_surface_flush(surface_);
    const int w = width();
    const int h = height();
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);

    std::string header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, standard filters, no interlace

    std::string physical;
    const auto per_metre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    put32(physical, per_metre);
    put32(physical, per_metre);
    physical.push_back('\x01');  // the unit is the metre

    // The filtered rows of a dashboard fill eleven megabytes. They live only while the PNG is
    // made, and are never cleared first: every byte is written before it is read.
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 3 + 1;
    const std::size_t filtered_size = row_bytes * static_cast<std::size_t>(h);
    const std::unique_ptr<std::uint8_t[]> filtered(new std::uint8_t[filtered_size]);
    for (int y = 0; y < h; ++y) {
        const auto* current = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        const auto* above =
            y > 0 ? reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y - 1) * stride) : nullptr;
        std::uint8_t* out = filtered.get() + static_cast<std::size_t>(y) * row_bytes;
        *out++ = 2;  // "up"
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = current[x];
            const std::uint32_t b = above ? above[x] : 0u;
            *out++ = static_cast<std::uint8_t>((a >> 16) - (b >> 16));
            *out++ = static_cast<std::uint8_t>((a >> 8) - (b >> 8));
            *out++ = static_cast<std::uint8_t>(a - b);
        }
    }
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(DEFLATE_LEVEL));
    if (!compressor) throw std::runtime_error("The chart image could not be compressed.");
    // Room for the worst case; only the pages the output reaches are ever touched.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filtered_size);
    const std::unique_ptr<std::uint8_t[]> compressed(new std::uint8_t[bound]);
    const std::size_t packed =
        libdeflate_zlib_compress(compressor.get(), filtered.get(), filtered_size, compressed.get(), bound);
    if (packed == 0) throw std::runtime_error("The chart image could not be compressed.");

    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(8 + 25 + 21 + 12 + packed + 12);
    put_chunk(png, "IHDR", header);
    put_chunk(png, "pHYs", physical);
    const std::size_t idat = open_chunk(png, "IDAT", packed);
    png.append(reinterpret_cast<const char*>(compressed.get()), packed);
    close_chunk(png, idat);
    put_chunk(png, "IEND", {});
    return png;
}

}  // namespace reports::chart
