// word/document.xml: the body's paragraphs and tables and the section's page set-up.
#include <cmath>
#include <string>

#include "reports/docx/parts.h"
#include "reports/docx/xml_writer.h"

namespace reports::docx::parts {
namespace {

std::string number(long long value) { return std::to_string(value); }

const char* alignment_value(Alignment alignment) {
    switch (alignment) {
        case Alignment::left:
            return "left";
        case Alignment::center:
            return "center";
        case Alignment::right:
            return "right";
        case Alignment::inherit:
            break;
    }
    return "";
}

class BodyWriter {
public:
    explicit BodyWriter(const Document& document) : document_(document) {}

    std::string write() {
        xml_.open("w:document", {{"xmlns:w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
                                 {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
                                 {"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
                                 {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
                                 {"xmlns:pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"}});
        xml_.open("w:body");
        for (const Block& block : document_.body()) {
            if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
                write_paragraph(*paragraph);
            } else {
                write_table(std::get<Table>(block));
            }
        }
        write_section(document_.section());
        xml_.close();
        xml_.close();
        return xml_.finish();
    }

private:
    void write_paragraph(const Paragraph& paragraph, bool keep_next = false) {
        xml_.open("w:p");
        if (!paragraph.style_id.empty() || paragraph.alignment != Alignment::inherit || keep_next) {
            xml_.open("w:pPr");
            if (!paragraph.style_id.empty()) xml_.empty("w:pStyle", {{"w:val", paragraph.style_id}});
            if (keep_next) xml_.empty("w:keepNext");
            if (paragraph.alignment != Alignment::inherit) {
                xml_.empty("w:jc", {{"w:val", alignment_value(paragraph.alignment)}});
            }
            xml_.close();
        }
        for (const Run& run : paragraph.runs) write_run(run);
        xml_.close();
    }

    void write_run(const Run& run) {
        xml_.open("w:r");
        if (run.bold || run.size_pt) {
            xml_.open("w:rPr");
            if (run.bold) xml_.empty("w:b");
            if (run.size_pt) {
                const std::string half_points = number(std::llround(*run.size_pt * 2.0));
                xml_.empty("w:sz", {{"w:val", half_points}});
                xml_.empty("w:szCs", {{"w:val", half_points}});
            }
            xml_.close();
        }
        if (run.page_break) xml_.empty("w:br", {{"w:type", "page"}});
        if (run.picture) write_picture(*run.picture);
        if (!run.text.empty()) xml_.text_element("w:t", run.text, {{"xml:space", "preserve"}});
        xml_.close();
    }

    void write_picture(const InlinePicture& picture) {
        const std::string id = number(++drawing_count_);
        const std::string name = "Picture " + id;
        const std::string cx = number(picture.width_emu);
        const std::string cy = number(picture.height_emu);
        xml_.open("w:drawing");
        xml_.open("wp:inline", {{"distT", "0"}, {"distB", "0"}, {"distL", "0"}, {"distR", "0"}});
        xml_.empty("wp:extent", {{"cx", cx}, {"cy", cy}});
        xml_.empty("wp:effectExtent", {{"l", "0"}, {"t", "0"}, {"r", "0"}, {"b", "0"}});
        xml_.empty("wp:docPr", {{"id", id}, {"name", name}});
        xml_.open("wp:cNvGraphicFramePr");
        xml_.empty("a:graphicFrameLocks", {{"noChangeAspect", "1"}});
        xml_.close();
        xml_.open("a:graphic");
        xml_.open("a:graphicData", {{"uri", "http://schemas.openxmlformats.org/drawingml/2006/picture"}});
        xml_.open("pic:pic");
        xml_.open("pic:nvPicPr");
        xml_.empty("pic:cNvPr",
                   {{"id", "0"}, {"name", media_name(picture.media, document_.media()[picture.media].format)}});
        xml_.empty("pic:cNvPicPr");
        xml_.close();
        xml_.open("pic:blipFill");
        xml_.empty("a:blip", {{"r:embed", media_relationship_id(picture.media)}});
        xml_.open("a:stretch");
        xml_.empty("a:fillRect");
        xml_.close();
        xml_.close();
        xml_.open("pic:spPr");
        xml_.open("a:xfrm");
        xml_.empty("a:off", {{"x", "0"}, {"y", "0"}});
        xml_.empty("a:ext", {{"cx", cx}, {"cy", cy}});
        xml_.close();
        xml_.open("a:prstGeom", {{"prst", "rect"}});
        xml_.empty("a:avLst");
        xml_.close();
        xml_.close();
        xml_.close();  // pic:pic
        xml_.close();  // a:graphicData
        xml_.close();  // a:graphic
        xml_.close();  // wp:inline
        xml_.close();  // w:drawing
    }

    void write_table(const Table& table) {
        long long total = 0;
        for (const long long width : table.column_widths_twips) total += width;
        xml_.open("w:tbl");
        xml_.open("w:tblPr");
        xml_.empty("w:tblStyle", {{"w:val", table.style_id}});
        xml_.empty("w:tblW", {{"w:w", number(total)}, {"w:type", "dxa"}});
        xml_.empty("w:tblLayout", {{"w:type", "fixed"}});
        // Header row and banded rows of the table style on; first column and last row off.
        xml_.empty("w:tblLook", {{"w:val", "0420"},
                                 {"w:firstRow", "1"},
                                 {"w:lastRow", "0"},
                                 {"w:firstColumn", "0"},
                                 {"w:lastColumn", "0"},
                                 {"w:noHBand", "0"},
                                 {"w:noVBand", "1"}});
        xml_.close();
        xml_.open("w:tblGrid");
        for (const long long width : table.column_widths_twips) xml_.empty("w:gridCol", {{"w:w", number(width)}});
        xml_.close();
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const auto& row = table.rows[r];
            const bool keep_next = table.keep_together && r + 1 < table.rows.size();
            xml_.open("w:tr");
            for (std::size_t column = 0; column < row.size(); ++column) {
                xml_.open("w:tc");
                xml_.open("w:tcPr");
                xml_.empty("w:tcW", {{"w:w", number(table.column_widths_twips[column])}, {"w:type", "dxa"}});
                xml_.close();
                write_paragraph(row[column], keep_next);
                xml_.close();
            }
            xml_.close();
        }
        xml_.close();
    }

    void write_section(const Section& section) {
        xml_.open("w:sectPr");
        Attributes size{{"w:w", number(section.page_width_twips)}, {"w:h", number(section.page_height_twips)}};
        if (section.orientation == Orientation::landscape) size.emplace_back("w:orient", "landscape");
        xml_.empty("w:pgSz", size);
        xml_.empty("w:pgMar", {{"w:top", number(section.top_margin_twips)},
                               {"w:right", number(section.right_margin_twips)},
                               {"w:bottom", number(section.bottom_margin_twips)},
                               {"w:left", number(section.left_margin_twips)},
                               {"w:header", "720"},
                               {"w:footer", "720"},
                               {"w:gutter", "0"}});
        xml_.close();
    }

    const Document& document_;
    XmlWriter xml_;
    long long drawing_count_ = 0;
};

}  // namespace

std::string document_xml(const Document& document) { return BodyWriter(document).write(); }

}  // namespace reports::docx::parts
