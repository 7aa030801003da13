/*
 * Measures a table once and then draws chosen rows of it as often as needed. The constructor
 * resolves the style commands into per-cell values and grid rules, then shapes the texts, whose
 * line counts give the row heights. Drawing only reads these results, in three passes:
 * backgrounds, texts, then rules, so that later ones paint over earlier ones.
 */
#include "reports/pdf/table_layout.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

namespace reports::pdf::detail {
namespace {

constexpr double PADDING_X = 4.0;
constexpr double PADDING_Y = 3.0;
// Baseline distance as a multiple of font size. Measuring and drawing both use it, so the row
// heights match the space the lines take.
constexpr double LEADING_FACTOR = 1.2;
constexpr const char* CELL_FONT = "Helvetica";

struct Bounds {
    int first_column, first_row, last_column, last_row;
};

// Negative indices count from the end; the result is clamped to the table.
Bounds resolve(const CellRange& range, int columns, int rows) {
    // With 5 columns, -1 becomes 4, and -7 becomes -2, which is clamped to 0. The clamp needs a
    // count of at least 1, so the constructor returns for an empty table before resolving any
    // range.
    const auto index = [](int i, int count) { return std::clamp(i < 0 ? count + i : i, 0, count - 1); };
    return {index(range.first_column, columns), index(range.first_row, rows), index(range.last_column, columns),
            index(range.last_row, rows)};
}

}  // namespace

TableLayout::TableLayout(PangoContext* context, const Table& table)
    : columns_(static_cast<int>(table.column_widths.size())), column_widths_(table.column_widths) {
    const int rows = static_cast<int>(table.rows.size());
    for (const auto& row : table.rows) {
        if (row.size() != table.column_widths.size()) {
            throw std::invalid_argument("PDF table row has " + std::to_string(row.size()) + " cells for " +
                                        std::to_string(table.column_widths.size()) + " columns");
        }
    }
    // Left edges are running sums relative to the table: widths 50, 30 and 20 give edges 0, 50 and
    // 80 and a total of 100.
    for (const double w : column_widths_) {
        column_left_.push_back(width_);
        width_ += w;
    }
    cells_.resize(static_cast<std::size_t>(rows * columns_));
    // Leaves the row heights empty, so row_count() is 0 even for a table that has rows but no
    // columns.
    if (rows == 0 || columns_ == 0) return;

    // Besides the cell, the action receives the row's distance from the first row of the range,
    // which the banded backgrounds use to pick a colour.
    const auto for_each = [&](const CellRange& range, auto action) {
        const Bounds b = resolve(range, columns_, rows);
        for (int r = b.first_row; r <= b.last_row; ++r) {
            for (int c = b.first_column; c <= b.last_column; ++c)
                action(cells_[static_cast<std::size_t>(r * columns_ + c)], r - b.first_row);
        }
    };
    // Commands apply in order, so a later one overrides an earlier one on the same cell; plain and
    // banded backgrounds share one field. All of them must be applied before the texts are laid
    // out, because the font size decides where lines wrap and how tall rows are.
    for (const TableCommand& command : table.style) {
        if (const auto* background = std::get_if<Background>(&command)) {
            for_each(background->cells, [&](Cell& c, int) { c.background = background->color; });
        } else if (const auto* text = std::get_if<TextColor>(&command)) {
            for_each(text->cells, [&](Cell& c, int) { c.text_color = text->color; });
        } else if (const auto* size = std::get_if<FontSize>(&command)) {
            for_each(size->cells, [&](Cell& c, int) { c.font_size = size->size; });
        } else if (const auto* valign = std::get_if<Valign>(&command)) {
            for_each(valign->cells, [&](Cell& c, int) { c.alignment = valign->alignment; });
        } else if (const auto* bands = std::get_if<RowBackgrounds>(&command)) {
            if (bands->colors.empty()) continue;
            // Bands count from the range's own first row: with two colours on rows 1 to 4, rows 1
            // and 3 take the first and rows 2 and 4 the second.
            for_each(bands->cells, [&](Cell& c, int offset) {
                c.background = bands->colors[static_cast<std::size_t>(offset) % bands->colors.size()];
            });
        } else {
            const auto& grid = std::get<Grid>(command);
            const Bounds b = resolve(grid.cells, columns_, rows);
            rules_.push_back({b.first_column, b.first_row, b.last_column, b.last_row, grid.width, grid.color});
        }
    }

    // A large study's table repeats most of its texts (the varied values, the verdicts) down
    // its columns; a layout is only read once made, so cells of the same text, size and
    // width share one instead of shaping the text again.
    std::map<std::tuple<double, double, std::string_view>, PangoLayout*> laid_out;
    row_heights_.assign(static_cast<std::size_t>(rows), 0.0);
    for (int r = 0; r < rows; ++r) {
        double tallest = 0.0;
        for (int c = 0; c < columns_; ++c) {
            Cell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            // A column 60 wide leaves 52 for text. The floor of 1 matters for columns no wider
            // than the padding, since a width of zero or less would turn wrapping off.
            const double inner = std::max(1.0, column_widths_[static_cast<std::size_t>(c)] - 2 * PADDING_X);
            const std::string& text = table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // The key views the table's own strings, which outlive the map. Colour and vertical
            // alignment are left out because they are applied at drawing time and do not affect
            // the layout.
            const auto [same, fresh] = laid_out.try_emplace({cell.font_size, inner, text}, nullptr);
            if (fresh) {
                cell.text = plain_layout(context, {CELL_FONT, cell.font_size}, text, inner);
                // The map borrows the pointer; the cell owns the layout, and the cells are not
                // resized while the map is in use.
                same->second = cell.text.get();
            } else {
                // Takes a further reference, because each cell's LayoutPtr drops one when
                // destroyed.
                cell.text.reset(static_cast<PangoLayout*>(g_object_ref(same->second)));
            }
            cell.lines = line_count(cell.text.get());
            // The tallest cell sets the row: two lines at size 10 need 2 * 10 * 1.2 = 24, and the
            // padding makes the row 30.
            tallest = std::max(tallest, cell.lines * cell.font_size * LEADING_FACTOR);
        }
        row_heights_[static_cast<std::size_t>(r)] = tallest + 2 * PADDING_Y;
    }
}

// The rows are table row numbers, which need not be adjacent and may repeat; they must be below
// row_count(), which is not checked here.
void TableLayout::draw(cairo_t* cr, const std::vector<int>& rows, double x, double top) const {
    std::vector<double> row_top;
    double y = top;
    for (const int r : rows) {
        row_top.push_back(y);
        y += row_height(r);
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < columns_; ++c) {
            const Cell& cell = this->cell(rows[i], c);
            if (!cell.background) continue;
            cairo_set_source_rgb(cr, cell.background->r, cell.background->g, cell.background->b);
            cairo_rectangle(cr, x + column_left_[static_cast<std::size_t>(c)], row_top[i],
                            column_widths_[static_cast<std::size_t>(c)], row_height(rows[i]));
            cairo_fill(cr);
        }
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double height = row_height(rows[i]);
        for (int c = 0; c < columns_; ++c) {
            const Cell& cell = this->cell(rows[i], c);
            const double leading = cell.font_size * LEADING_FACTOR;
            const double text_height = cell.lines * leading;
            // Top alignment is the default. In a row 30 high, a text 12 high starts 3 below the
            // row's top when aligned to the top, 9 for middle and 15 for bottom.
            double text_top = row_top[i] + PADDING_Y;
            if (cell.alignment == VerticalAlignment::middle) text_top = row_top[i] + (height - text_height) / 2.0;
            if (cell.alignment == VerticalAlignment::bottom) text_top = row_top[i] + height - PADDING_Y - text_height;
            cairo_set_source_rgb(cr, cell.text_color.r, cell.text_color.g, cell.text_color.b);
            draw_lines(cr, cell.text.get(), 0, cell.lines, x + column_left_[static_cast<std::size_t>(c)] + PADDING_X,
                       text_top, leading);
        }
    }

