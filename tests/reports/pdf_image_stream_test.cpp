#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <optional>
#include <string>

#include "report_test_support.h"
#include "reports/pdf/image_stream.h"

namespace {

namespace detail = reports::pdf::detail;

// make_png's file with one IHDR byte changed (offset into the chunk's data), or a chunk
// put in before IDAT.
std::string png_with_header_byte(std::size_t at, char value) {
    std::string png = report_test::make_png(4, 3, {1, 2, 3});
    png[16 + at] = value;
    return png;
}

TEST(PngRows, OnlyEightBitGreyOrRgbWithoutInterlaceOrTransparencyIsCarried) {
    const std::string rgb = report_test::make_png(4, 3, {1, 2, 3});
    const std::size_t idat = rgb.find("IDAT") - 4;
    const struct {
        const char* what;
        std::string png;
        int colors;  // 0 when it cannot be carried
    } cases[] = {
        {"RGB", rgb, 3},
        {"grey", png_with_header_byte(9, 0), 1},
        {"RGB with alpha", png_with_header_byte(9, 6), 0},
        {"palette", png_with_header_byte(9, 3), 0},
        {"16 bits", png_with_header_byte(8, 16), 0},
        {"interlaced", png_with_header_byte(12, 1), 0},
        {"transparent colour",
         rgb.substr(0, idat) + report_test::png_chunk("tRNS", std::string(6, '\0')) + rgb.substr(idat), 0},
        {"no end chunk", rgb.substr(0, rgb.size() - 12), 0},
        {"chunk longer than the file", rgb.substr(0, rgb.size() - 20), 0},
        {"not a PNG", "GIF89a", 0},
    };
    for (const auto& c : cases) {
        const std::optional<detail::PngRows> rows = detail::png_rows(c.png);
        EXPECT_EQ(rows ? rows->colors : 0, c.colors) << c.what;
    }
    const std::optional<detail::PngRows> rows = detail::png_rows(rgb);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->width, 4);
    EXPECT_EQ(rows->height, 3);
    EXPECT_EQ(rows->zlib.substr(0, 2), "\x78\x01");
}

cairo_status_t append(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A one-page PDF drawing the stand-in of a small PNG.
std::string pdf_with_stand_in(detail::ImageStreams& streams) {
    std::string pdf;
    cairo_surface_t* page = cairo_pdf_surface_create_for_stream(append, &pdf, 200, 200);
    const detail::SurfacePtr stand_in = streams.stand_in(*detail::png_rows(report_test::make_png(4, 3, {1, 2, 3})));
    cairo_t* cr = cairo_create(page);
    cairo_scale(cr, 40, 30);
    cairo_set_source_surface(cr, stand_in.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_finish(page);
    cairo_surface_destroy(page);
    return pdf;
}

// A PDF not laid out as expected is refused, so the caller draws the pixels instead of
// writing a broken file.
TEST(ImageStreams, SpliceRefusesAPdfItDoesNotRecognise) {
    detail::ImageStreams streams;
    const std::string pdf = pdf_with_stand_in(streams);
    ASSERT_TRUE(streams.splice(pdf));

    std::string no_table = pdf;
    no_table.replace(no_table.rfind("xref\n0 "), 4, "xreg");
    const std::size_t data = pdf.find("\xFF\xD8\xFF\xFE");
    const std::string no_data = pdf.substr(0, data) + pdf.substr(pdf.find("\nendstream", data));
    std::string moved_table = pdf;
    moved_table.insert(moved_table.rfind("xref\n0 "), "\n");
    const struct {
        const char* what;
        std::string pdf;
    } cases[] = {
        {"empty", ""},
        {"the stand-in twice", pdf + pdf},
        {"no cross-reference table", no_table},
        {"cross-reference table not where it is said to be", moved_table},
        {"the stand-in's data missing", no_data},
    };
    for (const auto& c : cases) EXPECT_FALSE(streams.splice(c.pdf)) << c.what;
}

}  // namespace
