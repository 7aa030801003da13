#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "report_test_support.h"
#include "reports/chart/raster.h"
#include "reports/pdf/doc_template.h"

namespace {

namespace pdf = reports::pdf;

constexpr pdf::PageSetup LANDSCAPE_A4{pdf::A4_LONG_SIDE, pdf::A4_SHORT_SIDE, 36, 36, 30, 30};

class PdfEngine : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("orifexa-pdf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static void page_number_footer(pdf::Canvas& canvas, const pdf::DocTemplate& doc) {
        canvas.save_state();
        canvas.set_font("Helvetica", 7);
        canvas.draw_right_string(doc.page().width - 36, 18, "Page " + std::to_string(doc.page_number()));
        canvas.restore_state();
    }

    std::filesystem::path build(const std::vector<pdf::Flowable>& story, const std::string& title = "T") {
        const std::filesystem::path path = folder_ / "out.pdf";
        pdf::DocTemplate doc(LANDSCAPE_A4, title, "Quennet | Brevanto");
        doc.build_file(path, story, page_number_footer);
        return path;
    }

    std::filesystem::path folder_;
};

pdf::Table numbered_table(int rows) {
    pdf::Table table;
    table.rows.push_back({"Case", "Value"});
    for (int r = 1; r <= rows; ++r) table.rows.push_back({std::to_string(r), "v" + std::to_string(r)});
    table.column_widths = {60, 80};
    table.repeat_rows = 1;
    table.style = {pdf::Grid{{0, 0, -1, -1}, 0.25, reports::parse_color("#b6c6d0")}, pdf::FontSize{{0, 0, -1, -1}, 8}};
    return table;
}

TEST_F(PdfEngine, WritesPageSizeAndMetadataExactly) {
    SKIP_WITHOUT_POPPLER();
    const std::string title = "Pipe & <Pump> \"A\" 'B' Zürich \xCE\x94P";
    const auto info = report_test::pdf_info(build({pdf::Paragraph{"Hello", pdf::standard_styles().body_text}}, title));
    EXPECT_EQ(info.at("Title"), title);
    EXPECT_EQ(info.at("Author"), "Quennet | Brevanto");
    EXPECT_EQ(info.at("Pages"), "1");
    EXPECT_EQ(info.at("Page size").substr(0, 18), "841.89 x 595.28 pt");
}

TEST_F(PdfEngine, ParagraphsShowBoldMarkupAndEntitiesAsText) {
    SKIP_WITHOUT_POPPLER();
    pdf::ParagraphStyle body = pdf::standard_styles().body_text;
    const auto pages = report_test::pdf_pages(build({pdf::Paragraph{"First <b>bold</b> &amp; &lt;angle&gt; text", body},
                                                     pdf::Spacer{8}, pdf::Paragraph{"Second", body}}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("First bold & <angle> text\n"), std::string::npos) << pages[0];
    EXPECT_LT(pages[0].find("First"), pages[0].find("Second"));
}

TEST_F(PdfEngine, LongTableRepeatsItsHeaderOnEveryPage) {
    SKIP_WITHOUT_POPPLER();
    const auto pages =
        report_test::pdf_pages(build({pdf::Paragraph{"Intro", pdf::standard_styles().body_text}, numbered_table(150)}));
    ASSERT_GT(pages.size(), 2u);
    int last_row = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string& text = pages[p];
        const std::size_t header = text.find("Case");
        ASSERT_NE(header, std::string::npos) << "page " << p + 1;
        if (p > 0) {
            EXPECT_EQ(text.find_first_not_of(" \n"), header) << "page " << p + 1 << " begins: " << text.substr(0, 40);
        }
        EXPECT_NE(text.find("Page " + std::to_string(p + 1)), std::string::npos);
        // Rows continue without a gap or a repeat from one page to the next.
        const std::size_t first = text.find("\nv");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(std::stoi(text.substr(first + 2)), last_row + 1) << "page " << p + 1;
        last_row = std::stoi(text.substr(text.rfind("\nv") + 2));
    }
    EXPECT_EQ(last_row, 150);
}

