// Image files that the reports embed (the dashboard PNG and the logo JPEG): their bytes,
// format and pixel size, read and checked once so both reports fail the same way on a
// file that is missing or not a readable image.
#pragma once

#include <filesystem>
#include <string>

namespace reports {

enum class ImageFormat { png, jpeg };

struct ImageFile {
    std::filesystem::path path;
    std::string bytes;
    ImageFormat format = ImageFormat::png;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// Reads a PNG or JPEG file. Throws core::ValidationError with a sentence naming the file when
// it is missing, unreadable, or not a PNG or JPEG image with a usable size.
[[nodiscard]] ImageFile read_image_file(const std::filesystem::path& path);

// Decodes a JPEG image's pixels, keeping none of them. Throws core::ValidationError naming the
// file when the data cannot be decoded.
void check_jpeg_decodes(const ImageFile& image);

}  // namespace reports
