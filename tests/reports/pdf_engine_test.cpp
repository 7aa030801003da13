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

// Known pixels stand in for the file only when the file holds exactly the known bytes: a
// green surface known for the red PNG's bytes shows green; known for other bytes, the file's
// own red shows; and a missing file fails even with known pixels at hand.
TEST_F(PdfEngine, KnownPixelsAreDrawnOnlyForTheFileTheyWereMadeFrom) {
    SKIP_WITHOUT_POPPLER();
    const std::string red = report_test::make_png(10, 10, {255, 0, 0});
    report_test::write_bytes(folder_ / "red.png", red);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> green(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10), cairo_surface_destroy);
    cairo_t* cr = cairo_create(green.get());
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    cairo_destroy(cr);

    const struct {
        std::string known_bytes;
        std::array<int, 3> shown;
    } cases[] = {
        {red, {0, 255, 0}},
        {report_test::make_png(10, 10, {0, 0, 255}), {255, 0, 0}},
    };
    const int left = static_cast<int>((pdf::A4_LONG_SIDE - 200) / 2);
    for (const auto& c : cases) {
        const std::filesystem::path path =
            build({pdf::Image{folder_ / "red.png", 200, 50, pdf::KnownImage{c.known_bytes, green.get()}}});
        EXPECT_EQ(report_test::render_page(path, 1).at(left + 100, 55), c.shown);
    }

    pdf::DocTemplate doc(LANDSCAPE_A4, "T", "A");
    EXPECT_THROW(doc.build_file(folder_ / "out.pdf",
                                {pdf::Image{folder_ / "missing.png", 100, 50, pdf::KnownImage{red, green.get()}}},
                                page_number_footer),
                 std::runtime_error);
}

}  // namespace
