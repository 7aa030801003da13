// Drawing one panel: the data clipped to the plot area, then the frame, ticks, titles,
// legend and colour bar around it.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "reports/chart/panel_layout.h"

namespace reports::chart::detail {

namespace {

void set_color(cairo_t* cr, Color c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The pattern grows with the line: at 2 px a dash is 7.4 px and a gap 3.2 px. Dashes get butt caps
// because round ones would lengthen each dash by half the width at both ends and shrink that gap
// to 1.2 px. A dashed line needs a width above zero, since cairo rejects a pattern of zeros and
// puts the context into an error state.
void set_dashes(cairo_t* cr, LineStyle style, double width_px) {
    if (style == LineStyle::dashed) {
        const std::array<double, 2> pattern{3.7 * width_px, 1.6 * width_px};
        cairo_set_dash(cr, pattern.data(), 2, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    } else {
        // Cairo keeps the dash pattern between strokes, so a solid line has to clear it.
        cairo_set_dash(cr, nullptr, 0, 0.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
}

// A point beyond the y axis is marked at the edge at this fraction of its marker's size.
constexpr double EDGE_MARKER_SCALE = 0.6;

// Only adds the outline to the path; draw_marker fills or strokes it. The factors bring the shapes
// close in area: at size 10 the circle covers about 79, the square 8.4 x 8.4 = 71 and the diamond
// 12 x 12 / 2 = 72 square pixels. Marker::none would end up as a diamond here, so the caller has
// to sort it out first.
void marker_path(cairo_t* cr, Marker marker, double x, double y, double size_px) {
    if (marker == Marker::circle) {
        // Without a new sub-path cairo would join an existing current point to the start of the
        // arc with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, size_px / 2, 0.0, 2.0 * std::numbers::pi);
    } else if (marker == Marker::square) {
        const double half = size_px * 0.42;
        cairo_rectangle(cr, x - half, y - half, 2 * half, 2 * half);
    } else {
        const double half = size_px * 0.6;
        cairo_move_to(cr, x, y - half);
        cairo_line_to(cr, x + half, y);
        cairo_line_to(cr, x, y + half);
        cairo_line_to(cr, x - half, y);
        cairo_close_path(cr);
    }
}

void draw_marker(cairo_t* cr, Marker marker, double x, double y, double size_px, Color color, bool hollow = false) {
    if (marker == Marker::none) return;
    marker_path(cr, marker, x, y, size_px);
    if (hollow) {
        // The ring takes a fifth of the marker, so a hollow point reads as clearly as a solid one.
        set_color(cr, WHITE);
        // Keeps the path, which the stroke for the ring needs again.
        cairo_fill_preserve(cr);
        set_color(cr, color);
        // The pattern of a dashed line drawn just before would otherwise cut the ring into pieces.
        cairo_set_dash(cr, nullptr, 0, 0.0);
        // The stroke is centred on the outline, so a circle of size 10 gets a 2 px ring from
        // radius 4 to radius 6 and ends up slightly larger than a solid one.
        cairo_set_line_width(cr, size_px / 5);
        cairo_stroke(cr);
        return;
    }
    set_color(cr, color);
    cairo_fill(cr);
}

// Draws one panel whose plot area and axes have been laid out.
class PanelPainter {
public:
    PanelPainter(cairo_t* cr, TextPainter& painter, const Metrics& m, const PanelContent& content,
                 const PanelPlan& plan, Box area, std::vector<PlacedText>& texts)
        : cr_(cr), painter_(painter), m_(m), content_(content), plan_(plan), area_(area), texts_(texts) {}

    // The order decides what covers what: background, grid, heat map, bars, fills, then lines and
    // reference lines as they were added, and the twin curve on top. All of these are clipped to
    // the plot area; the frame, ticks, titles, legend and colour bar follow without the clip.
    void draw() {
        set_color(cr_, WHITE);
        cairo_rectangle(cr_, area_.x0, area_.y0, area_.x1 - area_.x0, area_.y1 - area_.y0);
        cairo_fill(cr_);
        // The clip can only be lifted by restoring the saved state, so this save and the restore
        // below belong together.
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
        // Comes after the data so that the frame lies over the cut edges of lines and fills.
        draw_frame_and_ticks();
        draw_titles();
        if (content_.legend) draw_legend();
        if (plan_.colorbar) draw_colorbar();
    }

private:
    // Maps a value linearly into the area: on an axis from 0 to 10 over pixels 100 to 500, 2.5
    // lands at 200. The axis limits must differ, as their distance is the divisor.
    [[nodiscard]] double px(double v) const {
        return area_.x0 + (v - plan_.x.lo) / (plan_.x.hi - plan_.x.lo) * (area_.x1 - area_.x0);
    }
    // Pixel rows grow downwards, so a normal axis counts up from the bottom edge y1 and a reversed
    // one down from y0. With limits 0 and 10 over pixels 50 to 250, the value 2.5 has an offset of
    // 50 and lands at 200, or at 100 when reversed.
    [[nodiscard]] double py(double v, const Axis& axis) const {
        const double offset = (v - axis.lo) / (axis.hi - axis.lo) * (area_.y1 - area_.y0);
        return axis.reversed ? area_.y0 + offset : area_.y1 - offset;
    }
    [[nodiscard]] double py(double v) const { return py(v, plan_.y); }

    // Takes the top left corner of the text as it stands on the page, rotated or not. Texts should
    // go through here rather than straight to the painter, so that each one drawn is also
    // recorded. An empty string, such as a thinned tick label, leaves no record.
    void text(const std::string& s, const TextStyle& style, double x, double y, bool rotated = false) {
        if (s.empty()) return;
        const TextSize size = painter_.measure(s, style, rotated);
        painter_.draw(s, style, x, y, rotated);
        texts_.push_back({s, {x, y, x + size.width, y + size.height}});
    }

    // All grid lines go into one path with a single stroke, so a translucent grid isn't darker
    // where its lines cross.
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
                // Scales the value to its place between the limits: 0.5 between -1 and 1 gives
                // 0.75. Equal limits would divide by zero, so each cell then gets the middle
                // colour.
                set_color(cr_, rdylgn(span > 0.0 ? (*cell - map.lower) / span : 0.5));
                // Edges are rounded outwards to whole pixels, since partly covered edge pixels
                // would show as thin seams between cells. A cell from 10.3 to 20.6 is painted from
                // 10 to 21, and its right neighbour, starting at 20, paints over the shared pixel.
                const double x0 = std::floor(px(static_cast<double>(column)));
                const double x1 = std::ceil(px(static_cast<double>(column) + 1.0));
                // The upper edge of a row is at row + 1, which has the smaller pixel value.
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
            // The index is the position on the category axis, which plan_panel starts at 0 for the
            // first bar, at the bottom.
            const double centre = static_cast<double>(i);
            // A negative bar runs from its value up to zero; taking the smaller end first keeps
            // the rectangle's width from going negative.
            const double x0 = px(std::min(0.0, bar.value));
            const double x1 = px(std::max(0.0, bar.value));
            const double y0 = py(centre + BAR_THICKNESS / 2);
            const double y1 = py(centre - BAR_THICKNESS / 2);
            set_color(cr_, bar.color);
            cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
            cairo_fill(cr_);
        }
    }

    // Fills one polygon for each run of set flags: from zero up to the curve, along it, and back
    // down to zero. Flags 0 1 1 1 0 1 give one polygon over points 1 to 3; the run at point 5
    // alone has no width and is skipped. Surplus entries in the longest lists are ignored.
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
            // Goes on after the whole run, so no point is filled twice.
            i = end + 1;
        }
    }

    // Draws the curve and then its markers on top, against the y axis passed in, which is how the
    // twin curve gets its own scale. A width of zero leaves just the markers, and a single point
    // has no line to draw.
    void draw_line(const Line& line, const Axis& y_axis) {
        const std::size_t n = std::min(line.x.size(), line.y.size());
        const double width = line.width_pt * m_.px_per_pt;
        if (n >= 2 && width > 0) {
            set_color(cr_, line.color);
            cairo_set_line_width(cr_, width);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            set_dashes(cr_, line.style, width);
            cairo_move_to(cr_, px(line.x[0]), py(line.y[0], y_axis));
            for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr_, px(line.x[i]), py(line.y[i], y_axis));
            cairo_stroke(cr_);
        }
        const double size = MARKER_SIZE_PT * line.marker_scale * m_.px_per_pt;
        for (std::size_t i = 0; i < n; ++i) {
            // Points past the end of a short flag list count as solid.
            const bool hollow = i < line.hollow.size() && line.hollow[i];
            // On a reversed axis high values lie at the bottom: with depths from 0 to 50, a point
            // at 60 is beyond hi but not above, so it's marked at the bottom edge.
            const bool beyond_hi = line.y[i] > y_axis.hi;
            // The edge nearer the point: the top one for a point beyond the top of the axis.
            const bool above = beyond_hi != y_axis.reversed;
            if (line.mark_beyond_y && (beyond_hi || line.y[i] < y_axis.lo)) {
                // Half size, and wholly inside the plot area so that the clip leaves it whole.
                const double edge_size = size * EDGE_MARKER_SCALE;
                // At 1 px per point a standard marker shrinks from 6 to 3.6 px and sits 2.52 px
                // inside the edge, more than the 2.16 px a solid diamond reaches from its centre.
                const double inset = edge_size * 0.7;
                draw_marker(cr_, line.marker, px(line.x[i]), above ? area_.y0 + inset : area_.y1 - inset, edge_size,
                            line.color, hollow);
                continue;
            }
            draw_marker(cr_, line.marker, px(line.x[i]), py(line.y[i], y_axis), size, line.color, hollow);
        }
    }