    for (const GridRule& rule : rules_) {
        const double left = x + column_left_[static_cast<std::size_t>(rule.first_column)];
        const double right = x + column_left_[static_cast<std::size_t>(rule.last_column)] +
                             column_widths_[static_cast<std::size_t>(rule.last_column)];
        bool any = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Compares table row numbers, not positions in the list, so a rule stays with its rows
            // wherever they are drawn.
            if (rows[i] < rule.first_row || rows[i] > rule.last_row) continue;
            any = true;
            const double row_bottom = row_top[i] + row_height(rows[i]);
            cairo_move_to(cr, left, row_top[i]);
            cairo_line_to(cr, right, row_top[i]);
            cairo_move_to(cr, left, row_bottom);
            cairo_line_to(cr, right, row_bottom);
            // A range of n columns has n + 1 vertical edges. The last one uses the right edge
            // computed above, since the table's final column has no following left edge to look
            // up.
            for (int c = rule.first_column; c <= rule.last_column + 1; ++c) {
                const double edge = c <= rule.last_column ? x + column_left_[static_cast<std::size_t>(c)] : right;
                cairo_move_to(cr, edge, row_top[i]);
                cairo_line_to(cr, edge, row_bottom);
            }
        }
        if (!any) continue;
        cairo_set_source_rgb(cr, rule.color.r, rule.color.g, rule.color.b);
        cairo_set_line_width(cr, rule.width);
        // One stroke covers the rule's whole path, so edges shared by neighbouring rows are
        // painted once.
        cairo_stroke(cr);
    }
}

}  // namespace reports::pdf::detail
