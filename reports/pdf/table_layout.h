// A table measured for the page: resolved cell styles, laid-out cell texts and row heights,
// and the drawing of any run of its rows.
#pragma once

#include <optional>
#include <vector>

#include "reports/pdf/flowables.h"
#include "reports/pdf/text_layout.h"

namespace reports::pdf::detail {

class TableLayout {
public:
    // Measures every cell. Throws std::invalid_argument when a row's cell count differs
    // from the number of column widths.
    TableLayout(PangoContext* context, const Table& table);

    [[nodiscard]] int row_count() const { return static_cast<int>(row_heights_.size()); }
    [[nodiscard]] double row_height(int row) const { return row_heights_[static_cast<std::size_t>(row)]; }
    [[nodiscard]] double width() const { return width_; }

    // Draws the given rows one under another with the table's top-left corner at (x, top).
    void draw(cairo_t* cr, const std::vector<int>& rows, double x, double top) const;

private:
    struct Cell {
        LayoutPtr text;
        int lines = 0;
        std::optional<Color> background;
        Color text_color = BLACK;
        double font_size = 10.0;
        VerticalAlignment alignment = VerticalAlignment::bottom;
    };
    struct GridRule {
        int first_column, first_row, last_column, last_row;
        double width;
        Color color;
    };

    [[nodiscard]] const Cell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>(row * columns_ + column)];
    }

    int columns_ = 0;
    std::vector<double> column_widths_;
    std::vector<double> column_left_;
    double width_ = 0.0;
    std::vector<Cell> cells_;
    std::vector<double> row_heights_;
    std::vector<GridRule> rules_;
};

}  // namespace reports::pdf::detail