    // Runs from edge to edge on the left axis, whatever the x range is.
    void draw_reference(const ReferenceLine& line) {
        const double width = line.width_pt * m_.px_per_pt;
        set_color(cr_, line.color);
        cairo_set_line_width(cr_, width);
        set_dashes(cr_, line.style, width);
        cairo_move_to(cr_, area_.x0, py(line.y));
        cairo_line_to(cr_, area_.x1, py(line.y));
        cairo_stroke(cr_);
    }

    // Draws the frame, then a mark and a label for each tick. Labels start a tick length and a pad
    // away from the area, the same distance plan_panel reserves as tick_room.
    void draw_frame_and_ticks() {
        const double width = SPINE_WIDTH_PT * m_.px_per_pt;
        set_color(cr_, BLACK);
        cairo_set_line_width(cr_, width);
        // Runs outside the saved state, so dashes left by an earlier legend on this context would
        // still apply without this reset.
        set_dashes(cr_, LineStyle::solid, width);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
        cairo_rectangle(cr_, area_.x0, area_.y0, area_.x1 - area_.x0, area_.y1 - area_.y0);
        cairo_stroke(cr_);
        // Butt caps make each tick mark end exactly at its length.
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
            // Subtracting the width aligns the labels at their right ends, next to the tick marks.
            text(plan_.y.labels[i], style, area_.x0 - label_offset - size.width, y - size.height / 2);
        }
        if (plan_.twin) {
            for (std::size_t i = 0; i < plan_.twin->ticks.size(); ++i) {
                // Needs the twin's own limits; the one-argument py would place these ticks by the
                // left axis.
                const double y = py(plan_.twin->ticks[i], *plan_.twin);
                cairo_move_to(cr_, area_.x1, y);
                cairo_line_to(cr_, area_.x1 + m_.tick_length, y);
                cairo_stroke(cr_);
                const TextSize size = painter_.measure(plan_.twin->labels[i], style);
                text(plan_.twin->labels[i], style, area_.x1 + label_offset, y - size.height / 2);
            }
        }
    }

