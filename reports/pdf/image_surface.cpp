#include "reports/pdf/image_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "core/paths.h"
#include "reports/image_file.h"

namespace reports::pdf::detail {
namespace {

struct ByteReader {
    std::string_view bytes;
    std::size_t at = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

SurfacePtr png_surface(const ImageFile& image) {
    ByteReader reader{image.bytes};
    return SurfacePtr(cairo_image_surface_create_from_png_stream(read_bytes, &reader));
}

SurfacePtr jpeg_surface(const ImageFile& image) {
    const std::vector<std::uint8_t> rgb = decode_jpeg_rgb(image);
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface.get());
    unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* source =
            rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3;
        for (int x = 0; x < image.width; ++x, source += 3) {
            row[x] = (std::uint32_t{source[0]} << 16) | (std::uint32_t{source[1]} << 8) | source[2];
        }
    }
    cairo_surface_mark_dirty(surface.get());
    auto* copy = static_cast<unsigned char*>(std::malloc(image.bytes.size()));
    if (copy != nullptr) {
        std::memcpy(copy, image.bytes.data(), image.bytes.size());
        cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG, copy, image.bytes.size(), std::free, copy);
    }
    return surface;
}

}  // namespace

SurfacePtr load_image_surface(const std::filesystem::path& path, const std::optional<KnownImage>& known) {
    const ImageFile image = read_image_file(path);
    if (known && known->pixels != nullptr && image.bytes == known->bytes) {
        return SurfacePtr(cairo_surface_reference(known->pixels));
    }
    SurfacePtr surface = image.format == ImageFormat::png ? png_surface(image) : jpeg_surface(image);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("The image file " + core::path_text(path) + " is not a readable PNG or JPEG image.");
    }
    return surface;
}

}  // namespace reports::pdf::detail
