// Image files as cairo surfaces for the PDF. A JPEG keeps its original bytes attached, so
// the PDF embeds it as it is instead of re-compressing its pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <cairo.h>

#include "reports/pdf/flowables.h"

namespace reports::pdf::detail {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Throws std::runtime_error naming the file when it is missing or not a readable image. A
// file holding exactly the known bytes gives the known pixels, without decoding.
[[nodiscard]] SurfacePtr load_image_surface(const std::filesystem::path& path,
                                            const std::optional<KnownImage>& known = std::nullopt);

}  // namespace reports::pdf::detail
