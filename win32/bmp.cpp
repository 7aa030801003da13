// Reading BMP files and stretching bitmaps. Every size and offset in a file is checked
// against the data actually present before it is used, so a cut-short or malformed file is
// refused and never read past its end.
#include <algorithm>
#include <cmath>

#include "win32/internal.h"

namespace win32::detail {
namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::int64_t MAX_SIDE = 32767;
// Decoded pixels a file may ask for (64 MB of memory), checked before anything is allocated:
// a small 1-bit file can otherwise demand gigabytes. The program's own bitmaps are far smaller.
constexpr std::int64_t MAX_PIXELS = std::int64_t{1} << 24;

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t u16(std::size_t at) const { return bytes_[at] | (bytes_[at + 1] << 8); }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::uint8_t byte(std::size_t at) const { return bytes_[at]; }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        maximum = mask >> shift;
    }
    std::uint32_t value(std::uint32_t pixel) const {
        if (maximum == 0) return 0;
        return (((pixel & mask) >> shift) * 255u + maximum / 2) / maximum;
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows in the file
    bool top_down = false;
    std::uint32_t bits = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t colours_used = 0;
    std::uint32_t header_size = 0;
    std::uint32_t data_offset = 0;
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

bool read_header(const Reader& in, Header& h) {
    if (!in.has(0, FILE_HEADER_SIZE + 4) || in.byte(0) != 'B' || in.byte(1) != 'M') return false;
    h.data_offset = in.u32(10);
    h.header_size = in.u32(14);
    if (h.header_size == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
        if (!in.has(14, 12) || in.u16(22) != 1) return false;
        h.width = in.u16(18);
        h.height = in.u16(20);
        h.bits = in.u16(24);
    } else {
        if (h.header_size < 40 || !in.has(14, h.header_size) || in.u16(26) != 1) return false;
        h.width = in.i32(18);
        const std::int64_t rows = in.i32(22);
        h.top_down = rows < 0;
        h.height = rows < 0 ? -rows : rows;
        h.bits = in.u16(28);
        h.compression = in.u32(30);
        h.colours_used = in.u32(46);
        if (h.compression == BI_BITFIELDS) {
            // The masks follow a 40-byte header, or lie inside a longer one.
            if (!in.has(54, 12)) return false;
            for (int c = 0; c < 3; ++c) h.masks[c] = in.u32(54 + 4 * static_cast<std::size_t>(c));
        }
    }
    if (h.width <= 0 || h.height <= 0 || h.width > MAX_SIDE || h.height > MAX_SIDE) return false;
    if (h.width * h.height > MAX_PIXELS) return false;
    const bool palette = h.bits == 1 || h.bits == 4 || h.bits == 8;
    if (h.compression == BI_RGB) return palette || h.bits == 24 || h.bits == 32;
    return h.compression == BI_BITFIELDS && h.bits == 32;
}

bool read_palette(const Reader& in, const Header& h, std::vector<std::uint32_t>& palette) {
    const std::uint32_t limit = 1u << h.bits;
    const std::uint32_t count = h.colours_used == 0 || h.colours_used > limit ? limit : h.colours_used;
    const std::size_t entry = h.header_size == 12 ? 3 : 4;
    const std::size_t start = FILE_HEADER_SIZE + h.header_size;
    if (!in.has(start, count * entry)) return false;
    palette.resize(limit, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = start + i * entry;
        palette[i] = (static_cast<std::uint32_t>(in.byte(at + 2)) << 16) |
                     (static_cast<std::uint32_t>(in.byte(at + 1)) << 8) | in.byte(at);
    }
    return true;
}

std::uint32_t pixel_at(const Reader& in, const Header& h, std::size_t row_start, std::int64_t x,
                       const std::vector<std::uint32_t>& palette, const Channel* channels) {
    switch (h.bits) {
        case 32: {
            const std::uint32_t raw = in.u32(row_start + static_cast<std::size_t>(x) * 4);
            return (channels[0].value(raw) << 16) | (channels[1].value(raw) << 8) | channels[2].value(raw);
        }
        case 24: {
            const std::size_t at = row_start + static_cast<std::size_t>(x) * 3;
            return (static_cast<std::uint32_t>(in.byte(at + 2)) << 16) |
                   (static_cast<std::uint32_t>(in.byte(at + 1)) << 8) | in.byte(at);
        }
        default: {
            const auto bit = static_cast<std::size_t>(x) * h.bits;
            const std::uint8_t packed = in.byte(row_start + bit / 8);
            const int shift = 8 - static_cast<int>(h.bits) - static_cast<int>(bit % 8);
            return palette[(packed >> shift) & ((1u << h.bits) - 1)];
        }
    }
}

// Where one output column (or row) samples the source: the two neighbours, clamped to the
// edge, and the weight of the second.
struct Tap {
    std::size_t low = 0;
    std::size_t high = 0;
    double fraction = 0.0;
};

std::vector<Tap> taps(int out, int in) {
    std::vector<Tap> result(static_cast<std::size_t>(out));
    const double scale = static_cast<double>(in) / out;
    for (int i = 0; i < out; ++i) {
        const double s = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::floor(s));
        result[static_cast<std::size_t>(i)] = {static_cast<std::size_t>(std::clamp(first, 0, in - 1)),
                                               static_cast<std::size_t>(std::clamp(first + 1, 0, in - 1)), s - first};
    }
    return result;
}

