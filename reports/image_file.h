// Image files that the reports embed (the dashboard PNG and the logo JPEG): their bytes,
// format and pixel size, read and checked once so both reports fail the same way on a
// file that is missing or not a readable image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace reports {

enum class ImageFormat { png, jpeg };

struct ImageFile {
    std::filesystem::path path;
    std::string bytes;
    ImageFormat format = ImageFormat::png;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// Reads a PNG or JPEG file. Throws std::runtime_error with a sentence naming the file when
// it is missing, unreadable, or not a PNG or JPEG image with a usable size.
[[nodiscard]] ImageFile read_image_file(const std::filesystem::path& path);

// The pixels of a JPEG image as 8-bit RGB triples, row by row. Throws std::runtime_error
// naming the file when the data cannot be decoded.
[[nodiscard]] std::vector<std::uint8_t> decode_jpeg_rgb(const ImageFile& image);

}  // namespace reports