TEST_F(PdfEngine, PageBreakStartsANewPageButNotAnEmptyOne) {
    SKIP_WITHOUT_POPPLER();
    pdf::ParagraphStyle body = pdf::standard_styles().body_text;
    const auto pages = report_test::pdf_pages(build({pdf::PageBreak{}, pdf::Paragraph{"One", body}, pdf::PageBreak{},
                                                     pdf::PageBreak{}, pdf::Paragraph{"Two", body}}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("One"), std::string::npos);
    EXPECT_NE(pages[1].find("Two"), std::string::npos);
}

TEST_F(PdfEngine, RowBackgroundsAlternateFromTheFirstDataRow) {
    SKIP_WITHOUT_POPPLER();
    pdf::Table table = numbered_table(4);
    table.style.push_back(pdf::Background{{0, 0, -1, 0}, reports::parse_color("#09283e")});
    table.style.push_back(pdf::RowBackgrounds{{0, 1, -1, -1}, {reports::WHITE, reports::parse_color("#ff0000")}});
    const std::filesystem::path path = build({table});
    const report_test::Pixmap page = report_test::render_page(path, 1);
    // Rows are about 15.6 points high from the top margin at 30; probe the middle of each
    // row near the left edge of the centred table, where no text is drawn.
    const int x = static_cast<int>(pdf::A4_LONG_SIDE / 2 - 70 + 2);
    std::vector<std::array<int, 3>> colours;
    for (int row = 0; row < 4; ++row) colours.push_back(page.at(x, 30 + 8 + row * 15));
    EXPECT_EQ(colours[0], (std::array<int, 3>{9, 40, 62}));
    EXPECT_EQ(colours[1], (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(colours[2], (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(colours[3], (std::array<int, 3>{255, 255, 255}));
}

TEST_F(PdfEngine, FailuresLeaveNoFileBehind) {
    const std::filesystem::path path = folder_ / "out.pdf";
    pdf::DocTemplate doc(LANDSCAPE_A4, "T", "A");
    EXPECT_THROW(doc.build_file(path, {pdf::Image{folder_ / "missing.png", 100, 50}}, page_number_footer),
                 std::runtime_error);
    EXPECT_THROW(
        doc.build_file(path, {pdf::Paragraph{"<b>open", pdf::standard_styles().body_text}}, page_number_footer),
        std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PdfEngine, ImagesAreDrawnAtTheirGivenSize) {
    SKIP_WITHOUT_POPPLER();
    report_test::write_bytes(folder_ / "red.png", report_test::make_png(10, 10, {255, 0, 0}));
    const std::filesystem::path path = build({pdf::Image{folder_ / "red.png", 200, 50}});
    const report_test::Pixmap page = report_test::render_page(path, 1);
    const int left = static_cast<int>((pdf::A4_LONG_SIDE - 200) / 2);
    EXPECT_EQ(page.at(left + 3, 33), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(page.at(left + 196, 77), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(page.at(left - 4, 50), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(page.at(left + 100, 84), (std::array<int, 3>{255, 255, 255}));
}

// The byte offset of every object the cross-reference table lists, checked against the
// object found there: a reader mends a table that is off without a word, so rendering alone
// would not show it.
void expect_cross_reference_exact(const std::string& pdf) {
    const std::size_t start = pdf.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t table = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.substr(table, 7), "xref\n0 ");
    const std::size_t count = std::stoul(pdf.substr(table + 7));
    const std::size_t entries = pdf.find('\n', table + 7) + 1;
    for (std::size_t id = 1; id < count; ++id) {
        const std::string entry = pdf.substr(entries + 20 * id, 20);
        if (entry[17] != 'n') continue;
        const std::string head = std::to_string(id) + " 0 obj\n";
        EXPECT_EQ(pdf.substr(std::stoul(entry.substr(0, 10)), head.size()), head) << "object " << id;
    }
}

// A striped picture in our encoder's 8-bit RGB PNG, whose rows are stored as differences
// from the row above.
std::string striped_png(int width, int height) {
    reports::chart::Surface surface(width, height);
    cairo_t* cr = cairo_create(surface.get());
    for (int i = 0; i < width; i += 3) {
        cairo_set_source_rgb(cr, (i % 7) / 7.0, (i % 5) / 5.0, (i % 11) / 11.0);
        cairo_rectangle(cr, i, i % height, 3, height);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    return surface.png(72);
}

// The same PNG with a transparent colour that no pixel has: the same pixels, but a kind the
// PDF cannot carry, so they are decoded and compressed anew.
std::string with_unused_transparent_colour(const std::string& png) {
    const std::size_t idat = png.find("IDAT") - 4;
    return png.substr(0, idat) + report_test::png_chunk("tRNS", std::string("\0\1\0\2\0\3", 6)) + png.substr(idat);
}

// An 8-bit RGB PNG goes into the PDF with its compressed rows as they are, and its page
// looks exactly like the page of the same pixels decoded and compressed anew. Two such
// images move the objects after them twice; the table of offsets must follow.
TEST_F(PdfEngine, PngRowsAreCarriedAsTheyAreAndDrawTheSamePixels) {
    SKIP_WITHOUT_POPPLER();
    const std::string striped = striped_png(240, 130);
    report_test::write_bytes(folder_ / "rgb.png", striped);
    report_test::write_bytes(folder_ / "transparent.png", with_unused_transparent_colour(striped));
    report_test::write_bytes(folder_ / "red.png", report_test::make_png(10, 10, {255, 0, 0}));

    const std::filesystem::path carried = folder_ / "carried.pdf";
    const std::filesystem::path decoded = folder_ / "decoded.pdf";
    pdf::DocTemplate doc(LANDSCAPE_A4, "T", "A");
    doc.build_file(
        carried,
        {pdf::Image{folder_ / "rgb.png", 480, 260}, pdf::PageBreak{}, pdf::Image{folder_ / "red.png", 200, 50}},
        page_number_footer);
    doc.build_file(decoded, {pdf::Image{folder_ / "transparent.png", 480, 260}}, page_number_footer);

    const std::string bytes = report_test::read_bytes(carried);
    expect_cross_reference_exact(bytes);
    EXPECT_NE(bytes.find("/Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns 240"), std::string::npos);
    EXPECT_NE(bytes.find("/Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns 10"), std::string::npos);
    EXPECT_EQ(bytes.find("/DCTDecode"), std::string::npos);
    EXPECT_EQ(report_test::read_bytes(decoded).find("/Predictor"), std::string::npos);

    const report_test::Pixmap ours = report_test::render_page(carried, 1);
    ASSERT_GT(ours.rgb.size(), 0u);
    EXPECT_TRUE(ours.rgb == report_test::render_page(decoded, 1).rgb);
    const int left = static_cast<int>((pdf::A4_LONG_SIDE - 200) / 2);
    EXPECT_EQ(report_test::render_page(carried, 2).at(left + 100, 55), (std::array<int, 3>{255, 0, 0}));
}

// A JPEG file goes into the PDF byte for byte, once its pixels have been decoded to check it.
TEST_F(PdfEngine, JpegFilesAreEmbeddedAsTheyAre) {
    const std::filesystem::path logo = std::filesystem::path(ORIFEXA_SOURCE_DIR) / "assets" / "brevanto-logo.jpg";
    const std::string jpeg = report_test::read_bytes(logo);
    const std::string bytes = report_test::read_bytes(build({pdf::Image{logo, 330, 100}}));
    EXPECT_NE(bytes.find("/Width 990\n   /Height 300\n"), std::string::npos);
    EXPECT_NE(bytes.find("/Filter /DCTDecode\n>>\nstream\n" + jpeg + "\nendstream"), std::string::npos);
}

// A PNG is checked by decoding it unless it holds exactly the bytes the program made, and
// a missing file fails whatever bytes were expected.
TEST_F(PdfEngine, UnreadablePngFailsUnlessItIsTheProgramsOwn) {
    std::string broken = report_test::make_png(10, 10, {255, 0, 0});
    broken[broken.find("IDAT") + 7] ^= 0x55;  // a stored block's length, and the chunk's checksum
    report_test::write_bytes(folder_ / "broken.png", broken);
    pdf::DocTemplate doc(LANDSCAPE_A4, "T", "A");
    const std::filesystem::path out = folder_ / "out.pdf";
    try {
        doc.build_file(out, {pdf::Image{folder_ / "broken.png", 100, 50}}, page_number_footer);
        ADD_FAILURE() << "a broken PNG was drawn";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("is not a readable PNG or JPEG image."), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(out));

    EXPECT_THROW(doc.build_file(out, {pdf::Image{folder_ / "missing.png", 100, 50, pdf::KnownImage{broken}}},
                                page_number_footer),
                 std::runtime_error);
}

}  // namespace
