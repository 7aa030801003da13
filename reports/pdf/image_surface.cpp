/*
 * Makes the surfaces that PDF images are drawn from: decoded pixels for a PNG, or a single pixel
 * with JPEG data attached for cairo to embed. The caller owns each surface returned.
 */
#include "reports/pdf/image_surface.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "core/errors.h"
#include "core/paths.h"

namespace reports::pdf::detail {
namespace {

struct ByteReader {
    std::string_view bytes;
    std::size_t at = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // A short read fails as a whole: with 2 bytes left, a request for 4 copies nothing. at
    // therefore never passes the end, and the subtraction cannot wrap.
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SurfacePtr decode_png_surface(const ImageFile& image) {
    ByteReader reader{image.bytes};
    SurfacePtr surface(cairo_image_surface_create_from_png_stream(read_bytes, &reader));
    // Cairo reports a failed decode through the status of the surface it returns, not through a
    // null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw core::ValidationError("The image file " + core::path_text(image.path) +
                                 " is not a readable PNG or JPEG image.");
    }
    return surface;
}

SurfacePtr jpeg_stand_in(const ImageFile& image) {
    check_jpeg_decodes(image);
    return one_pixel_with_jpeg(image.bytes);
}

SurfacePtr one_pixel_with_jpeg(std::string_view jpeg) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    // Allocated with malloc because cairo releases it through std::free once the attachment is
    // accepted; until then it is freed here.
    auto* data = static_cast<unsigned char*>(std::malloc(jpeg.size()));
    if (data == nullptr) throw std::bad_alloc();
    std::memcpy(data, jpeg.data(), jpeg.size());
    if (cairo_surface_set_mime_data(surface.get(), CAIRO_MIME_TYPE_JPEG, data, jpeg.size(), std::free, data) !=
        CAIRO_STATUS_SUCCESS) {
        std::free(data);
        throw std::bad_alloc();
    }
    return surface;
}

}  // namespace reports::pdf::detail
