#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "report_test_support.h"
#include "reports/docx/document.h"
#include "reports/image_file.h"

namespace {

namespace docx = reports::docx;
using report_test::Element;
using report_test::parse_xml;
using report_test::zip_entry;

class DocxPackage : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("orifexa-docx-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        report_test::write_bytes(folder_ / "wide.png", report_test::make_png(28, 17, {9, 40, 62}));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A small document with every kind of block, created at a fixed time.
    docx::Document sample() const {
        docx::Document document;
        document.section().orientation = docx::Orientation::landscape;
        document.add_paragraph("Report & <summary>", docx::STYLE_TITLE).alignment = docx::Alignment::center;
        document.add_paragraph("First point", docx::STYLE_LIST_BULLET);
        document.add_page_break();
        document.add_picture(reports::read_image_file(folder_ / "wide.png"), 2.8).alignment = docx::Alignment::center;
        docx::Table& table = document.add_table({{"Input", "Value"}, {"Flow", "500 gpm"}},
                                                docx::STYLE_LIGHT_SHADING_ACCENT_1, {2.0, 1.5});
        table.rows[1][1].runs[0].size_pt = 7.5;
        table.keep_together = true;
        document.core_properties().title = "Q&A <\"draft\">";
        document.core_properties().author = "Quennet | Brevanto";
        document.core_properties().created =
            std::chrono::sys_days{std::chrono::year{2026} / 12 / 15} + std::chrono::hours{6};
        return document;
    }

    std::filesystem::path folder_;
};

TEST_F(DocxPackage, HoldsEveryPartWithStableNamesAndRelationships) {
    const std::string bytes = sample().to_bytes();
    EXPECT_EQ(report_test::zip_names(bytes),
              (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "docProps/core.xml", "docProps/app.xml",
                                        "word/document.xml", "word/_rels/document.xml.rels", "word/styles.xml",
                                        "word/numbering.xml", "word/settings.xml", "word/media/image1.png"}));

    const Element types = parse_xml(zip_entry(bytes, "[Content_Types].xml"));
    std::vector<std::string> defaults;
    for (const Element* d : types.all("Default")) defaults.push_back(d->attribute("Extension"));
    EXPECT_EQ(defaults, (std::vector<std::string>{"rels", "xml", "png"}));
    EXPECT_EQ(types.all("Override").size(), 6u);

    const Element rels = parse_xml(zip_entry(bytes, "word/_rels/document.xml.rels"));
    std::vector<std::string> links;
    for (const Element* r : rels.all("Relationship"))
        links.push_back(r->attribute("Id") + " " + r->attribute("Target"));
    EXPECT_EQ(links, (std::vector<std::string>{"rId1 styles.xml", "rId2 numbering.xml", "rId3 settings.xml",
                                               "rId4 media/image1.png"}));
    EXPECT_EQ(zip_entry(bytes, "word/media/image1.png"), report_test::read_bytes(folder_ / "wide.png"));
}

TEST_F(DocxPackage, DocumentBodyKeepsBlocksInOrder) {
    const Element document = parse_xml(zip_entry(sample().to_bytes(), "word/document.xml"));
    const Element* body = document.child("w:body");
    ASSERT_NE(body, nullptr);
    std::vector<std::string> kinds;
    for (const Element& block : body->children) kinds.push_back(block.name);
    EXPECT_EQ(kinds, (std::vector<std::string>{"w:p", "w:p", "w:p", "w:p", "w:tbl", "w:sectPr"}));

    const Element& title = body->children[0];
    EXPECT_EQ(title.child("w:pPr")->child("w:pStyle")->attribute("w:val"), "Title");
    EXPECT_EQ(title.child("w:pPr")->child("w:jc")->attribute("w:val"), "center");
    EXPECT_EQ(title.all_text(), "Report & <summary>");
    EXPECT_EQ(body->children[2].all("w:br")[0]->attribute("w:type"), "page");

    const std::vector<const Element*> extent = body->children[3].all("wp:extent");
    ASSERT_EQ(extent.size(), 1u);
    EXPECT_EQ(extent[0]->attribute("cx"), std::to_string(28 * docx::EMU_PER_INCH / 10));
    EXPECT_EQ(extent[0]->attribute("cy"), std::to_string(17 * docx::EMU_PER_INCH / 10));
    EXPECT_EQ(body->children[3].all("a:blip")[0]->attribute("r:embed"), "rId4");

    const Element& table = body->children[4];
    EXPECT_EQ(table.child("w:tblPr")->child("w:tblStyle")->attribute("w:val"), "LightShading-Accent1");
    EXPECT_EQ(table.all("w:gridCol")[0]->attribute("w:w"), "2880");
    EXPECT_EQ(table.all("w:tr").size(), 2u);
    EXPECT_TRUE(table.all("w:tblHeader").empty());
    // Kept together: every row but the last keeps with the next.
    EXPECT_EQ(table.all("w:tr")[0]->all("w:keepNext").size(), 2u);
    EXPECT_TRUE(table.all("w:tr")[1]->all("w:keepNext").empty());
    const std::vector<const Element*> sizes = table.all("w:sz");
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0]->attribute("w:val"), "15");

    const Element* page = body->child("w:sectPr")->child("w:pgSz");
    EXPECT_EQ(page->attribute("w:orient"), "landscape");
}

