// Image files as cairo surfaces for the PDF.
#pragma once

#include <memory>
#include <string_view>

#include <cairo.h>

#include "reports/image_file.h"

namespace reports::pdf::detail {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A PNG image's pixels. Throws core::ValidationError naming the file when they cannot be
// decoded.
[[nodiscard]] SurfacePtr decode_png_surface(const ImageFile& image);

// A one-pixel surface carrying a JPEG file's bytes, which cairo embeds in the PDF as they
// are; drawn scaled to the image's place on the page. The pixels are decoded once to check
// them, and kept nowhere. Throws core::ValidationError naming the file when they cannot be
// decoded.
[[nodiscard]] SurfacePtr jpeg_stand_in(const ImageFile& image);

// A one-pixel surface carrying the given JPEG data.
[[nodiscard]] SurfacePtr one_pixel_with_jpeg(std::string_view jpeg);

}  // namespace reports::pdf::detail
