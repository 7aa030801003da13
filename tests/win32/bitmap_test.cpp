// LoadImageW on BMP files: the layouts the program meets load and stretch; missing, cut short
// and malformed files give no bitmap and never crash.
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
using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits with the low byte first, as BMP fields require, whatever the host's byte
// order. The vector must already reach at + 2 bytes, since indexing does not grow it.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// The 32-bit counterpart: shifts of 0, 8, 16 and 24 put the low byte first, so 0xFFFFFFFE is
// stored as FE FF FF FF.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 2 x 2 picture: red, green on the top row; blue, white on the bottom row.
const std::uint32_t PICTURE[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};

// Writes the picture as a BMP with the given depth and row order (32-bit optionally with
// bit-field masks in a 124-byte header).
Bytes make_bmp(int bits, bool top_down, bool bitfields = false) {
    const std::size_t header = bitfields ? 124 : 40;
    // Rows are padded to a multiple of four bytes. At 24 bits, (48 + 31) / 32 * 4 gives 8: six
    // bytes of colour and two of padding. At 32 bits the result is also 8, with no padding.
    const std::size_t stride = ((2 * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    const std::size_t offset = 14 + header;
    Bytes b(offset + stride * 2, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, static_cast<std::uint32_t>(header));
    put32(b, 18, 2);
    // A negative height marks rows stored from the top down; a positive one means the bottom row
    // comes first.
    put32(b, 22, top_down ? static_cast<std::uint32_t>(-2) : 2u);
    put16(b, 26, 1);
    put16(b, 28, static_cast<std::uint32_t>(bits));
    put32(b, 30, bitfields ? 3u : 0u);
    // The masks sit 40 bytes into the header. The 124-byte header contains them, so the pixel data
    // still starts at 14 + 124 = 138.
    if (bitfields) {  // red in the lowest byte, to prove the masks are honoured
        put32(b, 54, 0x000000FF);
        put32(b, 58, 0x0000FF00);
        put32(b, 62, 0x00FF0000);
    }
    for (int row = 0; row < 2; ++row) {
        // In a bottom-up file, picture row 0 is written to file row 1, so a loader that ignores
        // the row order returns the picture upside down.
        const int file_row = top_down ? row : 1 - row;
        for (int col = 0; col < 2; ++col) {
            const std::uint32_t rgb = PICTURE[row][col];
            const std::size_t at =
                offset + stride * static_cast<std::size_t>(file_row) + static_cast<std::size_t>(col * bits / 8);
            if (bitfields) {
                // Swaps red and blue to match the masks: 0xFF0000 becomes 0x0000FF. Read without
                // the masks, the red corner would come back blue.
                put32(b, at, ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
            } else {
                b[at] = static_cast<std::uint8_t>(rgb);
                b[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
                b[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
            }
        }
    }
    return b;
}

class Bitmaps : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("orifexa-bmp-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    // Runs even when an ASSERT ends the test body early, so the files do not pile up.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& name, const Bytes& bytes) {
        const fs::path path = folder_ / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // flushed before the path is handed to the loader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A width and height of 0 ask for the file's own size. The caller owns the returned bitmap and
    // releases it with DeleteObject.
    static HBITMAP load(const fs::path& path, int width, int height) {
        return static_cast<HBITMAP>(
            LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE));
    }

    // Returns the pixels row by row from the top left, each as 0x00RRGGBB. The buffer allows four
    // bytes a pixel, so the bitmap must be 32 bits deep.
    static std::vector<std::uint32_t> pixels(HBITMAP bitmap) {
        BITMAP info{};
        EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        std::vector<std::uint32_t> out(static_cast<std::size_t>(info.bmWidth * info.bmHeight));
        GetBitmapBits(bitmap, static_cast<LONG>(out.size() * 4), out.data());
        return out;
    }

    fs::path folder_;
};

TEST_F(Bitmaps, LoadsEveryLayoutTheRightWayUp) {
    struct Case {
        const char* name;
        int bits;
        bool top_down;
        bool bitfields;
    };
    const Case cases[] = {{"bottom-up-24.bmp", 24, false, false},
                          {"top-down-24.bmp", 24, true, false},
                          {"bottom-up-32.bmp", 32, false, false},
                          {"top-down-32.bmp", 32, true, false},
                          {"bitfields-32.bmp", 32, false, true}};
    for (const Case& c : cases) {
        const HBITMAP bitmap = load(write(c.name, make_bmp(c.bits, c.top_down, c.bitfields)), 0, 0);
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(pixels(bitmap), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF})) << c.name;
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST_F(Bitmaps, StretchesToTheRequestedSize) {
    const HBITMAP bitmap = load(write("banner.bmp", make_bmp(24, false)), 270, 75);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 270);
    EXPECT_EQ(info.bmHeight, 75);
    EXPECT_EQ(info.bmBitsPixel, 32);
    const auto px = pixels(bitmap);
    EXPECT_EQ(px.front(), 0xFF0000u);    // top-left keeps the red corner
    EXPECT_EQ(px.back(), 0xFFFFFFu);     // bottom-right keeps the white corner
    // Row 0 occupies indices 0 to 269, and row 74 starts at 74 * 270 = 19980. Only the corners are
    // checked, which leaves the blending between them open.
    EXPECT_EQ(px[269], 0x00FF00u);       // top-right green
    EXPECT_EQ(px[74 * 270], 0x0000FFu);  // bottom-left blue
    DeleteObject(bitmap);
}

LRESULT CALLBACK holder_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(Bitmaps, ABitmapStaticTakesTheSizeOfItsBitmap) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = holder_proc;
    window_class.lpszClassName = L"BitmapHolder";
    RegisterClassW(&window_class);
    const HWND window =
        CreateWindowExW(0, L"BitmapHolder", L"", WS_CAPTION, 0, 0, 500, 300, nullptr, nullptr, nullptr, nullptr);
    // Created at 280 x 76, deliberately not the bitmap's 270 x 75, so the size checks below pass
    // only if setting the image resizes the control.
    const HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 20, 11, 280, 76, window,
                                        nullptr, nullptr, nullptr);
    const HBITMAP banner = load(write("banner.bmp", make_bmp(32, true)), 270, 75);
    ASSERT_NE(banner, nullptr);
    // The message returns the image held before, which is null for a new control.
    EXPECT_EQ(SendMessageW(holder, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(banner)), 0);
    RECT rect{};
    GetWindowRect(holder, &rect);
    EXPECT_EQ(rect.right - rect.left, 270);
    EXPECT_EQ(rect.bottom - rect.top, 75);
    // The window goes first, so the static never holds a deleted bitmap. The bitmap still belongs
    // to the test, not to the control.
    DestroyWindow(window);
    DeleteObject(banner);
}

TEST_F(Bitmaps, MissingCutShortAndMalformedFilesGiveNoBitmap) {
    const Bytes good = make_bmp(24, false);
    // The good file is 70 bytes: 54 of headers and two 8-byte rows. Losing four removes two colour
    // bytes of the last pixel as well as the padding.
    Bytes truncated_pixels(good.begin(), good.end() - 4);
    // Ends six bytes into the info header, in the middle of the width field.
    Bytes truncated_header(good.begin(), good.begin() + 20);
    Bytes wrong_magic = good;
    wrong_magic[0] = 'P';
    Bytes huge_offset = good;
    // Adding the 16 bytes of pixel data to this offset gives 0 in 32-bit arithmetic, so a bounds
    // check that wraps would accept it.
    put32(huge_offset, 10, 0xFFFFFFF0u);
    Bytes huge_size = good;
    // At 24 bits this claims 90000 * 30000 = 2.7 billion bytes, more than a signed 32-bit integer
    // holds, while the file has 16.
    put32(huge_size, 18, 30000);
    put32(huge_size, 22, 30000);
    Bytes zero_width = good;
    put32(zero_width, 18, 0);
    Bytes huge_header = good;
    // 14 plus this header size wraps to 13 in 32 bits.
    put32(huge_header, 14, 0xFFFFFFFFu);
    Bytes run_length = good;
    put32(run_length, 30, 1);
    Bytes sixteen_bits = good;
    // At 16 bits the rows would need only 8 of the 16 bytes present, so the depth itself must
    // cause the refusal, not a lack of data.
    put16(sixteen_bits, 28, 16);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty.bmp", {}},
        {"truncated-pixels.bmp", truncated_pixels},
        {"truncated-header.bmp", truncated_header},
        {"wrong-magic.bmp", wrong_magic},
        {"huge-offset.bmp", huge_offset},
        {"huge-size.bmp", huge_size},
        {"zero-width.bmp", zero_width},
        {"huge-header.bmp", huge_header},
        {"run-length.bmp", run_length},
        {"sixteen-bits.bmp", sixteen_bits},
    };
    for (const auto& [name, bytes] : cases) {
        // Clears the error left by the previous case, which would otherwise satisfy the check
        // below.
        SetLastError(0);
        EXPECT_EQ(load(write(name, bytes), 270, 75), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA) << name;
    }
    SetLastError(0);
    EXPECT_EQ(load(folder_ / "absent.bmp", 270, 75), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(load(folder_, 270, 75), nullptr);  // a folder is no bitmap either
}

TEST_F(Bitmaps, PalettedFilesLoad) {
    // 2 x 1 pixels at 8 bits with a two-entry palette: navy then cyan.
    Bytes b(14 + 40 + 8 + 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, 14 + 40 + 8);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, 1);
    put16(b, 26, 1);
    put16(b, 28, 8);
    // Declares two palette entries instead of the 256 that 8 bits allow, so the palette ends at 54
    // + 2 * 4 = 62, where the pixels begin.
    put32(b, 46, 2);
    // Entries are stored blue, green, red, reserved: 62, 40, 9 reads as 0x09283E.
    const std::uint8_t palette[] = {62, 40, 9, 0, 190, 179, 15, 0};
    std::copy(std::begin(palette), std::end(palette), b.begin() + 54);
    // The indices run 1 then 0, so the expected colours come out in the reverse of palette order.
    // Two padding bytes complete the row.
    b[62] = 1;
    b[63] = 0;
    const HBITMAP bitmap = load(write("paletted.bmp", b), 0, 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(pixels(bitmap), (std::vector<std::uint32_t>{0x0FB3BE, 0x09283E}));
    DeleteObject(bitmap);
}

TEST_F(Bitmaps, OnlyFileBitmapsAreLoaded) {
    const fs::path path = write("good.bmp", make_bmp(24, false));
    // Without LR_LOADFROMFILE the string is a resource name, so an existing file does not help.
    EXPECT_EQ(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 10, 10, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadImageW(nullptr, path.wstring().c_str(), 1, 10, 10, LR_LOADFROMFILE), nullptr);
    // The file is valid, so the error concerns the requested size: 10 billion pixels, a count that
    // does not fit in 32 bits.
    EXPECT_EQ(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 100000, 100000, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace
