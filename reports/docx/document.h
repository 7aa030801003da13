// A word-processing document of our own making, saved as an OOXML (DOCX) package: a body
// of paragraphs and tables, inline pictures, page breaks, one section's page set-up, the
// built-in styles the reports use and the core properties. Part writers live beside it,
// one per package part.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reports/image_file.h"

namespace reports::docx {

inline constexpr long long EMU_PER_INCH = 914400;
inline constexpr long long TWIPS_PER_INCH = 1440;

// Style IDs of the built-in styles that styles.xml defines.
inline constexpr std::string_view STYLE_NORMAL = "Normal";
inline constexpr std::string_view STYLE_TITLE = "Title";
inline constexpr std::string_view STYLE_SUBTITLE = "Subtitle";
inline constexpr std::string_view STYLE_HEADING_1 = "Heading1";
inline constexpr std::string_view STYLE_LIST_BULLET = "ListBullet";
inline constexpr std::string_view STYLE_LIGHT_SHADING_ACCENT_1 = "LightShading-Accent1";
inline constexpr std::string_view STYLE_TABLE_GRID = "TableGrid";

enum class Alignment { inherit, left, center, right };

struct InlinePicture {
    std::size_t media = 0;  // index into Document::media()
    long long width_emu = 0;
    long long height_emu = 0;
};

// A run holds text, a page break or a picture.
struct Run {
    std::string text;
    std::optional<double> size_pt;  // direct font size; the style's size when absent
    bool bold = false;
    bool page_break = false;
    std::optional<InlinePicture> picture;
};

struct Paragraph {
    std::string style_id;  // empty: the default paragraph style
    Alignment alignment = Alignment::inherit;
    std::vector<Run> runs;
};

// Every cell holds one paragraph.
struct Table {
    std::string style_id;
    // Keeps the rows on one page (each row's paragraphs keep with the next), so a short
    // table never leaves its header row alone at the foot of a page.
    bool keep_together = false;
    std::vector<long long> column_widths_twips;
    std::vector<std::vector<Paragraph>> rows;
};

using Block = std::variant<Paragraph, Table>;

enum class Orientation { portrait, landscape };

struct Section {
    long long page_width_twips = 12240;  // letter, 8.5 x 11 inches
    long long page_height_twips = 15840;
    Orientation orientation = Orientation::portrait;
    long long top_margin_twips = 1440;
    long long bottom_margin_twips = 1440;
    long long left_margin_twips = 1440;
    long long right_margin_twips = 1440;
};

struct CoreProperties {
    std::string title;
    std::string author;
    int revision = 1;
    std::chrono::system_clock::time_point created = std::chrono::system_clock::now();
};

struct Media {
    std::string bytes;
    ImageFormat format = ImageFormat::png;
};

class Document {
public:
    // A blank document: no blocks, one letter-size portrait section with 1-inch margins,
    // core properties created now.
    Document() = default;

    Paragraph& add_paragraph(std::string_view text = {}, std::string_view style_id = {});
    // A paragraph holding only a page break.
    void add_page_break();
    // A table of plain-text cells; every row must have one cell per column width.
    Table& add_table(const std::vector<std::vector<std::string>>& rows, std::string_view style_id,
                     const std::vector<double>& column_widths_in);
    // A paragraph of its own holding the picture at the given width, its height in proportion.
    Paragraph& add_picture(const ImageFile& image, double width_in);

    [[nodiscard]] std::vector<Block>& body() { return body_; }
    [[nodiscard]] const std::vector<Block>& body() const { return body_; }
    [[nodiscard]] const std::vector<Media>& media() const { return media_; }
    [[nodiscard]] Section& section() { return section_; }
    [[nodiscard]] const Section& section() const { return section_; }
    [[nodiscard]] CoreProperties& core_properties() { return core_; }
    [[nodiscard]] const CoreProperties& core_properties() const { return core_; }

    // The package's bytes. Entries carry a fixed time stamp, so the same document gives the
    // same bytes apart from its creation time.
    [[nodiscard]] std::string to_bytes() const;
    // Writes the package through a temporary file renamed over path.
    void save(const std::filesystem::path& path) const;

private:
    std::vector<Block> body_;
    std::vector<Media> media_;
    Section section_;
    CoreProperties core_;
};

}  // namespace reports::docx