TEST_F(DocxPackage, DefinesTheBuiltInStylesAndBulletNumbering) {
    const std::string bytes = sample().to_bytes();
    const Element styles = parse_xml(zip_entry(bytes, "word/styles.xml"));
    std::vector<std::string> defined;
    for (const Element* style : styles.all("w:style")) {
        defined.push_back(style->attribute("w:styleId") + "=" + style->child("w:name")->attribute("w:val"));
    }
    EXPECT_EQ(defined,
              (std::vector<std::string>{"Normal=Normal", "Title=Title", "Subtitle=Subtitle", "Heading1=heading 1",
                                        "ListBullet=List Bullet", "TableNormal=Normal Table", "TableGrid=Table Grid",
                                        "LightShading-Accent1=Light Shading Accent 1"}));

    const Element numbering = parse_xml(zip_entry(bytes, "word/numbering.xml"));
    EXPECT_EQ(numbering.all("w:numFmt")[0]->attribute("w:val"), "bullet");
    EXPECT_EQ(numbering.all("w:num")[0]->attribute("w:numId"), "1");
    for (const Element* style : styles.all("w:style")) {
        if (style->attribute("w:styleId") == "ListBullet") {
            EXPECT_EQ(style->all("w:numId")[0]->attribute("w:val"), "1");
        }
    }
}

TEST_F(DocxPackage, CorePropertiesCarryTitleAuthorAndCreationTime) {
    const Element core = parse_xml(zip_entry(sample().to_bytes(), "docProps/core.xml"));
    EXPECT_EQ(core.child("dc:title")->text, "Q&A <\"draft\">");
    EXPECT_EQ(core.child("dc:creator")->text, "Quennet | Brevanto");
    EXPECT_EQ(core.child("dcterms:created")->text, "2026-12-15T06:00:00Z");
    EXPECT_EQ(core.child("dcterms:created")->attribute("xsi:type"), "dcterms:W3CDTF");
}

TEST_F(DocxPackage, CreationTimeIsWrittenInUtcToTheSecond) {
    using namespace std::chrono;
    const struct {
        system_clock::time_point created;
        const char* expected;
    } cases[] = {
        {sys_days{year{2024} / 2 / 29} + hours{23} + minutes{59} + seconds{58} + milliseconds{999},
         "2024-02-29T23:59:58Z"},
        {sys_days{year{2026} / 1 / 9} + hours{7} + minutes{5} + seconds{3}, "2026-01-09T07:05:03Z"},
        {sys_days{year{1969} / 12 / 31} + hours{12} + seconds{1}, "1969-12-31T12:00:01Z"},
    };
    for (const auto& c : cases) {
        docx::Document document = sample();
        document.core_properties().created = c.created;
        const Element core = parse_xml(zip_entry(document.to_bytes(), "docProps/core.xml"));
        EXPECT_EQ(core.child("dcterms:created")->text, c.expected);
    }
}

TEST_F(DocxPackage, SameDocumentGivesSameBytes) { EXPECT_EQ(sample().to_bytes(), sample().to_bytes()); }

TEST_F(DocxPackage, RefusesUnreadableImagesAndRaggedTables) {
    report_test::write_bytes(folder_ / "fake.png", "not an image at all");
    EXPECT_THROW((void)reports::read_image_file(folder_ / "fake.png"), std::runtime_error);
    EXPECT_THROW((void)reports::read_image_file(folder_ / "missing.png"), std::runtime_error);
    docx::Document document;
    EXPECT_THROW(document.add_table({{"a", "b"}, {"c"}}, docx::STYLE_TABLE_GRID, {1.0, 1.0}), std::invalid_argument);
}

}  // namespace
