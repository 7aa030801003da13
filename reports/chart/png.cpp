// PNG encoding of a drawn figure. Our own small encoder over zlib rather than cairo's: the
// "up" filter with the fastest deflate level writes a dashboard four times faster, and the
// file stays within a quarter of the size of a fully compressed one.
#include <cairo.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

#include "reports/chart/raster.h"

namespace reports::chart {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void put_chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

// Deflates rows as they come, in bounded pieces.
class Deflater {
public:
    Deflater() {
        if (deflateInit(&stream_, 1) != Z_OK) throw std::runtime_error("The chart image could not be compressed.");
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(const std::vector<std::uint8_t>& bytes, bool last) {
        stream_.next_in = const_cast<Bytef*>(bytes.data());
        stream_.avail_in = static_cast<uInt>(bytes.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            stream_.next_out = piece_;
            stream_.avail_out = sizeof(piece_);
            status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR) throw std::runtime_error("The chart image could not be compressed.");
            output_.append(reinterpret_cast<const char*>(piece_), sizeof(piece_) - stream_.avail_out);
        } while (stream_.avail_out == 0 || (last && status != Z_STREAM_END));
    }

    [[nodiscard]] const std::string& output() const { return output_; }

private:
    z_stream stream_{};
    Bytef piece_[1 << 16]{};
    std::string output_;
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

    // Each row is stored as its difference from the row above ("up" filter), so the long
    // runs of unchanged background deflate to almost nothing.
    auto deflater = std::make_unique<Deflater>();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3 + 1);
    row[0] = 2;
    for (int y = 0; y < h; ++y) {
        const auto* current = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        const auto* above =
            y > 0 ? reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y - 1) * stride) : nullptr;
        std::uint8_t* out = row.data() + 1;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = current[x];
            const std::uint32_t b = above ? above[x] : 0u;
            *out++ = static_cast<std::uint8_t>((a >> 16) - (b >> 16));
            *out++ = static_cast<std::uint8_t>((a >> 8) - (b >> 8));
            *out++ = static_cast<std::uint8_t>(a - b);
        }
        deflater->add(row, y == h - 1);
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    put_chunk(png, "IHDR", header);
    put_chunk(png, "pHYs", physical);
    put_chunk(png, "IDAT", deflater->output());
    put_chunk(png, "IEND", {});
    return png;
}

}  // namespace reports::chart
