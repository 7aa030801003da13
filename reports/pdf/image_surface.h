// Image files as cairo surfaces for the PDF. A JPEG keeps its original bytes attached, so
// the PDF embeds it as it is instead of re-compressing its pixels.
#pragma once

#include <filesystem>
#include <memory>

#include <cairo.h>

namespace reports::pdf::detail {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Throws std::runtime_error naming the file when it is missing or not a readable image.
[[nodiscard]] SurfacePtr load_image_surface(const std::filesystem::path& path);

}  // namespace reports::pdf::detail