// std::lround for a value from 0 up, without its library call: halves round up, and a sum
// that rounds up to the next whole number only by the addition is taken back down.
std::uint32_t round_half_away(double value) {
    auto rounded = static_cast<std::uint32_t>(value + 0.5);
    if (static_cast<double>(rounded) - 0.5 > value) --rounded;
    return rounded;
}

}  // namespace

bool decode_bmp(const std::vector<std::uint8_t>& bytes, Pixels& out) {
    const Reader in(bytes);
    Header h;
    if (!read_header(in, h)) return false;
    std::vector<std::uint32_t> palette;
    if (h.bits <= 8 && !read_palette(in, h, palette)) return false;
    const std::uint64_t stride = ((static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32) * 4;
    if (!in.has(h.data_offset, stride * static_cast<std::uint64_t>(h.height))) return false;

    const Channel channels[3] = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    out.data.assign(static_cast<std::size_t>(h.width * h.height), 0);
    for (std::int64_t y = 0; y < h.height; ++y) {
        const std::int64_t file_row = h.top_down ? y : h.height - 1 - y;
        const auto row_start = static_cast<std::size_t>(h.data_offset + stride * static_cast<std::uint64_t>(file_row));
        std::uint32_t* target = out.data.data() + y * h.width;
        if (h.bits == 24) {  // the program's own previews: read straight from the row
            const std::uint8_t* pixel = bytes.data() + row_start;
            for (std::int64_t x = 0; x < h.width; ++x, pixel += 3) {
                target[x] = (static_cast<std::uint32_t>(pixel[2]) << 16) | (static_cast<std::uint32_t>(pixel[1]) << 8) |
                            pixel[0];
            }
            continue;
        }
        for (std::int64_t x = 0; x < h.width; ++x) target[x] = pixel_at(in, h, row_start, x, palette, channels);
    }
    return true;
}

Pixels stretch(const Pixels& source, int width, int height) {
    if (width == source.width && height == source.height) return source;
    Pixels out;
    out.width = width;
    out.height = height;
    out.data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (source.width == 0 || source.height == 0) return out;
    const std::vector<Tap> columns = taps(width, source.width);
    const std::vector<Tap> rows = taps(height, source.height);
    std::uint32_t* target = out.data.data();
    for (const Tap& row : rows) {
        const std::uint32_t* upper = source.data.data() + row.low * static_cast<std::size_t>(source.width);
        const std::uint32_t* lower = source.data.data() + row.high * static_cast<std::size_t>(source.width);
        const double fy = row.fraction;
        for (const Tap& column : columns) {
            const double fx = column.fraction;
            const std::uint32_t corners[4] = {upper[column.low], upper[column.high], lower[column.low],
                                              lower[column.high]};
            std::uint32_t pixel = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const auto channel = [&](int i) { return static_cast<double>((corners[i] >> shift) & 0xFF); };
                const double top = channel(0) * (1 - fx) + channel(1) * fx;
                const double bottom = channel(2) * (1 - fx) + channel(3) * fx;
                pixel |= std::min<std::uint32_t>(round_half_away(top * (1 - fy) + bottom * fy), 255) << shift;
            }
            *target++ = pixel;
        }
    }
    return out;
}

}  // namespace win32::detail
