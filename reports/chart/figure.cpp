#include "reports/chart/figure.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "reports/chart/text.h"
#include "reports/chart/ticks.h"

namespace reports::chart {

void Panel::plot(Line line) {
    content_.draw_order.push_back({false, content_.lines.size()});
    content_.lines.push_back(std::move(line));
}

void Panel::reference_line(ReferenceLine line) {
    content_.draw_order.push_back({true, content_.references.size()});
    content_.references.push_back(std::move(line));
}

void Panel::fill_to_zero(ZeroFill fill) { content_.fills.push_back(std::move(fill)); }
void Panel::heat_map(HeatMap map) { content_.heat_map = std::move(map); }
void Panel::bars(std::vector<Bar> bars) { content_.bars = std::move(bars); }

void Panel::twin_y(Line line, std::string title, Color title_color) {
    content_.twin_line = std::move(line);
    content_.twin_title = std::move(title);
    content_.twin_title_color = title_color;
}

Figure::Figure(int rows, int columns, double width_in, double height_in)
    : rows_(rows), columns_(columns), width_in_(width_in), height_in_(height_in),
      panels_(static_cast<std::size_t>(rows) * columns) {
    if (rows < 1 || columns < 1 || !(width_in > 0.0) || !(height_in > 0.0)) {
        throw std::invalid_argument("A chart figure needs at least one panel and a positive size.");
    }
}

Panel& Figure::panel(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        throw std::out_of_range("The chart figure has no such panel.");
    }
    return panels_[static_cast<std::size_t>(row) * columns_ + column];
}

void Figure::set_title(std::string text, double size_pt, bool bold, Color color) {
    title_ = std::move(text);
    title_size_pt_ = size_pt;
    title_bold_ = bold;
    title_color_ = color;
}

namespace {

constexpr Color BLACK{0.0, 0.0, 0.0};
constexpr Color WHITE{1.0, 1.0, 1.0};
constexpr Color GRID_GRAY{0xb0 / 255.0, 0xb0 / 255.0, 0xb0 / 255.0};

// Sizes in points, after the usual conventions of scientific plots.
constexpr double TICK_LENGTH_PT = 3.5;
constexpr double TICK_PAD_PT = 3.5;
constexpr double AXIS_TITLE_PAD_PT = 4.0;
constexpr double PANEL_TITLE_PAD_PT = 6.0;
constexpr double PANEL_TITLE_SCALE = 1.2;
constexpr double SPINE_WIDTH_PT = 0.8;
constexpr double GRID_WIDTH_PT = 0.8;
constexpr double MARKER_SIZE_PT = 6.0;
constexpr double OUTER_PAD_PT = 8.0;
constexpr double PANEL_GAP_PT = 12.0;
constexpr double COLORBAR_PAD_PT = 10.0;
constexpr double COLORBAR_ASPECT = 20.0;
constexpr double DATA_MARGIN = 0.05;
constexpr double BAR_THICKNESS = 0.8;

// Pixel sizes at one resolution.
struct Metrics {
    double px_per_pt;
    double tick_length;
    double tick_pad;
    double axis_title_pad;
    double panel_title_pad;
    double font_px;  // the base text size in pixels

