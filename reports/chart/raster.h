// Raster images of the chart renderer: the drawn figure, its PNG bytes, a plain RGB copy,
// the Lanczos-3 resize and the uncompressed 24-bit BMP form of the preview.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cairo_surface_t = struct _cairo_surface;

namespace reports::chart {

// 8-bit RGB, rows top to bottom, three bytes per pixel, no padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

// Rows of 8-bit pixels in memory that the resize reads: `bytes_per_pixel` bytes a pixel,
// `stride` bytes a row, the red, green and blue bytes at the given offsets within a pixel.
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    int bytes_per_pixel = 3;
    int red = 0;
    int green = 1;
    int blue = 2;
};

[[nodiscard]] PixelView view_of(const RgbImage& image);

// Owns an opaque cairo image surface and its pixel memory.
class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    [[nodiscard]] cairo_surface_t* get() const { return surface_; }
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    // The PNG file's bytes (8-bit RGB), encoded in memory, with the resolution recorded.
    [[nodiscard]] std::string png(double dpi) const&;
    // The same bytes, made in the pixels' own memory rather than in eleven megabytes more
    // for a dashboard; the surface is left a blank single pixel.
    [[nodiscard]] std::string png(double dpi) &&;
    [[nodiscard]] PixelView pixels() const;

private:
    cairo_surface_t* surface_;
};

// Resamples with the separable Lanczos-3 kernel, widened by the scale factor when shrinking
// so every source pixel contributes; weights are normalised per output pixel.
// Works one output row at a time, so no image-sized intermediate is ever held.
[[nodiscard]] RgbImage resize_lanczos3(const PixelView& source, int width, int height);

// An uncompressed Windows bitmap: 24 bits per pixel, bottom-up rows padded to 4 bytes.
[[nodiscard]] std::string bmp_bytes(const RgbImage& image);

}  // namespace reports::chart
