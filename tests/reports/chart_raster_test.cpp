/*
 * Checks the bytes and pixels of chart images: the BMP layout, the Lanczos reduction and the PNG
 * file. Small images are compared with bytes written out by hand; larger ones with a separate
 * reference resizer or with the surface's own pixels. When a larger comparison fails, both images
 * are kept on disk so that they can be looked at.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "image_reference.h"
#include "reports/chart/raster.h"

namespace {

using reports::chart::RgbImage;

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    // Going through unsigned char keeps a byte such as 0xFF at 255; a signed char would spread its
    // sign bit over the upper bytes. Widening before the shift keeps the top byte out of the sign
    // bit of an int.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// A 3 x 2 image: red, green, blue on top; white, black, grey below.
RgbImage small_image() { return {3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128}}; }

TEST(Bmp, HeaderAndBottomUpPaddedRows) {
    const std::string bytes = reports::chart::bmp_bytes(small_image());
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // 9 bytes a row padded to 12
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(bytes, 2), bytes.size());
    EXPECT_EQ(le32(bytes, 10), 54u);
    EXPECT_EQ(le32(bytes, 14), 40u);
    EXPECT_EQ(le32(bytes, 18), 3u);
    EXPECT_EQ(le32(bytes, 22), 2u);  // positive height: bottom-up
    // Two 16-bit fields share this word: the number of planes in the low half and the bits per
    // pixel in the high half.
    EXPECT_EQ(le32(bytes, 26) & 0xFFFF, 1u);
    EXPECT_EQ(le32(bytes, 26) >> 16, 24u);
    EXPECT_EQ(le32(bytes, 30), 0u);  // uncompressed
    EXPECT_EQ(le32(bytes, 34), 24u);
    // The bottom row comes first, each pixel blue, green, red, then three padding bytes.
    EXPECT_EQ(bytes.substr(54, 12), std::string("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80\x00\x00\x00", 12));
    EXPECT_EQ(bytes.substr(66, 12), std::string("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\x00\x00\x00", 12));
}

TEST(Lanczos, FlatImageStaysFlat) {
    // Neither side shrinks by a whole factor, so the filter weights differ from pixel to pixel.
    // Unless they add up to one each time, the flat colour would drift.
    RgbImage flat{97, 61, {}};
    for (int i = 0; i < 97 * 61; ++i) flat.pixels.insert(flat.pixels.end(), {9, 40, 62});
    const RgbImage small = reports::chart::resize_lanczos3(reports::chart::view_of(flat), 20, 13);
    ASSERT_EQ(small.width, 20);
    ASSERT_EQ(small.height, 13);
    for (std::size_t i = 0; i < small.pixels.size(); i += 3) {
        EXPECT_EQ(small.pixels[i], 9);
        EXPECT_EQ(small.pixels[i + 1], 40);
        EXPECT_EQ(small.pixels[i + 2], 62);
    }
}

TEST(Lanczos, MatchesTheReferenceOnAPattern) {
    // Stripes, a gradient and a hard edge: every kind of content a chart has.
    reports_test::Decoded source{250, 153, {}};
    RgbImage image{250, 153, {}};
    for (int y = 0; y < 153; ++y) {
        for (int x = 0; x < 250; ++x) {
            // Red has stripes 7 pixels wide, green a diagonal ramp that drops from 255 to 0, and
            // blue a step at row 80.
            const reports_test::Rgb p{(x / 7) % 2 ? 255 : 0, (x + y) % 256, y < 80 ? 30 : 220};
            source.pixels.push_back(p);
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                                                     static_cast<std::uint8_t>(p[2])});
        }
    }
    const RgbImage small = reports::chart::resize_lanczos3(reports::chart::view_of(image), 70, 43);
    int worst = 0;
    reports_test::Decoded actual{70, 43, {}};
    reports_test::Decoded reference{70, 43, {}};
    for (int y = 0; y < 43; ++y) {
        for (int x = 0; x < 70; ++x) {
            const auto expected = reports_test::lanczos3_pixel(source, 70, 43, x, y);
            const std::uint8_t* got = small.at(x, y);
            actual.pixels.push_back({got[0], got[1], got[2]});
            reference.pixels.push_back({static_cast<int>(expected[0] + 0.5), static_cast<int>(expected[1] + 0.5),
                                        static_cast<int>(expected[2] + 0.5)});
            // Adding 0.5 before the cut rounds the difference, so a limit of 1 accepts anything
            // below 1.5 levels: 1.4 counts as 1, 1.5 as 2.
            for (int c = 0; c < 3; ++c) worst = std::max(worst, static_cast<int>(std::abs(got[c] - expected[c]) + 0.5));
        }
    }
    if (worst > 1) ADD_FAILURE() << "kept in " << reports_test::keep_failed_images(actual, reference);
    EXPECT_LE(worst, 1);
}

TEST(Lanczos, RefusesEmptySizes) {
    EXPECT_THROW((void)reports::chart::resize_lanczos3(reports::chart::view_of(small_image()), 0, 5),
                 std::invalid_argument);
}

}  // namespace

namespace {

TEST(Png, DecodesToTheDrawnPixelsMadeAsideOrInPlace) {
    reports::chart::Surface surface(301, 97);
    cairo_t* cr = cairo_create(surface.get());
    for (int y = 0; y < 97; ++y) {
        // The width of 301 is 43 x 7, so blocks 7 pixels wide cover each row exactly and no pixel
        // stays undrawn.
        for (int x = 0; x < 301; x += 7) {
            cairo_set_source_rgb(cr, x / 300.0, y / 96.0, ((x + y) % 5) / 4.0);
            cairo_rectangle(cr, x, y, 7, 1);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);

    const std::string png = surface.png(180.0);
    const auto path = std::filesystem::path(::testing::TempDir()) / "orifexa-chart-png-test.png";
    {
        // The inner scope closes the file, so its buffered bytes are on disk before the decoder
        // opens it.
        std::ofstream file(path, std::ios::binary);
        ASSERT_TRUE(file.write(png.data(), static_cast<std::streamsize>(png.size())));
    }
    const auto decoded = reports_test::decode_png(path);
    reports_test::Decoded drawn{301, 97, {}};
    const auto view = surface.pixels();
    for (int y = 0; y < 97; ++y) {
        for (int x = 0; x < 301; ++x) {
            const std::uint8_t* p = view.data + y * view.stride + x * view.bytes_per_pixel;
            drawn.pixels.push_back({p[view.red], p[view.green], p[view.blue]});
        }
    }
    if (decoded.width != 301 || decoded.height != 97 || decoded.pixels != drawn.pixels) {
        ADD_FAILURE() << "The PNG does not decode to the drawn pixels; kept in "
                      << reports_test::keep_failed_images(decoded, drawn);
    }
    std::filesystem::remove(path);
    // 180 dots per inch recorded as 7087 pixels per metre.
    const auto phys = png.find("pHYs");
    ASSERT_NE(phys, std::string::npos);
    // 180 / 0.0254 = 7086.6, rounded to 7087 or 0x1BAF. It stands once for x and once for y, high
    // byte first, and the final 1 gives the unit as metres.
    EXPECT_EQ(png.substr(phys + 4, 9), std::string("\x00\x00\x1B\xAF\x00\x00\x1B\xAF\x01", 9));

    // Made in the pixels' own memory, the file is the same.
    EXPECT_TRUE(std::move(surface).png(180.0) == png);
}

}  // namespace
