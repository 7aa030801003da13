// PNG encoding of a drawn figure. Our own small encoder over libdeflate rather than cairo's
// over zlib: a chart is large flat areas and thin lines, so every row is stored as its
// difference from the row above ("up" filter), which turns the background into long runs of
// zeros. On the dashboard, libdeflate's level 2 writes a file a sixth smaller than zlib's
// level 1 did, in a little less time; higher levels gain a few percent for more time.
#include <cairo.h>
#include <libdeflate.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/errors.h"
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

// Each row of cairo's 32-bit pixels as a filter byte and its RGB differences from the row
// above, packed one after another from `out`. `out` may be the pixels' own memory: a
// packed row is shorter than a pixel row, so it never reaches a row not yet read, and each
// pixel is read before its bytes are written. Only the row above would be overwritten
// before it is read, so that row is kept aside.
void filter_rows(const unsigned char* data, std::size_t stride, int w, int h, std::uint8_t* out) {
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 3 + 1;
    const std::size_t pixel_row_bytes = static_cast<std::size_t>(w) * 4;
    const bool in_place = out == data;
    const std::unique_ptr<std::uint32_t[]> kept(in_place ? new std::uint32_t[2 * static_cast<std::size_t>(w)]
                                                         : nullptr);
    const std::uint32_t* above = nullptr;
    for (int y = 0; y < h; ++y) {
        const unsigned char* pixels = data + static_cast<std::size_t>(y) * stride;
        const std::uint32_t* current = reinterpret_cast<const std::uint32_t*>(pixels);
        if (in_place) {
            std::uint32_t* copy = kept.get() + (y % 2) * static_cast<std::size_t>(w);
            std::memcpy(copy, pixels, pixel_row_bytes);
            current = copy;
        }
        std::uint8_t* row = out + static_cast<std::size_t>(y) * row_bytes;
        *row++ = 2;  // "up"
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = current[x];
            const std::uint32_t b = above ? above[x] : 0u;
            *row++ = static_cast<std::uint8_t>((a >> 16) - (b >> 16));
            *row++ = static_cast<std::uint8_t>((a >> 8) - (b >> 8));
            *row++ = static_cast<std::uint8_t>(a - b);
        }
        above = current;
    }
}

// The PNG file of filtered rows (as filter_rows makes them) of a w x h picture.
std::string encode(const std::uint8_t* filtered, int w, int h, double dpi) {
    std::string header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, standard filters, no interlace

    std::string physical;
    const auto per_metre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
    put32(physical, per_metre);
    put32(physical, per_metre);
    physical.push_back('\x01');  // the unit is the metre

    const std::size_t filtered_size = (static_cast<std::size_t>(w) * 3 + 1) * static_cast<std::size_t>(h);
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(DEFLATE_LEVEL));
    if (!compressor) throw core::ValidationError("The chart image could not be compressed.");
    // Room for the worst case; only the pages the output reaches are ever touched.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filtered_size);
    const std::unique_ptr<std::uint8_t[]> compressed(new std::uint8_t[bound]);
    const std::size_t packed =
        libdeflate_zlib_compress(compressor.get(), filtered, filtered_size, compressed.get(), bound);
    if (packed == 0) throw core::ValidationError("The chart image could not be compressed.");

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

}  // namespace

std::string Surface::png(double dpi) const& {
    cairo_surface_flush(surface_);
    const int w = width();
    const int h = height();
    // The filtered rows of a dashboard fill eleven megabytes. They live only while the PNG is
    // made, and are never cleared first: every byte is written before it is read.
    const std::unique_ptr<std::uint8_t[]> filtered(
        new std::uint8_t[(static_cast<std::size_t>(w) * 3 + 1) * static_cast<std::size_t>(h)]);
    filter_rows(cairo_image_surface_get_data(surface_),
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)), w, h, filtered.get());
    return encode(filtered.get(), w, h, dpi);
}

std::string Surface::png(double dpi) && {
    cairo_surface_flush(surface_);
    const int w = width();
    const int h = height();
    unsigned char* data = cairo_image_surface_get_data(surface_);
    filter_rows(data, static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)), w, h, data);
    std::string png = encode(data, w, h, dpi);
    *this = Surface(1, 1);
    return png;
}

}  // namespace reports::chart
