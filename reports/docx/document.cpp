#include "reports/docx/document.h"

#include <cmath>
#include <stdexcept>

#include "core/files.h"
#include "reports/docx/parts.h"
#include "reports/docx/zip_archive.h"

namespace reports::docx {
namespace {

Run text_run(std::string_view text) {
    Run run;
    run.text = std::string(text);
    return run;
}

}  // namespace

Paragraph& Document::add_paragraph(std::string_view text, std::string_view style_id) {
    Paragraph paragraph;
    paragraph.style_id = std::string(style_id);
    if (!text.empty()) paragraph.runs.push_back(text_run(text));
    return std::get<Paragraph>(body_.emplace_back(std::move(paragraph)));
}

void Document::add_page_break() {
    Run run;
    run.page_break = true;
    add_paragraph().runs.push_back(run);
}

Table& Document::add_table(const std::vector<std::vector<std::string>>& rows, std::string_view style_id,
                           const std::vector<double>& column_widths_in) {
    Table table;
    table.style_id = std::string(style_id);
    for (const double width : column_widths_in) {
        table.column_widths_twips.push_back(std::llround(width * TWIPS_PER_INCH));
    }
    for (const auto& row : rows) {
        if (row.size() != column_widths_in.size()) {
            throw std::invalid_argument("docx table row has " + std::to_string(row.size()) + " cells for " +
                                        std::to_string(column_widths_in.size()) + " columns");
        }
        auto& cells = table.rows.emplace_back();
        for (const auto& text : row) {
            Paragraph paragraph;
            paragraph.runs.push_back(text_run(text));
            cells.push_back(std::move(paragraph));
        }
    }
    return std::get<Table>(body_.emplace_back(std::move(table)));
}

Paragraph& Document::add_picture(const ImageFile& image, double width_in) {
    media_.push_back(Media{image.bytes, image.format});
    const double width_emu = width_in * EMU_PER_INCH;
    InlinePicture picture;
    picture.media = media_.size() - 1;
    picture.width_emu = std::llround(width_emu);
    picture.height_emu = std::llround(width_emu * image.height / image.width);
    Paragraph& paragraph = add_paragraph();
    Run run;
    run.picture = picture;
    paragraph.runs.push_back(run);
    return paragraph;
}

std::string Document::to_bytes() const {
    std::vector<ZipEntry> entries{
        {"[Content_Types].xml", parts::content_types_xml(*this)},
        {"_rels/.rels", parts::package_relationships_xml()},
        {"docProps/core.xml", parts::core_properties_xml(core_)},
        {"docProps/app.xml", parts::app_properties_xml()},
        {"word/document.xml", parts::document_xml(*this)},
        {"word/_rels/document.xml.rels", parts::document_relationships_xml(*this)},
        {"word/styles.xml", parts::styles_xml()},
        {"word/numbering.xml", parts::numbering_xml()},
        {"word/settings.xml", parts::settings_xml()},
    };
    for (std::size_t i = 0; i < media_.size(); ++i) {
        entries.push_back({"word/" + parts::media_name(i, media_[i].format), media_[i].bytes, false});
    }
    return zip_archive(entries);
}

void Document::save(const std::filesystem::path& path) const { core::write_file_atomic(path, to_bytes()); }

}  // namespace reports::docx
