#include "reports/chart/raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace reports::chart {

Surface::Surface(int width, int height) : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface_));
        cairo_surface_destroy(surface_);
        throw std::runtime_error("The chart image could not be created: " + reason + ".");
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

std::string Surface::png() const {
    std::string bytes;
    auto append = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, append, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("The chart image could not be encoded: ") +
                                 cairo_status_to_string(status) + ".");
    }
    return bytes;
}

RgbImage Surface::rgb() const {
    cairo_surface_flush(surface_);
    RgbImage image{width(), height(), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = row[x];  // x8r8g8b8 in native byte order
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
        }
    }
    return image;
}

namespace {

double lanczos3(double t) {
    t = std::abs(t);
    if (t < 1e-12) return 1.0;
    if (t >= 3.0) return 0.0;
    const double a = std::numbers::pi * t;
    return 3.0 * std::sin(a) * std::sin(a / 3.0) / (a * a);
}

// The source span and normalised weights of every output position along one axis.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    int stride = 0;  // weights per output position
    std::vector<float> weights;
};

Taps taps_for(int source_size, int target_size) {
    const double scale = static_cast<double>(source_size) / target_size;
    const double filter_scale = std::max(scale, 1.0);
    const double support = 3.0 * filter_scale;
    Taps taps;
    taps.stride = static_cast<int>(std::ceil(support)) * 2 + 1;
    taps.first.resize(target_size);
    taps.count.resize(target_size);
    taps.weights.assign(static_cast<std::size_t>(target_size) * taps.stride, 0.0f);
    std::vector<double> w(taps.stride);
    for (int out = 0; out < target_size; ++out) {
        const double centre = (out + 0.5) * scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(source_size, static_cast<int>(std::ceil(centre + support)));
        double sum = 0.0;
        int n = 0;
        for (int i = lo; i < hi && n < taps.stride; ++i, ++n) {
            w[n] = lanczos3((i + 0.5 - centre) / filter_scale);
            sum += w[n];
        }
        taps.first[out] = lo;
        taps.count[out] = n;
        for (int k = 0; k < n; ++k) {
            taps.weights[static_cast<std::size_t>(out) * taps.stride + k] = static_cast<float>(w[k] / sum);
        }
    }
    return taps;
}

std::uint8_t to_byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

RgbImage resize_lanczos3(const RgbImage& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) {
        throw std::invalid_argument("An image can only be resized between non-empty sizes.");
    }
    const Taps vertical = taps_for(source.height, height);
    const Taps horizontal = taps_for(source.width, width);
    const std::size_t source_row = static_cast<std::size_t>(source.width) * 3;

    // Vertical pass first: its inner loop runs along whole rows, which the compiler vectorises.
    std::vector<float> columns(static_cast<std::size_t>(height) * source_row);
    for (int y = 0; y < height; ++y) {
        float* accumulator = columns.data() + static_cast<std::size_t>(y) * source_row;
        const float* w = vertical.weights.data() + static_cast<std::size_t>(y) * vertical.stride;
        for (int k = 0; k < vertical.count[y]; ++k) {
            const std::uint8_t* row = source.pixels.data() + static_cast<std::size_t>(vertical.first[y] + k) * source_row;
            const float weight = w[k];
            for (std::size_t i = 0; i < source_row; ++i) accumulator[i] += weight * static_cast<float>(row[i]);
        }
    }

    RgbImage target{width, height, {}};
    target.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const float* row = columns.data() + static_cast<std::size_t>(y) * source_row;
        std::uint8_t* out = target.pixels.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const float* w = horizontal.weights.data() + static_cast<std::size_t>(x) * horizontal.stride;
            const float* pixel = row + static_cast<std::size_t>(horizontal.first[x]) * 3;
            float r = 0.0f, g = 0.0f, b = 0.0f;
            for (int k = 0; k < horizontal.count[x]; ++k, pixel += 3) {
                r += w[k] * pixel[0];
                g += w[k] * pixel[1];
                b += w[k] * pixel[2];
            }
            *out++ = to_byte(r);
            *out++ = to_byte(g);
            *out++ = to_byte(b);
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
