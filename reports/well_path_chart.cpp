// The well path's charts: the vertical section and plan view, and the pressure window over depth.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "reports/chart_style.h"
#include "reports/well_path_report.h"

namespace reports {

namespace {

constexpr double WELL_PATH_WIDTH_IN = 6.0;
// The height follows from the preview's pixel proportions, so that the figure and its bitmap have
// the same shape. The product starts with a double, so the division keeps its fraction even for
// whole pixel counts.
constexpr double WELL_PATH_HEIGHT_IN = WELL_PATH_WIDTH_IN * WELL_PATH_PREVIEW_HEIGHT / WELL_PATH_PREVIEW_WIDTH;
constexpr double PRESSURE_WINDOW_WIDTH_IN = 5.8;
constexpr double PRESSURE_WINDOW_HEIGHT_IN =
    PRESSURE_WINDOW_WIDTH_IN * PRESSURE_WINDOW_PREVIEW_HEIGHT / PRESSURE_WINDOW_PREVIEW_WIDTH;

// A displacement axis spans at least this share of the well's depth, so that a nearly vertical
// well is drawn nearly vertical rather than its few feet of drift blown up across the panel.
constexpr double SMALLEST_SPAN_SHARE_OF_DEPTH = 0.2;
// Held in feet and converted with drawn_length before it is compared with converted spans. It
// outweighs the share of depth only in wells shallower than 500 ft, where 0.2 x depth falls below
// 100.
constexpr double SMALLEST_SPAN_FT = 100.0;
// The displacement axes reach this much beyond the well's own span, so that the markers at its
// ends stay whole.
constexpr double MARKER_ROOM = 1.08;

constexpr std::string_view POINT_COLOUR = GRAY;      // the casing shoes
constexpr std::string_view BIT_COLOUR = RED;         // the bit
constexpr std::string_view PORE_COLOUR = "#2f8f5b";  // the pore pressure

struct Span {
    double lo = 0.0;
    double hi = 0.0;
};

// The smallest and largest of the values and 0.
Span span_with_zero(const std::vector<double>& values) {
    // Both ends start at 0, which keeps the surface in view: values from 40 to 900 give 0 to 900,
    // values from -200 to -50 give -200 to 0, and an empty list gives 0 to 0.
    Span span;
    for (const double value : values) {
        span.lo = std::min(span.lo, value);
        span.hi = std::max(span.hi, value);
    }
    return span;
}

// The span widened evenly about its middle to at least `width`.
Span widened(Span span, double width) {
    // A span of 0 to 300 widened to 800 lacks 500, so each end moves by 250 and it becomes -250 to
    // 550. One that is already wide enough comes back unchanged; it is never narrowed.
    const double missing = width - (span.hi - span.lo);
    if (missing > 0) {
        span.lo -= missing / 2;
        span.hi += missing / 2;
    }
    return span;
}

using core::Quantity;
using core::UnitSet;

// A distance drawn, in the set's length.
double drawn_length(UnitSet units, double ft) { return core::shown_value(units, Quantity::length, ft); }

// The deepest TVD drawn, in the set's length.
double deepest_tvd(const WellPathChartData& data, UnitSet units) {
    // Starting from the bit gives a depth even for an empty path, and counts a bit that lies below
    // the last path point. The comparison is made in feet and only the result is converted.
    double deepest = data.bit.tvd_ft;
    for (const ChartPoint& point : data.path) deepest = std::max(deepest, point.tvd_ft);
    return drawn_length(units, deepest);
}

// "TVD (ft)"
std::string titled(std::string_view title, UnitSet units, Quantity quantity) {
    return std::string(title) + " (" + std::string(core::unit_of(units, quantity).symbol) + ")";
}

std::string shoes_label(const std::vector<CasingShoe>& shoes) {
    // All the shoes share one legend entry, so its wording follows their number.
    return shoes.size() == 1 ? "Casing shoe" : "Casing shoes";
}

// Takes the coordinates by value and moves them into the line. A caller that passes its vectors
// with std::move must have finished reading them, which is why the panels work out their spans
// first.
chart::Line curve(std::vector<double> x, std::vector<double> y, std::string_view colour, double width_pt,
                  std::string label) {
    chart::Line line;
    line.x = std::move(x);
    line.y = std::move(y);
    line.color = parse_color(colour);
    line.width_pt = width_pt;
    line.label = std::move(label);
    return line;
}

chart::Line points(std::vector<double> x, std::vector<double> y, std::string_view colour, chart::Marker marker,
                   double scale, std::string label) {
    // The width of 0 leaves the markers without a line joining them, so separate points such as
    // the shoes do not look like a path.
    chart::Line line = curve(std::move(x), std::move(y), colour, 0.0, std::move(label));
    line.marker = marker;
    line.marker_scale = scale;
    return line;
}

// The shoes and the bit on one panel, at the x and y the panel draws for a point.
template <typename X, typename Y>
void mark_shoes_and_bit(chart::Panel& panel, const WellPathChartData& data, X x_of, Y y_of, bool labelled) {
    // Without shoes nothing is plotted for them, so the legend has no entry for something that is
    // not on the panel.
    if (!data.shoes.empty()) {
        std::vector<double> xs;
        std::vector<double> ys;
        // The two callables choose the projection and convert to the set's length, so the same
        // marking serves the section (displacement, TVD) and the plan (east, north).
        for (const CasingShoe& shoe : data.shoes) {
            xs.push_back(x_of(shoe.at));
            ys.push_back(y_of(shoe.at));
        }
        panel.plot(points(std::move(xs), std::move(ys), POINT_COLOUR, chart::Marker::square, 1.3,
                          labelled ? shoes_label(data.shoes) : ""));
    }
    // The bit is plotted whether or not there are shoes. An empty label is passed for the plan
    // view, which shows no legend of its own.
    panel.plot(
        points({x_of(data.bit)}, {y_of(data.bit)}, BIT_COLOUR, chart::Marker::diamond, 1.8, labelled ? "Bit" : ""));
}

void draw_vertical_section(chart::Panel& panel, const WellPathChartData& data, UnitSet units) {
    std::vector<double> section;
    std::vector<double> tvd;
    for (const ChartPoint& point : data.path) {
        section.push_back(drawn_length(units, point.vertical_section_ft));
        tvd.push_back(drawn_length(units, point.tvd_ft));
    }
    const double depth = deepest_tvd(data, units);
    // Must be taken before section is moved into the curve below.
    const Span drawn = span_with_zero(section);
    // The widest of three demands wins. In feet, a well 10,000 deep with 150 of displacement asks
    // for 100, 0.2 x 10,000 = 2,000 and 150 x 1.08 = 162; the 2,000 is used and the axis runs from
    // -925 to 1,075.
    const Span across =
        widened(drawn, std::max({drawn_length(units, SMALLEST_SPAN_FT), SMALLEST_SPAN_SHARE_OF_DEPTH * depth,
                                 (drawn.hi - drawn.lo) * MARKER_ROOM}));
    panel.plot(curve(std::move(section), std::move(tvd), NAVY, 2.0, ""));
    mark_shoes_and_bit(
        panel, data, [&](const ChartPoint& p) { return drawn_length(units, p.vertical_section_ft); },
        [&](const ChartPoint& p) { return drawn_length(units, p.tvd_ft); }, true);
    // Only the displacement axis gets fixed ends. The depth axis is turned over and started at
    // zero, so that the surface is at the top and depth grows downward.
    panel.fit_x(across.lo, across.hi);
    panel.reverse_y();
    panel.start_y_at_zero();
    panel.set_title("Vertical section");
    // The azimuth is named only for a surveyed well; otherwise the axis says just "Displacement",
    // with no direction claimed.
    panel.set_x_title(data.surveyed
                          ? titled("Along " + core::fixed_text(data.vertical_section_azimuth_deg, 1) + "\u00B0", units,
                                   Quantity::length)
                          : titled("Displacement", units, Quantity::length));
    panel.set_y_title(titled("TVD", units, Quantity::length));
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
    panel.show_legend();
}

void draw_plan_view(chart::Panel& panel, const WellPathChartData& data, UnitSet units) {
    std::vector<double> east;
    std::vector<double> north;
    for (const ChartPoint& point : data.path) {
        east.push_back(drawn_length(units, point.east_ft));
        north.push_back(drawn_length(units, point.north_ft));
    }
    // Both axes span the same distance, so that the plan keeps its shape.
    const Span east_span = span_with_zero(east);
    const Span north_span = span_with_zero(north);
    // One width is found for both directions, the larger need deciding. In feet, with east 0 to
    // 3,000, north 0 to 1,000 and a depth of 8,000, the needs are 3,240, 1,080, 100 and 1,600. At
    // 3,240 east runs from -120 to 3,120 and north from -1,120 to 2,120.
    const double width =
        std::max({(east_span.hi - east_span.lo) * MARKER_ROOM, (north_span.hi - north_span.lo) * MARKER_ROOM,
                  drawn_length(units, SMALLEST_SPAN_FT), SMALLEST_SPAN_SHARE_OF_DEPTH * deepest_tvd(data, units)});
    const Span across = widened(east_span, width);
    const Span up = widened(north_span, width);
    // The spans above are already taken, so east and north can be given away here.
    panel.plot(curve(std::move(east), std::move(north), NAVY, 2.0, ""));
    // The surface is the origin of the plan. This marker has no label because the x axis title
    // explains it with its own dot.
    panel.plot(points({0.0}, {0.0}, NAVY, chart::Marker::circle, 1.2, ""));
    mark_shoes_and_bit(
        panel, data, [&](const ChartPoint& p) { return drawn_length(units, p.east_ft); },
        [&](const ChartPoint& p) { return drawn_length(units, p.north_ft); }, false);
    // Both axes are fixed here, unlike in the vertical section: fitting either one to its data
    // alone would undo the common width.
    panel.fit_x(across.lo, across.hi);
    panel.fit_y(up.lo, up.hi);
    panel.set_title("Plan view");
    panel.set_x_title(titled("East", units, Quantity::length) + " \u00B7 \u25CF the surface");
    panel.set_y_title(titled("North", units, Quantity::length));
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
}

// A list of the window as a curve: EMW across, TVD down.
chart::Line window_curve(const std::vector<circulation::WindowPoint>& list, std::string_view colour, std::string label,
                         UnitSet units) {
    std::vector<double> emw;
    std::vector<double> tvd;
    // The points are joined in the order of the list, so it has to run along the depth for the
    // curve to make sense.
    for (const circulation::WindowPoint& point : list) {
        emw.push_back(core::shown_value(units, Quantity::density, point.emw_ppg));
        tvd.push_back(drawn_length(units, point.tvd_ft));
    }
    chart::Line line = curve(std::move(emw), std::move(tvd), colour, 1.8, std::move(label));
    // Small markers show where the listed points lie, as distinct from the straight stretches
    // drawn between them.
    line.marker = chart::Marker::circle;
    line.marker_scale = 0.6;
    return line;
}

}  // namespace

chart::Figure well_path_figure(const WellPathChartData& data, UnitSet units) {
    chart::Figure figure = house_figure(1, 2, WELL_PATH_WIDTH_IN, WELL_PATH_HEIGHT_IN, "Well path", 13.0);
    draw_vertical_section(figure.panel(0, 0), data, units);
    draw_plan_view(figure.panel(0, 1), data, units);
    return figure;
}

std::filesystem::path write_well_path_chart(const std::filesystem::path& folder, const WellPathChartData& data,
                                            UnitSet units) {
    return write_chart(folder, well_path_figure(data, units), WELL_PATH_CHART_NAME);
}

ChartFiles write_well_path_chart_and_preview(const std::filesystem::path& folder, const WellPathChartData& data,
                                             UnitSet units) {
    return write_chart_and_preview(folder, well_path_figure(data, units), WELL_PATH_CHART_NAME,
                                   {WELL_PATH_PREVIEW_NAME, WELL_PATH_PREVIEW_WIDTH, WELL_PATH_PREVIEW_HEIGHT});
}

chart::Figure pressure_window_figure(const PressureWindowChartData& data, UnitSet units) {
    const auto ppg = [&](double value) { return core::shown_value(units, Quantity::density, value); };
    // Made once, so that the title and the ECD curve's label name the flow rate in the same words.
    const std::string flow = core::figure_with_symbol(units, Quantity::flow_rate, data.flow_gpm);
    chart::Figure figure = house_figure(1, 1, PRESSURE_WINDOW_WIDTH_IN, PRESSURE_WINDOW_HEIGHT_IN,
                                        "Pressure window and ECD at " + flow, 13.0);
    chart::Panel& panel = figure.panel(0, 0);
    // An empty pore or fracture list is left out altogether, curve and legend entry alike; the
    // rest of the chart is still drawn.
    if (!data.window.pore.empty()) panel.plot(window_curve(data.window.pore, PORE_COLOUR, "Pore pressure", units));
    if (!data.window.fracture.empty()) {
        panel.plot(window_curve(data.window.fracture, RED, "Fracture gradient", units));
    }
    const double mud_weight = ppg(data.mud_weight_ppg);
    // Two points with the same EMW make a vertical line from the surface to the bottom TVD. Its
    // place on the axis uses the shown value, while the label is given the oilfield value because
    // figure_with_symbol takes the set itself.
    chart::Line mud = curve({mud_weight, mud_weight}, {0.0, drawn_length(units, data.bottom_tvd_ft)}, NAVY, 1.4,
                            "Mud weight " + core::figure_with_symbol(units, Quantity::density, data.mud_weight_ppg));
    mud.style = chart::LineStyle::dashed;
    panel.plot(std::move(mud));
    std::vector<double> ecd;
    std::vector<double> tvd;
    // The two lists are parallel: tvd_ft must have at least as many entries as ecd_ppg, since the
    // ECD's count alone bounds the loop.
    for (std::size_t i = 0; i < data.ecd_ppg.size(); ++i) {
        ecd.push_back(ppg(data.ecd_ppg[i]));
        tvd.push_back(drawn_length(units, data.tvd_ft[i]));
    }
    panel.plot(curve(std::move(ecd), std::move(tvd), CYAN, 2.2, "ECD at " + flow));
    // A shoe is a line across the panel at its TVD, as it has no EMW to be placed at. Only the
    // first carries the label, so several shoes still make one legend entry.
    for (std::size_t i = 0; i < data.shoes.size(); ++i) {
        panel.reference_line({drawn_length(units, data.shoes[i].at.tvd_ft), parse_color(GRAY), 1.0,
                              chart::LineStyle::dashed, i == 0 ? shoes_label(data.shoes) : ""});
    }
    // The tightest point, named in the axis title rather than in the legend, which the panel's
    // crowded middle leaves little room for.
    std::string x_title = titled("Equivalent mud weight", units, Quantity::density);
    // Both values are needed: the margin gives the depth and the figure for the title, the ECD
    // gives the marker's place across. If either is missing, the marker and its words are left out
    // together.
    if (data.tightest_fracture_margin && data.ecd_at_tightest_ppg) {
        const circulation::TightestPoint& tightest = *data.tightest_fracture_margin;
        // The diamond sits on the ECD at that depth, not on the fracture gradient.
        panel.plot(points({ppg(*data.ecd_at_tightest_ppg)}, {drawn_length(units, tightest.tvd_ft)}, NAVY,
                          chart::Marker::diamond, 1.8, ""));
        // In oilfield, a margin of 0.35 at 9,500 ft adds "tightest margin 0.35 ppg at 9,500 ft
        // TVD" after the diamond sign, which ties the words to the unlabelled marker.
        x_title += " \u00B7 \u25C6 tightest margin " + core::figure_text(units, Quantity::density, tightest.ppg, 2) +
                   " " + std::string(core::unit_of(units, Quantity::density).symbol) + " at " +
                   core::grouped_figure_text(units, Quantity::length, tightest.tvd_ft, 0) + " " +
                   std::string(core::unit_of(units, Quantity::length).symbol) + " TVD";
    }
    panel.reverse_y();
    panel.start_y_at_zero();
    panel.set_x_title(x_title);
    panel.set_y_title(titled("TVD", units, Quantity::length));
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
    panel.show_legend();
    return figure;
}

std::filesystem::path write_pressure_window_chart(const std::filesystem::path& folder,
                                                  const PressureWindowChartData& data, UnitSet units) {
    return write_chart(folder, pressure_window_figure(data, units), PRESSURE_WINDOW_CHART_NAME);
}

ChartFiles write_pressure_window_chart_and_preview(const std::filesystem::path& folder,
                                                   const PressureWindowChartData& data, UnitSet units) {
    // The chart and the bitmap come from one figure, so they show the same data; the preview's
    // size is the one the figure's height was derived from.
    return write_chart_and_preview(
        folder, pressure_window_figure(data, units), PRESSURE_WINDOW_CHART_NAME,
        {PRESSURE_WINDOW_PREVIEW_NAME, PRESSURE_WINDOW_PREVIEW_WIDTH, PRESSURE_WINDOW_PREVIEW_HEIGHT});
}

}  // namespace reports
