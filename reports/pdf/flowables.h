// What a PDF document is made of: flowables laid one after another into the page frame.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reports/color.h"
#include "reports/pdf/styles.h"

namespace reports::pdf {

// Text in the simple markup: "<b>" and "</b>" enclose bold text, "&amp;", "&lt;" and
// "&gt;" stand for the three markup characters. Wraps at the frame width and continues
// on the next page when it does not fit.
struct Paragraph {
    std::string markup;
    ParagraphStyle style;
};

// Fixed vertical space; dropped at a page break.
struct Spacer {
    double height = 0.0;
};

// The bytes of an image file the program itself made, so known to be a good image.
struct KnownImage {
    std::string_view bytes;  // the file as it should be
};

// A PNG or JPEG file drawn at exactly the given size, centred in the frame. The file is
// always read, so a missing or unreadable file fails as ever. An 8-bit grey or RGB PNG
// goes into the PDF with its compressed rows as they are; it is decoded only to check it,
// and not at all when it holds exactly the known bytes.
struct Image {
    std::filesystem::path path;
    double width = 0.0;
    double height = 0.0;
    std::optional<KnownImage> known = std::nullopt;
};

// Starts a new page unless the current one is still empty.
struct PageBreak {};

enum class VerticalAlignment { top, middle, bottom };

// A block of cells addressed by first and last column and row; negative numbers count
// from the end (-1 is the last).
struct CellRange {
    int first_column = 0;
    int first_row = 0;
    int last_column = -1;
    int last_row = -1;
};

// Style commands, applied in the order given.
struct Background {
    CellRange cells;
    Color color;
};
struct TextColor {
    CellRange cells;
    Color color;
};
// Rules around and between all cells of the range.
struct Grid {
    CellRange cells;
    double width = 0.5;
    Color color = BLACK;
};
struct FontSize {
    CellRange cells;
    double size = 10.0;
};
struct Valign {
    CellRange cells;
    VerticalAlignment alignment = VerticalAlignment::bottom;
};
// Rows of the range take the colours in turn, starting with the first.
struct RowBackgrounds {
    CellRange cells;
    std::vector<Color> colors;
};
using TableCommand = std::variant<Background, TextColor, Grid, FontSize, Valign, RowBackgrounds>;

// Plain-text cells (not markup) in fixed column widths, centred in the frame. The first
// repeat_rows rows are drawn again at the top of every page the table continues onto.
// Text wraps inside its cell; cells without a font size command use 10 points, black
// text and bottom alignment.
struct Table {
    std::vector<std::vector<std::string>> rows;
    std::vector<double> column_widths;
    std::vector<TableCommand> style;
    int repeat_rows = 0;
};

using Flowable = std::variant<Paragraph, Spacer, Image, PageBreak, Table>;

}  // namespace reports::pdf
