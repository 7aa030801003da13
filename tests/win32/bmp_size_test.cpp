// A BMP whose header asks for more pixels than the layer decodes is refused before its
// pixels are allocated, however much pixel data the file really holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "win32/win32.h"

namespace {

namespace fs = std::filesystem;

void put32(std::vector<char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// A complete 1-bit BMP (black and white palette, all pixels black) of the given size.
fs::path write_one_bit_bmp(const fs::path& path, std::uint32_t width, std::uint32_t height) {
    const std::size_t offset = 14 + 40 + 8;
    const std::size_t stride = (width + 31) / 32 * 4;
    std::vector<char> b(offset + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, width);
    put32(b, 22, height);
    b[26] = 1;
    b[28] = 1;
    put32(b, 58, 0x00FFFFFF);  // palette entry 1 is white
    std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    return path;
}

TEST(BmpSize, DecodedPixelCountIsCheckedBeforeAllocating) {
    const fs::path folder = fs::temp_directory_path() / ("orifexa-bmp-size-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        std::uint32_t width, height;
        bool loads;
    };
    // 4096 x 4096 is the most the layer decodes; one more column is refused.
    const Case cases[] = {{4096, 1024, true}, {4097, 4096, false}, {32767, 600, false}};
    for (const Case& c : cases) {
        const fs::path path = write_one_bit_bmp(folder / "large.bmp", c.width, c.height);
        SetLastError(0);
        const HANDLE bitmap = LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 64, 16, LR_LOADFROMFILE);
        EXPECT_EQ(bitmap != nullptr, c.loads) << c.width << " x " << c.height;
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        } else {
            EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
        }
    }
    fs::remove_all(folder);
}

}  // namespace