    // Centres each title on the plot area, not on the panel with its decorations. The distances
    // outwards repeat the sums in plan_panel: tick room, widest or tallest label, pad, then the
    // title itself. A change to one has to be made in both.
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
            // Measured rotated, so the width is the room the upright line of text takes sideways.
            const TextSize size = painter_.measure(content_.y_title, style, true);
            text(content_.y_title, style, area_.x0 - tick_room - plan_.y.label_extent - m_.axis_title_pad - size.width,
                 centre_y - size.height / 2, true);
        }
        if (plan_.twin && !content_.twin_title.empty()) {
            const TextStyle twin_style = base_style(content_.twin_title_color);
            const TextSize size = painter_.measure(content_.twin_title, twin_style, true);
            text(content_.twin_title, twin_style, area_.x1 + tick_room + plan_.twin->label_extent + m_.axis_title_pad,
                 centre_y - size.height / 2, true);
        }
    }

    // Holds what lines and reference lines have in common in a legend; a reference line has no
    // marker and leaves the last two fields at their defaults.
    struct LegendEntry {
        std::string label;
        Color color;
        double width_pt;
        LineStyle style;
        Marker marker;
        bool hollow = false;
        double marker_scale = 1.0;
    };

    // Collects the labelled series in drawing order, sizes a box around them, has best_legend_box
    // place it and then draws one row for each entry. The twin curve isn't in draw_order and so
    // gets no entry; its coloured axis title names it instead.
    void draw_legend() {
        std::vector<LegendEntry> entries;
        for (const auto& drawn : content_.draw_order) {
            if (drawn.reference) {
                const ReferenceLine& line = content_.references[drawn.index];
                if (!line.label.empty())
                    entries.push_back({line.label, line.color, line.width_pt, line.style, Marker::none});
            } else {
                // all_of also holds for an empty list, which is why a line without flags is ruled
                // out first and keeps its solid marker.
                const Line& line = content_.lines[drawn.index];
                // A series whose every point is hollow shows a hollow marker in the legend.
                const bool hollow = !line.hollow.empty() &&
                                    std::all_of(line.hollow.begin(), line.hollow.end(), [](bool h) { return h; });
                if (!line.label.empty()) {
                    entries.push_back(
                        {line.label, line.color, line.width_pt, line.style, line.marker, hollow, line.marker_scale});
                }
            }
        }
        if (entries.empty()) return;

        const TextStyle style = base_style();
        // Distances are multiples of the base text size, so the legend keeps its proportions at
        // any dpi.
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
        // With em = 10 and text 50 px wide, the box is 8 + 20 + 8 + 50 = 86 px wide. Three rows of
        // 12 px make it 8 + 36 + 10 = 54 px high, as the spacing lies only between rows.
        const double width = 2 * border + handle + handle_pad + text_width;
        const double height = 2 * border + n * text_height + (n - 1) * spacing;

        const Box box = best_legend_box(width, height, inset);
        double y = box.y0 + border;
        for (const auto& entry : entries) {
            const double mid = y + text_height / 2;
            const double line_width = entry.width_pt * m_.px_per_pt;
            if (line_width > 0) {  // a series of points alone shows only its marker
                set_color(cr_, entry.color);
                cairo_set_line_width(cr_, line_width);
                set_dashes(cr_, entry.style, line_width);
                cairo_move_to(cr_, box.x0 + border, mid);
                cairo_line_to(cr_, box.x0 + border + handle, mid);
                cairo_stroke(cr_);
            }
            // Uses the same size as draw_line, so the marker looks as it does in the plot.
            draw_marker(cr_, entry.marker, box.x0 + border + handle / 2, mid,
                        MARKER_SIZE_PT * entry.marker_scale * m_.px_per_pt, entry.color, entry.hollow);
            text(entry.label, style, box.x0 + border + handle + handle_pad, y);
            y += text_height + spacing;
        }
    }

    // The candidate place that covers the fewest points of the drawn data.
    Box best_legend_box(double width, double height, double inset) {
        std::vector<std::pair<double, double>> points;
        // Adds 17 evenly spaced points from one end to the other. Without them a long segment
        // between two distant points would seem to leave the space between them free.
        auto sample = [&points](double x0, double y0, double x1, double y1) {
            for (int k = 0; k <= 16; ++k) {
                const double t = k / 16.0;
                points.emplace_back(x0 + t * (x1 - x0), y0 + t * (y1 - y0));
            }
        };
        for (const Line& line : content_.lines) {
            const std::size_t n = std::min(line.x.size(), line.y.size());
            for (std::size_t i = 0; i < n; ++i) {
                // A point beyond the axis is drawn at its edge.
                const double y = line.mark_beyond_y ? std::clamp(py(line.y[i]), area_.y0, area_.y1) : py(line.y[i]);
                points.emplace_back(px(line.x[i]), y);
                // The samples aren't clamped, because the line itself is clipped at the edge and
                // only its markers are moved there.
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
        // Listed in order of preference. Only a strictly smaller count replaces the best so far,
        // so a tie goes to the earlier place and a panel without lines gets its legend at the top
        // right.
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
        // Starts at the largest value so that the first place is accepted.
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
        // Relies on plan_panel, which plans a colour bar only when there is a heat map.
        const HeatMap& map = *content_.heat_map;
        const Axis& axis = *plan_.colorbar;
        const double area_height = area_.y1 - area_.y0;
        const double length = area_height * map.colorbar_shrink;
        const double bar_width = length / COLORBAR_ASPECT;
        const double x0 = area_.x1 + COLORBAR_PAD_PT * m_.px_per_pt;
        // A shortened bar is centred on the area's height: at 200 px and a shrink of 0.8 it's 160
        // px long and starts 20 px below the top.
        const double y0 = area_.y0 + (area_height - length) / 2;
        const double y1 = y0 + length;

        // The map is linear between its anchors, so a gradient through them draws it exactly.
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, y1, 0.0, y0);
        // The gradient runs from the bottom y1 to the top y0, so stop 0 puts the colour of the
        // lower limit at the bottom.
        for (int k = 0; k <= 10; ++k) {
            const Color c = rdylgn(k / 10.0);
            cairo_pattern_add_color_stop_rgb(gradient, k / 10.0, c.r, c.g, c.b);
        }
        cairo_set_source(cr_, gradient);
        cairo_rectangle(cr_, x0, y0, bar_width, length);
        cairo_fill(cr_);
        // The context holds its own reference to the pattern, so this gives up only the one from
        // creating it.
        cairo_pattern_destroy(gradient);

        const double line_width = SPINE_WIDTH_PT * m_.px_per_pt;
        // Replaces the gradient as the source, or the outline and the ticks would be painted with
        // it.
        set_color(cr_, BLACK);
        cairo_set_line_width(cr_, line_width);
        set_dashes(cr_, LineStyle::solid, line_width);
        cairo_rectangle(cr_, x0, y0, bar_width, length);
        cairo_stroke(cr_);
        const TextStyle style = base_style();
        for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
            // Limits of -1 and 1 put a tick at 0.5 three quarters of the way up: 120 px above y1
            // on a bar of 160 px.
            const double y = y1 - (axis.ticks[i] - axis.lo) / (axis.hi - axis.lo) * length;
            cairo_move_to(cr_, x0 + bar_width, y);
            cairo_line_to(cr_, x0 + bar_width + m_.tick_length, y);
            cairo_stroke(cr_);
            const TextSize size = painter_.measure(axis.labels[i], style);
            text(axis.labels[i], style, x0 + bar_width + m_.tick_length + m_.tick_pad, y - size.height / 2);
        }
        // Not a text that is drawn: the entry lets a layout check see the bar's box among the
        // others.
        texts_.push_back({"colour bar", {x0, y0, x0 + bar_width, y1}});
    }

    // Apart from the area, the painter holds only references and a pointer to what the caller
    // owns, so it mustn't outlive the call that made it.
    cairo_t* cr_;
    TextPainter& painter_;
    const Metrics& m_;
    const PanelContent& content_;
    const PanelPlan& plan_;
    Box area_;
    std::vector<PlacedText>& texts_;
};

}  // namespace

// Appends to `texts` without clearing it, so one list can gather several panels. Colour, line
// width, dashes and caps of `cr` are left changed, as only the clipped part is drawn between save
// and restore.
void draw_panel(cairo_t* cr, TextPainter& painter, const Metrics& m, const PanelContent& content, const PanelPlan& plan,
                Box area, std::vector<PlacedText>& texts) {
    PanelPainter(cr, painter, m, content, plan, area, texts).draw();
}

}  // namespace reports::chart::detail