    explicit Metrics(double dpi)
        : px_per_pt(dpi / 72.0), tick_length(TICK_LENGTH_PT * px_per_pt), tick_pad(TICK_PAD_PT * px_per_pt),
          axis_title_pad(AXIS_TITLE_PAD_PT * px_per_pt), panel_title_pad(PANEL_TITLE_PAD_PT * px_per_pt),
          font_px(text_defaults().size_pt * px_per_pt) {}
};

TextStyle base_style(Color color = BLACK) { return {text_defaults().size_pt, false, color}; }
TextStyle panel_title_style() {
    return {text_defaults().size_pt * PANEL_TITLE_SCALE, text_defaults().bold_titles, BLACK};
}

// One axis: its limits and its ticks, each with a label (an empty label draws only the mark).
struct Axis {
    double lo = 0.0;
    double hi = 1.0;
    std::vector<double> ticks;
    std::vector<std::string> labels;
    double label_extent = 0.0;  // widest label (vertical axes) or tallest label (horizontal)
};

struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void add(double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    [[nodiscard]] bool empty() const { return lo > hi; }
};

Axis numeric_axis(Range range, double length, bool horizontal, bool from_zero, TextPainter& painter) {
    if (range.empty()) range = {0.0, 1.0};
    const TextStyle style = base_style();
    const double label_height = painter.measure("0", style).height;
    int max_ticks = static_cast<int>(length / (horizontal ? 5.0 * label_height : 2.5 * label_height));
    max_ticks = std::clamp(max_ticks, 3, 10);
    for (;; --max_ticks) {
        Scale scale = nice_scale(range.lo, range.hi, max_ticks, DATA_MARGIN);
        if (from_zero && range.lo >= 0.0) {
            scale.lo = 0.0;
            std::erase_if(scale.ticks, [](double t) { return t < 0.0; });
        }
        Axis axis{scale.lo, scale.hi, scale.ticks, {}, 0.0};
        double total = 0.0;
        for (const double tick : axis.ticks) {
            axis.labels.push_back(tick_text(tick, scale.decimals));
            const TextSize size = painter.measure(axis.labels.back(), style);
            total += horizontal ? size.width + label_height : size.height * 1.5;
            axis.label_extent = std::max(axis.label_extent, horizontal ? size.height : size.width);
        }
        if (total <= length || max_ticks <= 2) return axis;
    }
}

// Ticks at the centres of cells or categories; labels are thinned to every n-th one when
// they would otherwise touch.
Axis category_axis(const std::vector<std::string>& names, double lo, double hi, double first_centre, double length,
                   bool horizontal, TextPainter& painter) {
    Axis axis{lo, hi, {}, {}, 0.0};
    const TextStyle style = base_style();
    double largest = 0.0;
    for (const auto& name : names) {
        const TextSize size = painter.measure(name, style);
        largest = std::max(largest, horizontal ? size.width : size.height);
        axis.label_extent = std::max(axis.label_extent, horizontal ? size.height : size.width);
    }
    const double spacing = names.empty() ? length : length / (hi - lo);
    const double gap = painter.measure("0", style).height * (horizontal ? 0.6 : 0.2);
    const auto every = static_cast<std::size_t>(std::max(1.0, std::ceil((largest + gap) / spacing)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        axis.ticks.push_back(first_centre + static_cast<double>(i));
        axis.labels.push_back(i % every == 0 ? names[i] : std::string{});
    }
    return axis;
}

double widest(const std::vector<std::string>& texts, TextPainter& painter) {
    double width = 0.0;
    for (const auto& text : texts) width = std::max(width, painter.measure(text, base_style()).width);
    return width;
}

// A panel's axes for a plot area of w x h pixels, and the room its decorations take on
// each side of that area.
struct PanelPlan {
    Axis x;
    Axis y;
    std::optional<Axis> twin;
    std::optional<Axis> colorbar;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

PanelPlan plan_panel(const PanelContent& content, double w, double h, TextPainter& painter, const Metrics& m) {
    PanelPlan plan;
    if (content.heat_map) {
        const HeatMap& map = *content.heat_map;
        const double columns = static_cast<double>(map.column_labels.size());
        const double rows = static_cast<double>(map.row_labels.size());
        plan.x = category_axis(map.column_labels, 0.0, std::max(columns, 1.0), 0.5, w, true, painter);
        plan.y = category_axis(map.row_labels, 0.0, std::max(rows, 1.0), 0.5, h, false, painter);
        const double bar_length = h * map.colorbar_shrink;
        Axis bar{map.lower, map.upper, {}, {}, 0.0};
        const double label_height = painter.measure("0", base_style()).height;
        const int max_ticks = std::clamp(static_cast<int>(bar_length / (2.5 * label_height)), 2, 10);
        const Scale scale = nice_ticks(map.lower, map.upper, max_ticks);
        for (const double tick : scale.ticks) {
            bar.ticks.push_back(tick);
            bar.labels.push_back(tick_text(tick, scale.decimals));
        }
        bar.label_extent = widest(bar.labels, painter);
        plan.colorbar = bar;
    } else if (!content.bars.empty()) {
        Range values;
        values.add(0.0);
        std::vector<std::string> names;
        for (const Bar& bar : content.bars) {
            values.add(bar.value);
            names.push_back(bar.label);
        }
        plan.x = numeric_axis(values, w, true, true, painter);
        const double n = static_cast<double>(content.bars.size());
        const double span = (n - 1.0) + BAR_THICKNESS;
        plan.y = category_axis(names, -BAR_THICKNESS / 2 - DATA_MARGIN * span,
                               n - 1.0 + BAR_THICKNESS / 2 + DATA_MARGIN * span, 0.0, h, false, painter);
    } else {
        Range xs;
        Range ys;
        for (const Line& line : content.lines) {
            for (const double v : line.x) xs.add(v);
            for (const double v : line.y) ys.add(v);
        }
        for (const ReferenceLine& line : content.references) ys.add(line.y);
        for (const ZeroFill& fill : content.fills) {
            for (const double v : fill.x) xs.add(v);
            for (std::size_t i = 0; i < fill.y.size() && i < fill.where.size(); ++i) {
                if (!fill.where[i]) continue;
                ys.add(fill.y[i]);
                ys.add(0.0);
            }
        }
        if (content.twin_line) {
            Range twin;
            for (const double v : content.twin_line->x) xs.add(v);
            for (const double v : content.twin_line->y) twin.add(v);
            plan.twin = numeric_axis(twin, h, false, false, painter);
            plan.twin->label_extent = widest(plan.twin->labels, painter);
        }
        plan.x = numeric_axis(xs, w, true, false, painter);
        plan.y = numeric_axis(ys, h, false, false, painter);
    }
    if (!content.heat_map) plan.y.label_extent = widest(plan.y.labels, painter);

    const TextSize label_size = painter.measure("0", base_style());
    const double tick_room = m.tick_length + m.tick_pad;

    plan.left = tick_room + plan.y.label_extent;
    if (!content.y_title.empty()) {
        plan.left += m.axis_title_pad + painter.measure(content.y_title, base_style(), true).width;
    }
    plan.bottom = tick_room + plan.x.label_extent;
    if (!content.x_title.empty()) {
        plan.bottom += m.axis_title_pad + painter.measure(content.x_title, base_style()).height;
    }
    plan.top = label_size.height / 2;  // the top y tick label reaches above the area
    if (!content.title.empty()) {
        plan.top = std::max(plan.top, m.panel_title_pad + painter.measure(content.title, panel_title_style()).height);
    }
    plan.right = 0.0;
    if (plan.twin) {
        plan.right = tick_room + plan.twin->label_extent;
        if (!content.twin_title.empty()) {
            plan.right += m.axis_title_pad + painter.measure(content.twin_title, base_style(), true).width;
        }
    }
    if (plan.colorbar) {
        const double bar_width = h * content.heat_map->colorbar_shrink / COLORBAR_ASPECT;
        plan.right = COLORBAR_PAD_PT * m.px_per_pt + bar_width + tick_room + plan.colorbar->label_extent;
    }
    // The last x tick label may reach past the right edge of the area.
    for (std::size_t i = 0; i < plan.x.ticks.size(); ++i) {
        if (plan.x.labels[i].empty()) continue;
        const double centre = (plan.x.ticks[i] - plan.x.lo) / (plan.x.hi - plan.x.lo) * w;
        const double half = painter.measure(plan.x.labels[i], base_style()).width / 2;
        plan.right = std::max(plan.right, centre + half - w);
        plan.left = std::max(plan.left, half - centre);
    }
    return plan;
}

void set_color(cairo_t* cr, Color c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void set_dashes(cairo_t* cr, LineStyle style, double width_px) {
    if (style == LineStyle::dashed) {
        const std::array<double, 2> pattern{3.7 * width_px, 1.6 * width_px};
        cairo_set_dash(cr, pattern.data(), 2, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
}

void draw_marker(cairo_t* cr, Marker marker, double x, double y, double size_px, Color color) {
    if (marker == Marker::none) return;
    set_color(cr, color);
    if (marker == Marker::circle) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, size_px / 2, 0.0, 2.0 * 3.14159265358979323846);
    } else {
        const double half = size_px * 0.42;
        cairo_rectangle(cr, x - half, y - half, 2 * half, 2 * half);
    }
    cairo_fill(cr);
}

// Draws one panel whose plot area and axes have been laid out.
class PanelPainter {
public:
    PanelPainter(cairo_t* cr, TextPainter& painter, const Metrics& m, const PanelContent& content,
                 const PanelPlan& plan, Box area, std::vector<PlacedText>& texts)
        : cr_(cr), painter_(painter), m_(m), content_(content), plan_(plan), area_(area), texts_(texts) {}

    void draw() {
        set_color(cr_, WHITE);
        cairo_rectangle(cr_, area_.x0, area_.y0, area_.x1 - area_.x0, area_.y1 - area_.y0);
        cairo_fill(cr_);
        cairo_save(cr_);
        cairo_rectangle(cr_, area_.x0, area_.y0, area_.x1 - area_.x0, area_.y1 - area_.y0);
        cairo_clip(cr_);
        draw_grid();
        if (content_.heat_map) draw_heat_map();
        draw_bars();
        for (const ZeroFill& fill : content_.fills) draw_fill(fill);
        for (const auto& drawn : content_.draw_order) {
            if (drawn.reference) {
                draw_reference(content_.references[drawn.index]);
            } else {
                draw_line(content_.lines[drawn.index], plan_.y);
            }
        }
        if (content_.twin_line && plan_.twin) draw_line(*content_.twin_line, *plan_.twin);
        cairo_restore(cr_);
        draw_frame_and_ticks();
        draw_titles();
        if (content_.legend) draw_legend();
        if (plan_.colorbar) draw_colorbar();
    }

private:
    [[nodiscard]] double px(double v) const {
        return area_.x0 + (v - plan_.x.lo) / (plan_.x.hi - plan_.x.lo) * (area_.x1 - area_.x0);
    }
    [[nodiscard]] double py(double v, const Axis& axis) const {
        return area_.y1 - (v - axis.lo) / (axis.hi - axis.lo) * (area_.y1 - area_.y0);
    }
    [[nodiscard]] double py(double v) const { return py(v, plan_.y); }

    void text(const std::string& s, const TextStyle& style, double x, double y, bool rotated = false) {
        if (s.empty()) return;
        const TextSize size = painter_.measure(s, style, rotated);
        painter_.draw(s, style, x, y, rotated);
        texts_.push_back({s, {x, y, x + size.width, y + size.height}});
    }

    void draw_grid() {
        if (content_.grid == Grid::none) return;
        set_color(cr_, GRID_GRAY, content_.grid_opacity);
        cairo_set_line_width(cr_, GRID_WIDTH_PT * m_.px_per_pt);
        set_dashes(cr_, LineStyle::solid, 1.0);
        for (const double t : plan_.x.ticks) {
            cairo_move_to(cr_, px(t), area_.y0);
            cairo_line_to(cr_, px(t), area_.y1);
        }
        if (content_.grid == Grid::both) {
            for (const double t : plan_.y.ticks) {
                cairo_move_to(cr_, area_.x0, py(t));
                cairo_line_to(cr_, area_.x1, py(t));
            }
        }
        cairo_stroke(cr_);
    }

    void draw_heat_map() {
        const HeatMap& map = *content_.heat_map;
        const double span = map.upper - map.lower;
        for (std::size_t row = 0; row < map.cells.size(); ++row) {
            for (std::size_t column = 0; column < map.cells[row].size(); ++column) {
                const auto& cell = map.cells[row][column];
                if (!cell) continue;
                set_color(cr_, rdylgn(span > 0.0 ? (*cell - map.lower) / span : 0.5));
                const double x0 = std::floor(px(static_cast<double>(column)));
                const double x1 = std::ceil(px(static_cast<double>(column) + 1.0));
                const double y0 = std::floor(py(static_cast<double>(row) + 1.0));
                const double y1 = std::ceil(py(static_cast<double>(row)));
                cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
                cairo_fill(cr_);
            }
        }
    }

    void draw_bars() {
        for (std::size_t i = 0; i < content_.bars.size(); ++i) {
            const Bar& bar = content_.bars[i];
            const double centre = static_cast<double>(i);
            const double x0 = px(std::min(0.0, bar.value));
            const double x1 = px(std::max(0.0, bar.value));
            const double y0 = py(centre + BAR_THICKNESS / 2);
            const double y1 = py(centre - BAR_THICKNESS / 2);
            set_color(cr_, bar.color);
            cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
            cairo_fill(cr_);
        }
    }

    void draw_fill(const ZeroFill& fill) {
        const std::size_t n = std::min({fill.x.size(), fill.y.size(), fill.where.size()});
        set_color(cr_, fill.color, fill.opacity);
        std::size_t i = 0;
        while (i < n) {
            if (!fill.where[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end + 1 < n && fill.where[end + 1]) ++end;
            if (end > i) {
                cairo_move_to(cr_, px(fill.x[i]), py(0.0));
                for (std::size_t k = i; k <= end; ++k) cairo_line_to(cr_, px(fill.x[k]), py(fill.y[k]));
                cairo_line_to(cr_, px(fill.x[end]), py(0.0));
                cairo_close_path(cr_);
                cairo_fill(cr_);
            }
            i = end + 1;
        }
    }

    void draw_line(const Line& line, const Axis& y_axis) {
        const std::size_t n = std::min(line.x.size(), line.y.size());
        const double width = line.width_pt * m_.px_per_pt;
        if (n >= 2) {
            set_color(cr_, line.color);
            cairo_set_line_width(cr_, width);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            set_dashes(cr_, line.style, width);
            cairo_move_to(cr_, px(line.x[0]), py(line.y[0], y_axis));
            for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr_, px(line.x[i]), py(line.y[i], y_axis));
            cairo_stroke(cr_);
        }
        for (std::size_t i = 0; i < n; ++i) {
            draw_marker(cr_, line.marker, px(line.x[i]), py(line.y[i], y_axis), MARKER_SIZE_PT * m_.px_per_pt,
                        line.color);
        }
    }

    void draw_reference(const ReferenceLine& line) {
        const double width = line.width_pt * m_.px_per_pt;
        set_color(cr_, line.color);
        cairo_set_line_width(cr_, width);
        set_dashes(cr_, line.style, width);
        cairo_move_to(cr_, area_.x0, py(line.y));
        cairo_line_to(cr_, area_.x1, py(line.y));
        cairo_stroke(cr_);
    }

    void draw_frame_and_ticks() {
        const double width = SPINE_WIDTH_PT * m_.px_per_pt;
        set_color(cr_, BLACK);
        cairo_set_line_width(cr_, width);
        set_dashes(cr_, LineStyle::solid, width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        cairo_rectangle(cr_, area_.x0, area_.y0, area_.x1 - area_.x0, area_.y1 - area_.y0);
        cairo_stroke(cr_);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);

        const TextStyle style = base_style();
        const double label_offset = m_.tick_length + m_.tick_pad;
        for (std::size_t i = 0; i < plan_.x.ticks.size(); ++i) {
            const double x = px(plan_.x.ticks[i]);
            cairo_move_to(cr_, x, area_.y1);
            cairo_line_to(cr_, x, area_.y1 + m_.tick_length);
            cairo_stroke(cr_);
            const TextSize size = painter_.measure(plan_.x.labels[i], style);
            text(plan_.x.labels[i], style, x - size.width / 2, area_.y1 + label_offset);
        }
        for (std::size_t i = 0; i < plan_.y.ticks.size(); ++i) {
            const double y = py(plan_.y.ticks[i]);
            cairo_move_to(cr_, area_.x0, y);
            cairo_line_to(cr_, area_.x0 - m_.tick_length, y);
            cairo_stroke(cr_);
            const TextSize size = painter_.measure(plan_.y.labels[i], style);
            text(plan_.y.labels[i], style, area_.x0 - label_offset - size.width, y - size.height / 2);
        }
        if (plan_.twin) {
            for (std::size_t i = 0; i < plan_.twin->ticks.size(); ++i) {
                const double y = py(plan_.twin->ticks[i], *plan_.twin);
                cairo_move_to(cr_, area_.x1, y);
                cairo_line_to(cr_, area_.x1 + m_.tick_length, y);
                cairo_stroke(cr_);
                const TextSize size = painter_.measure(plan_.twin->labels[i], style);
                text(plan_.twin->labels[i], style, area_.x1 + label_offset, y - size.height / 2);
            }
        }
    }

    void draw_titles() {
        const TextStyle style = base_style();
        const double centre_x = (area_.x0 + area_.x1) / 2;
        const double centre_y = (area_.y0 + area_.y1) / 2;
        const double tick_room = m_.tick_length + m_.tick_pad;
        if (!content_.title.empty()) {
            const TextStyle title_style = panel_title_style();
            const TextSize size = painter_.measure(content_.title, title_style);
            text(content_.title, title_style, centre_x - size.width / 2, area_.y0 - m_.panel_title_pad - size.height);
        }
        if (!content_.x_title.empty()) {
            const TextSize size = painter_.measure(content_.x_title, style);
            text(content_.x_title, style, centre_x - size.width / 2,
                 area_.y1 + tick_room + plan_.x.label_extent + m_.axis_title_pad);
        }
        if (!content_.y_title.empty()) {
            const TextSize size = painter_.measure(content_.y_title, style, true);
            text(content_.y_title, style,
                 area_.x0 - tick_room - plan_.y.label_extent - m_.axis_title_pad - size.width,
                 centre_y - size.height / 2, true);
        }
        if (plan_.twin && !content_.twin_title.empty()) {
            const TextStyle twin_style = base_style(content_.twin_title_color);
            const TextSize size = painter_.measure(content_.twin_title, twin_style, true);
            text(content_.twin_title, twin_style, area_.x1 + tick_room + plan_.twin->label_extent + m_.axis_title_pad,
                 centre_y - size.height / 2, true);
        }
    }

    struct LegendEntry {
        std::string label;
        Color color;
        double width_pt;
        LineStyle style;
        Marker marker;
    };

    void draw_legend() {
        std::vector<LegendEntry> entries;
        for (const auto& drawn : content_.draw_order) {
            if (drawn.reference) {
                const ReferenceLine& line = content_.references[drawn.index];
                if (!line.label.empty()) entries.push_back({line.label, line.color, line.width_pt, line.style, Marker::none});
            } else {
                const Line& line = content_.lines[drawn.index];
                if (!line.label.empty()) entries.push_back({line.label, line.color, line.width_pt, line.style, line.marker});
            }
        }
        if (entries.empty()) return;

        const TextStyle style = base_style();
        const double em = m_.font_px;
        const double handle = 2.0 * em;
        const double handle_pad = 0.8 * em;
        const double spacing = 0.5 * em;
        const double border = 0.4 * em;
        const double inset = 0.5 * em;
        double text_width = 0.0;
        double text_height = 0.0;
        for (const auto& entry : entries) {
            const TextSize size = painter_.measure(entry.label, style);
            text_width = std::max(text_width, size.width);
            text_height = std::max(text_height, size.height);
        }
        const double n = static_cast<double>(entries.size());
        const double width = 2 * border + handle + handle_pad + text_width;
        const double height = 2 * border + n * text_height + (n - 1) * spacing;

        const Box box = best_legend_box(width, height, inset);
        double y = box.y0 + border;
        for (const auto& entry : entries) {
            const double mid = y + text_height / 2;
            const double line_width = entry.width_pt * m_.px_per_pt;
            set_color(cr_, entry.color);
            cairo_set_line_width(cr_, line_width);
            set_dashes(cr_, entry.style, line_width);
            cairo_move_to(cr_, box.x0 + border, mid);
            cairo_line_to(cr_, box.x0 + border + handle, mid);
            cairo_stroke(cr_);
            draw_marker(cr_, entry.marker, box.x0 + border + handle / 2, mid, MARKER_SIZE_PT * m_.px_per_pt,
                        entry.color);
            text(entry.label, style, box.x0 + border + handle + handle_pad, y);
            y += text_height + spacing;
        }
    }

    // The candidate place that covers the fewest points of the drawn data.
    Box best_legend_box(double width, double height, double inset) {
        std::vector<std::pair<double, double>> points;
        auto sample = [&points](double x0, double y0, double x1, double y1) {
            for (int k = 0; k <= 16; ++k) {
                const double t = k / 16.0;
                points.emplace_back(x0 + t * (x1 - x0), y0 + t * (y1 - y0));
            }
        };
        for (const Line& line : content_.lines) {
            const std::size_t n = std::min(line.x.size(), line.y.size());
            for (std::size_t i = 0; i < n; ++i) {
                points.emplace_back(px(line.x[i]), py(line.y[i]));
                if (i + 1 < n) sample(px(line.x[i]), py(line.y[i]), px(line.x[i + 1]), py(line.y[i + 1]));
            }
        }
        for (const ReferenceLine& line : content_.references) sample(area_.x0, py(line.y), area_.x1, py(line.y));

        const double left = area_.x0 + inset;
        const double right = area_.x1 - inset - width;
        const double top = area_.y0 + inset;
        const double bottom = area_.y1 - inset - height;
        const double middle_x = (area_.x0 + area_.x1 - width) / 2;
        const double middle_y = (area_.y0 + area_.y1 - height) / 2;
        const std::array<std::pair<double, double>, 9> corners{{{right, top},
                                                                {left, top},
                                                                {left, bottom},
                                                                {right, bottom},
                                                                {right, middle_y},
                                                                {left, middle_y},
                                                                {middle_x, bottom},
                                                                {middle_x, top},
                                                                {middle_x, middle_y}}};
        Box best{};
        std::size_t best_count = std::numeric_limits<std::size_t>::max();
        for (const auto& [x, y] : corners) {
            const Box candidate{x, y, x + width, y + height};
            const auto count = static_cast<std::size_t>(std::count_if(points.begin(), points.end(), [&](const auto& p) {
                return p.first >= candidate.x0 && p.first <= candidate.x1 && p.second >= candidate.y0 &&
                       p.second <= candidate.y1;
            }));
            if (count < best_count) {
                best_count = count;
                best = candidate;
            }
        }
        return best;
    }

    void draw_colorbar() {
        const HeatMap& map = *content_.heat_map;
        const Axis& axis = *plan_.colorbar;
        const double area_height = area_.y1 - area_.y0;
        const double length = area_height * map.colorbar_shrink;
        const double bar_width = length / COLORBAR_ASPECT;
        const double x0 = area_.x1 + COLORBAR_PAD_PT * m_.px_per_pt;
        const double y0 = area_.y0 + (area_height - length) / 2;
        const double y1 = y0 + length;

        // The map is linear between its anchors, so a gradient through them draws it exactly.
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, y1, 0.0, y0);
        for (int k = 0; k <= 10; ++k) {
            const Color c = rdylgn(k / 10.0);
            cairo_pattern_add_color_stop_rgb(gradient, k / 10.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr_, gradient);
        cairo_rectangle(cr_, x0, y0, bar_width, length);
        cairo_fill(cr_);
        cairo_pattern_destroy(gradient);

        const double line_width = SPINE_WIDTH_PT * m_.px_per_pt;
        set_color(cr_, BLACK);
        cairo_set_line_width(cr_, line_width);
        set_dashes(cr_, LineStyle::solid, line_width);
        cairo_rectangle(cr_, x0, y0, bar_width, length);
        cairo_stroke(cr_);
        const TextStyle style = base_style();
        for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
            const double y = y1 - (axis.ticks[i] - axis.lo) / (axis.hi - axis.lo) * length;
            cairo_move_to(cr_, x0 + bar_width, y);
            cairo_line_to(cr_, x0 + bar_width + m_.tick_length, y);
            cairo_stroke(cr_);
            const TextSize size = painter_.measure(axis.labels[i], style);
            text(axis.labels[i], style, x0 + bar_width + m_.tick_length + m_.tick_pad, y - size.height / 2);
        }
        texts_.push_back({"colour bar", {x0, y0, x0 + bar_width, y1}});
    }

    cairo_t* cr_;
    TextPainter& painter_;
    const Metrics& m_;
    const PanelContent& content_;
    const PanelPlan& plan_;
    Box area_;
    std::vector<PlacedText>& texts_;
};

}  // namespace

Drawing Figure::draw(double dpi) const {
    const int width = static_cast<int>(std::lround(width_in_ * dpi));
    const int height = static_cast<int>(std::lround(height_in_ * dpi));
    if (width < 1 || height < 1) throw std::invalid_argument("A chart figure needs at least one pixel each way.");
    Drawing drawing{Surface(width, height), {}, {}};
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(drawing.surface.get()),
                                                                      cairo_destroy);
    cairo_t* cr = context.get();
    set_color(cr, background_);
    cairo_paint(cr);

    {
        TextPainter painter(cr, dpi);
        const Metrics m(dpi);
        const double outer = OUTER_PAD_PT * m.px_per_pt;
        const double gap = PANEL_GAP_PT * m.px_per_pt;
        const TextStyle title_style{title_size_pt_, title_bold_, title_color_};
        const TextSize title_size = title_.empty() ? TextSize{} : painter.measure(title_, title_style);
        const double title_block = title_.empty() ? 0.0 : title_size.height + outer;

        // Decorations depend on the tick choice and the tick choice on the area, so the
        // layout is solved a few times until the sizes settle.
        double w = width / static_cast<double>(columns_) * 0.7;
        double h = (height - title_block) / static_cast<double>(rows_) * 0.7;
        std::vector<PanelPlan> plans(panels_.size());
        std::vector<double> lefts(columns_), rights(columns_), tops(rows_), bottoms(rows_);
        for (int pass = 0; pass < 4; ++pass) {
            for (std::size_t i = 0; i < panels_.size(); ++i) plans[i] = plan_panel(panels_[i].content(), w, h, painter, m);
            std::fill(lefts.begin(), lefts.end(), 0.0);
            std::fill(rights.begin(), rights.end(), 0.0);
            std::fill(tops.begin(), tops.end(), 0.0);
            std::fill(bottoms.begin(), bottoms.end(), 0.0);
            for (int r = 0; r < rows_; ++r) {
                for (int c = 0; c < columns_; ++c) {
                    const PanelPlan& plan = plans[static_cast<std::size_t>(r) * columns_ + c];
                    lefts[c] = std::max(lefts[c], plan.left);
                    rights[c] = std::max(rights[c], plan.right);
                    tops[r] = std::max(tops[r], plan.top);
                    bottoms[r] = std::max(bottoms[r], plan.bottom);
                }
            }
            double across = 2 * outer + (columns_ - 1) * gap;
            for (int c = 0; c < columns_; ++c) across += lefts[c] + rights[c];
            double down = 2 * outer + title_block + (rows_ - 1) * gap;
            for (int r = 0; r < rows_; ++r) down += tops[r] + bottoms[r];
            const double new_w = (width - across) / columns_;
            const double new_h = (height - down) / rows_;
            if (new_w < 1.0 || new_h < 1.0) {
                throw std::runtime_error("The chart figure is too small for its texts.");
            }
            // The last pass keeps the smaller size so the decorations measured for it still fit.
            w = pass == 3 ? std::min(w, new_w) : new_w;
            h = pass == 3 ? std::min(h, new_h) : new_h;
        }

        if (!title_.empty()) {
            const double x = (width - title_size.width) / 2;
            painter.draw(title_, title_style, x, outer);
            drawing.texts.push_back({title_, {x, outer, x + title_size.width, outer + title_size.height}});
        }
        double y = outer + title_block;
        for (int r = 0; r < rows_; ++r) {
            double x = outer;
            y += tops[r];
            for (int c = 0; c < columns_; ++c) {
                x += lefts[c];
                const std::size_t i = static_cast<std::size_t>(r) * columns_ + c;
                const Box area{x, y, x + w, y + h};
                drawing.plot_areas.push_back(area);
                PanelPainter(cr, painter, m, panels_[i].content(), plans[i], area, drawing.texts).draw();
                x += w + rights[c] + gap;
            }
            y += h + bottoms[r] + gap;
        }
    }

    const cairo_status_t status = cairo_status(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("The chart could not be drawn: ") + cairo_status_to_string(status) + ".");
    }
    return drawing;
}

}  // namespace reports::chart
