// A small figure-and-panels layer over cairo and pango: what the dashboard needs and no more.
// Sizes are given in inches and points; points become pixels at dpi / 72 when drawn.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/chart/color.h"
#include "reports/chart/raster.h"

namespace reports::chart {

enum class Marker { none, circle, square, diamond };
enum class LineStyle { solid, dashed };
enum class Grid { none, both, x_only };

// A series over numeric x values, joined by straight lines in the order given.
struct Line {
    std::vector<double> x;
    std::vector<double> y;
    Color color{};
    double width_pt = 1.5;
    Marker marker = Marker::none;
    LineStyle style = LineStyle::solid;
    std::string label;  // empty: no legend entry
    // Points whose flag holds get a hollow marker (a white centre in a ring of the line's
    // colour); without flags every marker is solid.
    std::vector<bool> hollow{};
    double marker_scale = 1.0;  // the marker's size as a multiple of the standard size
    // Points beyond the y axis (see Panel::fit_y) are shown as small markers just inside the
    // edge they lie beyond, hollow or solid as the point; otherwise they are clipped away.
    bool mark_beyond_y = false;
};

// A horizontal line across the whole panel.
struct ReferenceLine {
    double y = 0.0;
    Color color{};
    double width_pt = 1.0;
    LineStyle style = LineStyle::solid;
    std::string label;
};

// The area between a curve and zero, filled over each run of consecutive points whose
// `where` flag holds, from the run's first point to its last.
struct ZeroFill {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<bool> where;
    Color color{};
    double opacity = 1.0;
};

// A matrix drawn with the red-yellow-green map from `lower` to `upper`. cells[row][column];
// row 0 is drawn at the bottom, empty cells stay uncoloured. One tick per column and row.
struct HeatMap {
    std::vector<std::vector<std::optional<double>>> cells;
    double lower = -1.0;
    double upper = 1.0;
    std::vector<std::string> column_labels;
    std::vector<std::string> row_labels;
    double colorbar_shrink = 1.0;  // the colour bar's length as a fraction of the panel height
};

// One horizontal bar over a text category.
struct Bar {
    std::string label;
    double value = 0.0;
    Color color{};
};

struct Box {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    [[nodiscard]] bool overlaps(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
};

// A drawn text with its box in pixels, for checking the layout.
struct PlacedText {
    std::string text;
    Box box;
};

// Everything a panel has been given; read by the figure when it lays out and draws.
struct PanelContent {
    struct Drawn {
        bool reference;     // a ReferenceLine rather than a Line
        std::size_t index;  // into lines or references
    };
    std::vector<ZeroFill> fills;
    std::vector<Line> lines;
    std::vector<ReferenceLine> references;
    std::vector<Drawn> draw_order;  // lines and reference lines in the order added
    std::optional<HeatMap> heat_map;
    std::vector<Bar> bars;
    std::optional<Line> twin_line;
    std::string twin_title;
    Color twin_title_color{};
    std::string title;
    std::string x_title;
    std::string y_title;
    Grid grid = Grid::none;
    double grid_opacity = 1.0;
    bool legend = false;
    std::optional<std::pair<double, double>> y_fit;  // the y range the axis fits instead of the data's
    std::optional<std::pair<double, double>> x_fit;  // the x range the axis fits instead of the data's
    bool y_reversed = false;                         // y grows downwards, as a depth does
    bool y_from_zero = false;                        // y starts at 0 when no value lies below it
};

class Panel {
public:
    void plot(Line line);
    void reference_line(ReferenceLine line);
    void fill_to_zero(ZeroFill fill);
    void heat_map(HeatMap map);
    // Bars from the bottom of the panel to its top, in the order given.
    void bars(std::vector<Bar> bars);
    // A second y axis on the right sharing the x axis, with its own curve and a coloured title.
    void twin_y(Line line, std::string title, Color title_color);

    void set_title(std::string title) { content_.title = std::move(title); }
    void set_x_title(std::string title) { content_.x_title = std::move(title); }
    void set_y_title(std::string title) { content_.y_title = std::move(title); }
    void set_grid(Grid grid, double opacity) {
        content_.grid = grid;
        content_.grid_opacity = opacity;
    }
    // A legend without frame for the labelled lines, placed where it hides the least data.
    void show_legend() { content_.legend = true; }
    // The y axis fits the values from lo to hi (with the usual margin and nice ticks) rather
    // than every value plotted; what lies beyond is clipped.
    void fit_y(double lo, double hi) { content_.y_fit = std::pair{lo, hi}; }
    // The same for the x axis.
    void fit_x(double lo, double hi) { content_.x_fit = std::pair{lo, hi}; }
    // The y axis grows downwards (a depth axis: its smallest value at the top).
    void reverse_y() { content_.y_reversed = true; }
    // The y axis starts exactly at 0, without a margin below it, when no value lies below 0.
    void start_y_at_zero() { content_.y_from_zero = true; }

    [[nodiscard]] const PanelContent& content() const { return content_; }

private:
    PanelContent content_;
};

// What a drawn figure leaves: its pixels and where every text stands.
struct Drawing {
    Surface surface;
    std::vector<PlacedText> texts;
    std::vector<Box> plot_areas;  // one per panel, row by row
};

class Figure {
public:
    Figure(int rows, int columns, double width_in, double height_in);

    [[nodiscard]] Panel& panel(int row, int column);
    void set_background(Color color) { background_ = color; }
    void set_title(std::string text, double size_pt, bool bold, Color color);
    // A line under the title, centred like it; a figure without one is laid out as before.
    void set_subtitle(std::string text, double size_pt, Color color);
    // One line of text at the foot of the figure, left-aligned, below every panel.
    void set_footnote(std::string text, double size_pt, Color color);

    // Lays the panels out so that no titles, tick labels, axis titles or colour bars overlap,
    // and draws the figure at `dpi` on the figure background.
    [[nodiscard]] Drawing draw(double dpi) const;

private:
    int rows_;
    int columns_;
    double width_in_;
    double height_in_;
    Color background_{1.0, 1.0, 1.0};
    std::string title_;
    double title_size_pt_ = 12.0;
    bool title_bold_ = false;
    Color title_color_{};
    std::string subtitle_;
    double subtitle_size_pt_ = 10.0;
    Color subtitle_color_{};
    std::string footnote_;
    double footnote_size_pt_ = 8.0;
    Color footnote_color_{};
    std::vector<Panel> panels_;
};

}  // namespace reports::chart
