/*
 * Loads an image file whole and tells its format and pixel size from its bytes, not from its
 * extension. A PNG's size is read straight from its header, while a JPEG goes through libjpeg in
 * run_jpeg, which stops after the header or decodes every row as its caller asks.
 * check_jpeg_decodes needs the ImageFile that read_image_file filled in, because its width sizes
 * the row buffer.
 */
#include "reports/image_file.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>

#include "core/errors.h"
#include "core/paths.h"

namespace reports {
namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

core::ValidationError unreadable(const std::filesystem::path& path) {
    return core::ValidationError("The image file " + core::path_text(path) + " is not a readable PNG or JPEG image.");
}

// The caller makes sure that four bytes exist from `at`. Bytes 00 00 03 20 give 800. Without the
// unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite the higher bits.
std::uint32_t big_endian_32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// libjpeg reports fatal errors through error_exit, which must not return; we jump back to
// the caller's setjmp point. No C++ object with a destructor lives between the two.
struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to it, and jpeg_error_exit casts
    // that pointer to the whole JpegError to reach `jump`.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpeg_error_exit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// Takes the place of libjpeg's default, which prints its messages to stderr.
void jpeg_silent(j_common_ptr) {}

// Reads the header, and decodes the pixels too when row is given: every row of RGB triples
// goes into the one row buffer (sized width * 3), since only whether they decode matters.
// Returns false when libjpeg cannot read the data.
bool run_jpeg(const std::string& bytes, int* width, int* height, std::uint8_t* row) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_error_exit;
    error.manager.output_message = jpeg_silent;
    // Set before the decompressor is created, so an error in any libjpeg call below lands here
    // with a nonzero value and the decompressor's memory is released.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads from this buffer without copying it, so `bytes` must stay unchanged until the
    // decompressor is destroyed.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    if (row != nullptr) {
        // Has to come after jpeg_read_header, which sets the default, and before
        // jpeg_start_decompress, which acts on it. It gives three bytes per pixel even for a
        // grayscale image, matching the row buffer.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, &row, 1);
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

ImageFile read_image_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw core::ValidationError("The image file " + core::path_text(path) + " cannot be opened.");
    ImageFile image;
    image.path = path;
    image.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::string& b = image.bytes;
    // 24 bytes cover the 8-byte signature, the chunk length, "IHDR", and the width and height at
    // 16 and 20, so both reads below stay inside the data.
    if (b.size() >= 24 && b.compare(0, PNG_SIGNATURE.size(), PNG_SIGNATURE) == 0 && b.compare(12, 4, "IHDR") == 0) {
        image.format = ImageFormat::png;
        const std::uint32_t width = big_endian_32(b, 16);
        const std::uint32_t height = big_endian_32(b, 20);
        // PNG allows sizes up to 2^31 - 1, which is also the largest value that the casts to int
        // can keep.
        if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) throw unreadable(path);
        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
    } else if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
               static_cast<unsigned char>(b[2]) == 0xFF) {
        image.format = ImageFormat::jpeg;
        if (!run_jpeg(b, &image.width, &image.height, nullptr) || image.width <= 0 || image.height <= 0) {
            throw unreadable(path);
        }
    } else {
        throw unreadable(path);
    }
    return image;
}

void check_jpeg_decodes(const ImageFile& image) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
    int width = 0;
    int height = 0;
    // The format is tested first, so an image that is not a JPEG is refused without being handed
    // to libjpeg.
    if (image.format != ImageFormat::jpeg || !run_jpeg(image.bytes, &width, &height, row.data()) ||
        width != image.width || height != image.height) {
        throw unreadable(image.path);
    }
}

}  // namespace reports
