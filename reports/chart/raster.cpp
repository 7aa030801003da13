#include "reports/chart/raster.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "core/errors.h"

namespace reports::chart {

PixelView view_of(const RgbImage& image) {
    return {image.pixels.data(), image.width, image.height, static_cast<std::size_t>(image.width) * 3, 3, 0, 1, 2};
}

Surface::Surface(int width, int height) : surface_(nullptr) {
    if (width < 1 || height < 1 || cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width) < 0) {
        throw std::invalid_argument("A chart image needs a positive size.");
    }
    // cairo allocates the pixels; memory of this size comes as fresh zero pages, so nothing
    // clears them before the figure paints every one.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface_));
        cairo_surface_destroy(surface_);
        throw core::ValidationError("The chart image could not be created: " + reason + ".");
    }
}

Surface::~Surface() {
    if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

int Surface::width() const { return cairo_image_surface_get_width(surface_); }
int Surface::height() const { return cairo_image_surface_get_height(surface_); }

PixelView Surface::pixels() const {
    cairo_surface_flush(surface_);
    // Each pixel is a native-endian 32-bit x8r8g8b8 word.
    constexpr bool little = std::endian::native == std::endian::little;
    return {cairo_image_surface_get_data(surface_),
            width(),
            height(),
            static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)),
            4,
            little ? 2 : 1,
            little ? 1 : 2,
            little ? 0 : 3};
}

namespace {

double lanczos3(double t) {
    t = std::abs(t);
    if (t < 1e-12) return 1.0;
    if (t >= 3.0) return 0.0;
    const double a = std::numbers::pi * t;
    return 3.0 * std::sin(a) * std::sin(a / 3.0) / (a * a);
}

// Weights are fixed-point numbers that sum to exactly 1 << WEIGHT_BITS per output position.
// The vertical pass keeps COLUMN_FRACTION_BITS below the byte in 16 bits: the kernel's
// overshoot stays within -64..320, so every sum fits, and the two roundings together stay
// well inside one level of an exact computation.
constexpr int WEIGHT_BITS = 14;
constexpr int COLUMN_FRACTION_BITS = 6;
constexpr int COLUMN_SHIFT = WEIGHT_BITS - COLUMN_FRACTION_BITS;
constexpr int OUTPUT_SHIFT = WEIGHT_BITS + COLUMN_FRACTION_BITS;

// The same number of taps for every output position along one axis: a window of `count`
// source positions starting at first[out], with zero weights where the kernel has none.
// Equal windows keep the inner loops free of per-position bounds.
struct Taps {
    std::vector<int> first;
    int count = 0;
    std::vector<std::int16_t> weights;  // count per output position
};

Taps taps_for(int source_size, int target_size) {
    const double scale = static_cast<double>(source_size) / target_size;
    const double filter_scale = std::max(scale, 1.0);
    const double support = 3.0 * filter_scale;
    Taps taps;
    taps.count = std::min(static_cast<int>(std::ceil(support)) * 2 + 1, source_size);
    taps.first.resize(target_size);
    taps.weights.assign(static_cast<std::size_t>(target_size) * taps.count, 0);
    std::vector<double> w(taps.count);
    for (int out = 0; out < target_size; ++out) {
        const double centre = (out + 0.5) * scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(source_size, static_cast<int>(std::ceil(centre + support)));
        const int window = std::min(lo, source_size - taps.count);
        double sum = 0.0;
        int n = 0;
        for (int i = lo; i < hi && n < taps.count; ++i, ++n) {
            w[n] = lanczos3((i + 0.5 - centre) / filter_scale);
            sum += w[n];
        }
        taps.first[out] = window;
        std::int16_t* fixed = taps.weights.data() + static_cast<std::size_t>(out) * taps.count + (lo - window);
        int total = 0;
        int largest = 0;
        for (int k = 0; k < n; ++k) {
            fixed[k] = static_cast<std::int16_t>(std::lround(w[k] / sum * (1 << WEIGHT_BITS)));
            total += fixed[k];
            if (fixed[k] > fixed[largest]) largest = k;
        }
        // Rounding may leave the sum a little off one; the largest weight takes the rest, so
        // a flat area stays exactly flat.
        fixed[largest] = static_cast<std::int16_t>(fixed[largest] + (1 << WEIGHT_BITS) - total);
    }
    return taps;
}

// Adds one weighted source row. The rows never overlap and the 16-bit products widen to
// 32 bits, a pattern the compiler turns into vector multiplies.
void accumulate_row(std::int32_t* __restrict sums, const std::uint8_t* __restrict row, std::int16_t weight,
                    std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) sums[i] += static_cast<std::int16_t>(row[i]) * weight;
}

