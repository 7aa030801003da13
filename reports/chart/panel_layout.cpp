/*
 * Chooses the axes of one panel for a plot area of a given pixel size and works out the room that
 * ticks, labels, titles and a colour bar take on each side of it. The values in the content are
 * gathered into ranges, numeric or category axes are made from these, and the measured labels then
 * set the margins. A heat map takes precedence over bars, and bars over lines and fills. The
 * margins have to add up the same pads and extents as the painter uses when it places its texts.
 */
#include "reports/chart/panel_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "reports/chart/ticks.h"

namespace reports::chart::detail {

namespace {

// Starts inside out, so the first finite value becomes both ends, and a range that was given
// nothing still has lo above hi.
struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void add(double v) {
        // A NaN or an infinity would spoil the limits and with them each position computed from
        // the axis.
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    [[nodiscard]] bool empty() const { return lo > hi; }
};

// Lowers the tick count until the labels fit in `length`, measuring the real labels on each try.
// The first guess comes from the label height: with labels 12 px high, 300 px allow 300 / 60 = 5
// ticks across or 300 / 30 = 10 upwards. An empty range becomes 0 to 1, so a panel without data
// still gets an axis.
Axis numeric_axis(Range range, double length, bool horizontal, bool from_zero, TextPainter& painter) {
    if (range.empty()) range = {0.0, 1.0};
    const TextStyle style = base_style();
    const double label_height = painter.measure("0", style).height;
    int max_ticks = static_cast<int>(length / (horizontal ? 5.0 * label_height : 2.5 * label_height));
    max_ticks = std::clamp(max_ticks, 3, 10);
    for (;; --max_ticks) {
        Scale scale = nice_scale(range.lo, range.hi, max_ticks, DATA_MARGIN);
        // Ticks below the new limit have to go before the labels are made, since ticks and labels
        // are matched by index.
        if (from_zero && range.lo >= 0.0) {
            scale.lo = 0.0;
            std::erase_if(scale.ticks, [](double t) { return t < 0.0; });
        }
        Axis axis{scale.lo, scale.hi, scale.ticks, tick_labels(scale), 0.0};
        double total = 0.0;
        for (const std::string& label : axis.labels) {
            const TextSize size = painter.measure(label, style);
            // Includes the clear space a label needs: one label height across, half a label height
            // upwards.
            total += horizontal ? size.width + label_height : size.height * 1.5;
            axis.label_extent = std::max(axis.label_extent, horizontal ? size.height : size.width);
        }
        // The second condition ends the loop at two ticks even when their labels are still too
        // long.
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
    // With names up to 25 px wide, a gap of 6 px and 10 px per category, ceil(31 / 10) = 4, so
    // every fourth name is shown.
    const auto every = static_cast<std::size_t>(std::max(1.0, std::ceil((largest + gap) / spacing)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        axis.ticks.push_back(first_centre + static_cast<double>(i));
        // A thinned tick keeps an empty label, so both lists stay equally long.
        axis.labels.push_back(i % every == 0 ? names[i] : std::string{});
    }
    return axis;
}

double widest(const std::vector<std::string>& texts, TextPainter& painter) {
    double width = 0.0;
    for (const auto& text : texts) width = std::max(width, painter.measure(text, base_style()).width);
    return width;
}

}  // namespace

PanelPlan plan_panel(const PanelContent& content, double w, double h, TextPainter& painter, const Metrics& m) {
    PanelPlan plan;
    if (content.heat_map) {
        const HeatMap& map = *content.heat_map;
        // The labels, not the cells, set the number of columns and rows; cells beyond them fall
        // outside the axis and are clipped. At least 1 is used below so that the axis span is
        // never zero.
        const double columns = static_cast<double>(map.column_labels.size());
        const double rows = static_cast<double>(map.row_labels.size());
        plan.x = category_axis(map.column_labels, 0.0, std::max(columns, 1.0), 0.5, w, true, painter);
        plan.y = category_axis(map.row_labels, 0.0, std::max(rows, 1.0), 0.5, h, false, painter);
        const double bar_length = h * map.colorbar_shrink;
        Axis bar{map.lower, map.upper, {}, {}, 0.0};
        const double label_height = painter.measure("0", base_style()).height;
        const int max_ticks = std::clamp(static_cast<int>(bar_length / (2.5 * label_height)), 2, 10);
        const Scale scale = nice_ticks(map.lower, map.upper, max_ticks);
        bar.ticks = scale.ticks;
        bar.labels = tick_labels(scale);
        bar.label_extent = widest(bar.labels, painter);
        plan.colorbar = bar;
    } else if (!content.bars.empty()) {
        Range values;
        // Bars start at zero, so zero has to be on the axis even when each value lies far from it.
        values.add(0.0);
        std::vector<std::string> names;
        for (const Bar& bar : content.bars) {
            values.add(bar.value);
            names.push_back(bar.label);
        }
        plan.x = numeric_axis(values, w, true, true, painter);
        const double n = static_cast<double>(content.bars.size());
        // Bar i is centred at i. Five bars span 4 + 0.8 = 4.8, the margin is 0.24, and the axis
        // runs from -0.64 to 4.64.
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
                // Unflagged points aren't filled, so they don't stretch the y axis; a flagged one
                // brings in zero too, where its area ends.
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
        // Replaces what was gathered above, so it has to come after it. A pair with its first
        // value above its second counts as empty and gives the axis 0 to 1.
        if (content.y_fit) ys = {content.y_fit->first, content.y_fit->second};
        if (content.x_fit) xs = {content.x_fit->first, content.x_fit->second};
        plan.x = numeric_axis(xs, w, true, false, painter);
        plan.y = numeric_axis(ys, h, false, content.y_from_zero, painter);
        plan.y.reversed = content.y_reversed;
    }
    // Counts just the labels kept, so bar names thinned away take no room. A heat map keeps the
    // width over all its row names.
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
        // Has to match the bar width in draw_colorbar, or the labels there run out of the room
        // planned here.
        const double bar_width = h * content.heat_map->colorbar_shrink / COLORBAR_ASPECT;
        plan.right = COLORBAR_PAD_PT * m.px_per_pt + bar_width + tick_room + plan.colorbar->label_extent;
    }
    // The last x tick label may reach past the right edge of the area.
    for (std::size_t i = 0; i < plan.x.ticks.size(); ++i) {
        if (plan.x.labels[i].empty()) continue;
        const double centre = (plan.x.ticks[i] - plan.x.lo) / (plan.x.hi - plan.x.lo) * w;
        const double half = painter.measure(plan.x.labels[i], base_style()).width / 2;
        plan.right = std::max(plan.right, centre + half - w);
        // Likewise the first label may reach past the left edge: 30 px wide and centred 5 px
        // inside, it needs 10 px on the left.
        plan.left = std::max(plan.left, half - centre);
    }
    return plan;
}

}  // namespace reports::chart::detail