// Rounds the vertical sums of one channel into its own plane, so the horizontal pass reads
// each channel as a plain array.
void narrow_channel(std::int16_t* __restrict plane, const std::int32_t* __restrict sums, std::size_t pixel, int width) {
    constexpr std::int32_t half = 1 << (COLUMN_SHIFT - 1);
    for (int x = 0; x < width; ++x) plane[x] = static_cast<std::int16_t>((sums[x * pixel] + half) >> COLUMN_SHIFT);
}

// One horizontal tap window of one plane: a dot product of 16-bit numbers, which the
// compiler turns into multiply-and-add vector instructions.
std::int32_t dot(const std::int16_t* __restrict weights, const std::int16_t* __restrict values, int count) {
    std::int32_t sum = 0;
    for (int k = 0; k < count; ++k) sum += static_cast<std::int32_t>(weights[k]) * values[k];
    return sum;
}

std::uint8_t to_byte(std::int32_t sum) {
    constexpr std::int32_t half = 1 << (OUTPUT_SHIFT - 1);
    return static_cast<std::uint8_t>(std::clamp((sum + half) >> OUTPUT_SHIFT, 0, 255));
}

// The resize is vector multiplies along pixel rows, twice as wide with AVX2. GCC builds it
// once for processors with AVX2 and once for any x86-64, and the loader picks one when the
// program starts; that choice needs the indirect functions of ELF systems. The two give the
// same bytes: the arithmetic is integer throughout.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define RESIZE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define RESIZE_CLONES
#endif

}  // namespace

RESIZE_CLONES RgbImage resize_lanczos3(const PixelView& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) {
        throw std::invalid_argument("An image can only be resized between non-empty sizes.");
    }
    const Taps vertical = taps_for(source.height, height);
    const Taps horizontal = taps_for(source.width, width);
    const std::size_t row_bytes = static_cast<std::size_t>(source.width) * source.bytes_per_pixel;
    const std::size_t pixel = static_cast<std::size_t>(source.bytes_per_pixel);

    RgbImage target{width, height, {}};
    target.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    // One source-wide row of vertical sums, reused for every output row.
    std::vector<std::int32_t> sums(row_bytes);
    std::vector<std::int16_t> planes(static_cast<std::size_t>(source.width) * 3);
    std::int16_t* const channel[3] = {planes.data(), planes.data() + source.width, planes.data() + 2 * source.width};
    const int offset[3] = {source.red, source.green, source.blue};
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        const std::int16_t* vw = vertical.weights.data() + static_cast<std::size_t>(y) * vertical.count;
        for (int k = 0; k < vertical.count; ++k) {
            if (vw[k] == 0) continue;
            const std::uint8_t* row = source.data + static_cast<std::size_t>(vertical.first[y] + k) * source.stride;
            accumulate_row(sums.data(), row, vw[k], row_bytes);
        }
        for (int c = 0; c < 3; ++c) narrow_channel(channel[c], sums.data() + offset[c], pixel, source.width);
        std::uint8_t* out = target.pixels.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const std::int16_t* hw = horizontal.weights.data() + static_cast<std::size_t>(x) * horizontal.count;
            for (int c = 0; c < 3; ++c) *out++ = to_byte(dot(hw, channel[c] + horizontal.first[x], horizontal.count));
        }
    }
    return target;
}

std::string bmp_bytes(const RgbImage& image) {
    const std::uint32_t row_size = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixel_bytes = row_size * static_cast<std::uint32_t>(image.height);
    const std::uint32_t header_bytes = 14 + 40;
    std::string bytes;
    bytes.reserve(header_bytes + pixel_bytes);
    auto put16 = [&bytes](std::uint32_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto put32 = [&put16](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    bytes += "BM";
    put32(header_bytes + pixel_bytes);
    put32(0);
    put32(header_bytes);
    put32(40);
    put32(static_cast<std::uint32_t>(image.width));
    put32(static_cast<std::uint32_t>(image.height));  // positive: rows stored bottom-up
    put16(1);
    put16(24);
    put32(0);  // BI_RGB, uncompressed
    put32(pixel_bytes);
    put32(2835);  // 72 dots per inch, in pixels per metre
    put32(2835);
    put32(0);
    put32(0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            bytes.push_back(static_cast<char>(p[2]));
            bytes.push_back(static_cast<char>(p[1]));
            bytes.push_back(static_cast<char>(p[0]));
        }
        bytes.append(row_size - static_cast<std::uint32_t>(image.width) * 3, '\0');
    }
    return bytes;
}

}  // namespace reports::chart
