// The trip speeds' charts: the running and pulling EMW inside the pressure window at the
// entered speed, and the fastest safe speeds against bit depth; each alone, and both side by
// side for the window's preview.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "reports/chart/raster.h"
#include "reports/chart_style.h"
#include "reports/trip_report.h"

namespace reports {

namespace {

using circulation::SafeSpeed;
using circulation::SafeSpeedKind;

constexpr double CHART_WIDTH_IN = 8.0;
constexpr double CHART_HEIGHT_IN = 5.5;
// The preview's shape at the chart layer's standard quality.
constexpr double PREVIEW_WIDTH_IN = 12.0;
// The height follows from the preview image's proportions, so the figure fills it without
// stretching: an image half as high as wide would give 6 inches. The product is a double before
// the division, so no integer division can cut it.
constexpr double PREVIEW_HEIGHT_IN = PREVIEW_WIDTH_IN * TRIP_PREVIEW_HEIGHT / TRIP_PREVIEW_WIDTH;
constexpr double FOOTNOTE_PT = 8.0;
// Running in and its surge apart from the window's red and navy, pulling out and its swab in cyan.
constexpr std::string_view ORANGE = "#e08a1e";
// Beyond this many judged points (a survey's stations) the markers would run into one line.
constexpr std::size_t MAX_MARKED_POINTS = 40;

// A setting as entered, grouped when it is whole: "1,000", "92.5".
std::string setting_text(double value) {
    // Handed to core::figure_with_symbol as a function, so it must keep taking one double and
    // returning a string.
    return value == std::floor(value) ? core::grouped_fixed_text(value, 0) : core::general_text(value);
}

using core::Quantity;
using core::UnitSet;

constexpr Quantity LENGTH = Quantity::length;
constexpr Quantity DENSITY = Quantity::density;
// Pipe speeds are converted and labelled as annular velocities, so both always share one unit in a
// set.
constexpr Quantity SPEED = Quantity::annular_velocity;

// "TVD (ft)"
std::string titled(std::string_view title, UnitSet units, Quantity quantity) {
    // The symbol comes from the same set and quantity as the plotted values; the two must be
    // passed alike, or the axis would name a unit its numbers are not in.
    return std::string(title) + " (" + std::string(core::unit_of(units, quantity).symbol) + ")";
}

std::vector<double> shown(UnitSet units, Quantity quantity, const std::vector<double>& values) {
    std::vector<double> drawn;
    drawn.reserve(values.size());
    for (const double value : values) drawn.push_back(core::shown_value(units, quantity, value));
    return drawn;
}

// Points without a value stay in the list as empty ones, so each index still matches its depth and
// plot_runs can see the gap.
std::vector<std::optional<double>> shown(UnitSet units, Quantity quantity,
                                         const std::vector<std::optional<double>>& values) {
    std::vector<std::optional<double>> drawn;
    drawn.reserve(values.size());
    for (const std::optional<double>& value : values) {
        drawn.push_back(value ? std::optional<double>(core::shown_value(units, quantity, *value)) : std::nullopt);
    }
    return drawn;
}

// Makes a line with a look but no points; callers add the points, or pass it to plot_runs as the
// style to copy.
chart::Line line(Color color, double width_pt, chart::LineStyle style, std::string label) {
    chart::Line drawn;
    drawn.color = color;
    drawn.width_pt = width_pt;
    drawn.style = style;
    drawn.label = std::move(label);
    return drawn;
}

// A curve that has values at some points only: one line per run of points with values, the
// first labelled.
void plot_runs(chart::Panel& panel, const std::vector<double>& x, const std::vector<std::optional<double>>& y,
               const chart::Line& style) {
    // y must have an entry for each x. Values 10, 11, none, 12 give two lines, one of two points
    // and one of a single point, and only the first carries the label, so the legend names the
    // curve once.
    chart::Line run = style;
    bool labelled = false;
    const auto finish = [&] {
        // Gaps at the start, at the end or next to each other leave nothing to draw, and must not
        // use up the label. A curve with no values at all adds no line and no legend entry.
        if (run.x.empty()) return;
        if (labelled) run.label.clear();
        labelled = true;
        panel.plot(std::move(run));
        // The move leaves run in no known state, so it is set afresh from the style, which has no
        // points.
        run = style;
    };
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!y[i]) {
            finish();
            continue;
        }
        run.x.push_back(x[i]);
        run.y.push_back(*y[i]);
    }
    // The last run has no gap behind it to end it.
    finish();
}

// "at 90 ft/min (peak 135 ft/min), closed end"
std::string speed_title(const circulation::TripResult& trip, UnitSet units) {
    const circulation::TripSettings& settings = trip.settings;
    // The peak is the entered speed times the peak factor: 90 ft/min at a factor of 1.5 gives 135
    // ft/min.
    return "at " + core::figure_with_symbol(units, SPEED, settings.speed_ftmin, setting_text) + " (peak " +
           core::figure_with_symbol(units, SPEED, settings.peak_factor * settings.speed_ftmin, setting_text) + "), " +
           std::string(circulation::pipe_end_key(settings.pipe_end)) + " end";
}

void draw_emw(chart::Panel& panel, const circulation::TripResult& trip, UnitSet units) {
    const auto ppg = [&](double value) { return core::figure_with_symbol(units, DENSITY, value); };
    std::vector<double> md;
    std::vector<std::optional<double>> pore, fracture, running_limit, pulling_limit, running, pulling;
    // Each point adds one entry to the depths and to all six curves, with or without a value,
    // which keeps them the same length for plot_runs.
    for (const circulation::TripPoint& point : trip.profile) {
        md.push_back(point.md_ft);
        pore.push_back(point.pore_ppg);
        fracture.push_back(point.fracture_ppg);
        running_limit.push_back(point.running_limit_ppg);
        pulling_limit.push_back(point.pulling_limit_ppg);
        running.push_back(point.running_emw_ppg);
        pulling.push_back(point.pulling_emw_ppg);
    }
    // The trip holds feet and ppg throughout. The curves are converted here in one go, while the
    // margin and the reference lines below stay in ppg until they are drawn or written.
    md = shown(units, LENGTH, md);
    // The list holds pointers so that the loop changes the curves themselves and not copies.
    for (auto* curve : {&pore, &fracture, &running_limit, &pulling_limit, &running, &pulling}) {
        *curve = shown(units, DENSITY, *curve);
    }
    const double margin = trip.settings.safety_margin_ppg;
    const std::string margin_text = ppg(margin) + " margin";
    plot_runs(panel, md, fracture, line(parse_color(RED), 1.8, chart::LineStyle::solid, "Fracture gradient"));
    plot_runs(panel, md, pore, line(parse_color(NAVY), 1.8, chart::LineStyle::solid, "Pore pressure"));
    if (trip.max_ecd_stand_in_ppg) {
        panel.reference_line(
            {core::shown_value(units, DENSITY, *trip.max_ecd_stand_in_ppg - margin), parse_color(RED), 1.4,
             chart::LineStyle::dashed,
             "Maximum ECD " + ppg(*trip.max_ecd_stand_in_ppg) + (margin > 0 ? " less " + margin_text : std::string())});
    } else if (margin > 0) {
        plot_runs(panel, md, running_limit,
                  line(parse_color(RED), 1.0, chart::LineStyle::dashed, "Fracture less " + margin_text));
    }
    // Without a margin this line would, by its label, be the pore pressure itself, so it is left
    // out, as the fracture one is above.
    if (margin > 0) {
        plot_runs(panel, md, pulling_limit,
                  line(parse_color(NAVY), 1.0, chart::LineStyle::dashed, "Pore plus " + margin_text));
    }
    panel.reference_line({core::shown_value(units, DENSITY, trip.mud_weight_ppg), parse_color(GRAY), 1.2,
                          chart::LineStyle::dashed, "Mud weight " + ppg(trip.mud_weight_ppg)});
    // The count takes in all points of the profile, also those without an EMW: 40 still get
    // markers, 41 get none. Both curves share the choice, so they look alike.
    const chart::Marker marker = md.size() <= MAX_MARKED_POINTS ? chart::Marker::circle : chart::Marker::none;
    chart::Line surge = line(parse_color(ORANGE), 1.8, chart::LineStyle::solid, "Running in (surge)");
    surge.marker = marker;
    plot_runs(panel, md, running, surge);
    chart::Line swab = line(parse_color(CYAN), 1.8, chart::LineStyle::solid, "Pulling out (swab)");
    swab.marker = marker;
    plot_runs(panel, md, pulling, swab);

    panel.set_title("Running and pulling EMW " + speed_title(trip, units));
    panel.set_x_title(titled("MD", units, LENGTH));
    panel.set_y_title(titled("EMW", units, DENSITY));
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
    panel.show_legend();
}

// One side's fastest speeds against bit depth: a speed as it is, none hollow at 0 and
// 1,000 or more hollow at 1,000; no limit leaves a gap. Whether any point was drawn hollow.
bool plot_speeds(chart::Panel& panel, const std::vector<circulation::ScheduleRow>& schedule,
                 SafeSpeed circulation::ScheduleRow::*side, std::string_view colour, const std::string& label,
                 UnitSet units) {
    // Works like plot_runs, but each point also carries a hollow flag, so the runs are gathered
    // here from the schedule. The member pointer picks the running or the pulling side.
    chart::Line style = line(parse_color(colour), 1.8, chart::LineStyle::solid, label);
    style.marker = chart::Marker::circle;
    chart::Line run = style;
    bool labelled = false;
    bool hollow = false;
    const auto finish = [&] {
        if (run.x.empty()) return;
        if (labelled) run.label.clear();
        labelled = true;
        panel.plot(std::move(run));
        run = style;
    };
    for (const circulation::ScheduleRow& row : schedule) {
        const SafeSpeed& speed = row.*side;
        // Ending the run here keeps the line from being drawn straight across depths where no
        // limit applies.
        if (speed.kind == SafeSpeedKind::no_limit) {
            finish();
            continue;
        }
        // True for none and for thousand_or_more, where the plotted number stands for an answer
        // and is no speed that was found; no_limit has already been passed over.
        const bool answer = speed.kind != SafeSpeedKind::speed;
        run.x.push_back(core::shown_value(units, LENGTH, row.bit_md_ft));
        // All three cases give ft/min, so the 0 and the top speed are converted just like a found
        // speed.
        run.y.push_back(core::shown_value(units, SPEED,
                                          speed.kind == SafeSpeedKind::speed ? speed.speed_ftmin
                                          : speed.kind == SafeSpeedKind::none
                                              ? 0.0
                                              : circulation::FASTEST_SPEED_SOUGHT_FTMIN));
        // Added for solid points too, since the flags are matched to the points by position.
        run.hollow.push_back(answer);
        hollow = hollow || answer;
    }
    finish();
    return hollow;
}

// One row with any other answer is enough to make this false. An empty schedule counts as no limit
// throughout.
bool no_limit_throughout(const std::vector<circulation::ScheduleRow>& schedule,
                         SafeSpeed circulation::ScheduleRow::*side) {
    for (const circulation::ScheduleRow& row : schedule) {
        if ((row.*side).kind != SafeSpeedKind::no_limit) return false;
    }
    return true;
}

void draw_speeds(chart::Panel& panel, const circulation::TripResult& trip,
                 const std::vector<circulation::ScheduleRow>& schedule, UnitSet units) {
    // The bit depths set the axis even where nothing is drawn.
    chart::Line depths = line(parse_color(GRAY), 0.0, chart::LineStyle::solid, "");
    // This line has no width and no label and lies at speed 0, so it adds depths to the panel but
    // nothing to the legend. Without it, a schedule with no limit on either side would leave the
    // panel without a single depth.
    for (const circulation::ScheduleRow& row : schedule) {
        depths.x.push_back(core::shown_value(units, LENGTH, row.bit_md_ft));
        depths.y.push_back(0.0);
    }
    panel.plot(std::move(depths));
    panel.reference_line(
        {core::shown_value(units, SPEED, trip.settings.speed_ftmin), parse_color(GRAY), 1.2, chart::LineStyle::dashed,
         "Entered " + core::figure_with_symbol(units, SPEED, trip.settings.speed_ftmin, setting_text)});
    // Each call draws its curve and also reports whether it used hollow markers; both must run
    // before the key below can be decided.
    const bool running_hollow =
        plot_speeds(panel, schedule, &circulation::ScheduleRow::fastest_running, ORANGE, "Running in", units);
    const bool pulling_hollow =
        plot_speeds(panel, schedule, &circulation::ScheduleRow::fastest_pulling, CYAN, "Pulling out", units);
    // The key is a line without points that exists only for its legend entry, in gray because it
    // explains the markers of both curves. It is added only when a hollow marker was in fact
    // drawn.
    if (running_hollow || pulling_hollow) {
        SafeSpeed sought;
        // Only the kind is set, so that safe_speed_text words the upper end in the set's unit and
        // the legend needs no wording of its own.
        sought.kind = SafeSpeedKind::thousand_or_more;
        chart::Line key = line(parse_color(GRAY), 0.0, chart::LineStyle::solid,
                               "Hollow: none (at 0) or " + safe_speed_text(sought, units));
        key.marker = chart::Marker::circle;
        key.hollow = {true};
        panel.plot(std::move(key));
    }

    std::string title = "Fastest safe speeds against bit depth";
    // A side without any limit draws no curve and so has no legend entry; the title says why it is
    // absent. Both additions can appear together.
    if (no_limit_throughout(schedule, &circulation::ScheduleRow::fastest_running)) title += " \u00B7 running: no limit";
    if (no_limit_throughout(schedule, &circulation::ScheduleRow::fastest_pulling)) title += " \u00B7 pulling: no limit";
    panel.set_title(title);
    panel.set_x_title(titled("Bit MD", units, LENGTH) + " \u00B7 every " +
                      core::figure_with_symbol(units, LENGTH, trip.settings.schedule_step_ft, setting_text));
    panel.set_y_title(titled("Speed", units, SPEED));
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
    panel.show_legend();
}

// All the trip figures are made here, one row of one or two panels, so each carries the caveat as
// its footnote.
chart::Figure trip_figure(int columns, double width_in, double height_in, std::string title) {
    chart::Figure figure = house_figure(1, columns, width_in, height_in, std::move(title), 14.0);
    figure.set_footnote(std::string(circulation::TRIP_CAVEAT), FOOTNOTE_PT, parse_color(GRAY));
    return figure;
}

}  // namespace

chart::Figure trip_emw_figure(const circulation::TripResult& trip, UnitSet units) {
    chart::Figure figure = trip_figure(1, CHART_WIDTH_IN, CHART_HEIGHT_IN, "Trip speeds: surge and swab EMW");
    draw_emw(figure.panel(0, 0), trip, units);
    return figure;
}

chart::Figure trip_speeds_figure(const circulation::TripResult& trip,
                                 const std::vector<circulation::ScheduleRow>& schedule, UnitSet units) {
    chart::Figure figure = trip_figure(1, CHART_WIDTH_IN, CHART_HEIGHT_IN, "Trip speeds: the fastest safe trip");
    draw_speeds(figure.panel(0, 0), trip, schedule, units);
    return figure;
}

TripCharts write_trip_charts(const std::filesystem::path& folder, const circulation::TripResult& trip,
                             const std::vector<circulation::ScheduleRow>& schedule, UnitSet units) {
    // A braced list is evaluated from left to right, so the EMW chart is written first; if that
    // throws, the speeds chart is not begun.
    return {write_chart(folder, trip_emw_figure(trip, units), TRIP_EMW_CHART_NAME),
            write_chart(folder, trip_speeds_figure(trip, schedule, units), TRIP_SPEEDS_CHART_NAME)};
}

ChartFiles write_trip_preview(const std::filesystem::path& folder, const circulation::TripResult& trip,
                              const std::vector<circulation::ScheduleRow>& schedule, UnitSet units) {
    // The preview has no title of its own, as each panel sets one. It uses the same drawing
    // functions as the single charts, so a change to either shows in both places.
    chart::Figure figure = trip_figure(2, PREVIEW_WIDTH_IN, PREVIEW_HEIGHT_IN, "");
    draw_emw(figure.panel(0, 0), trip, units);
    draw_speeds(figure.panel(0, 1), trip, schedule, units);
    // The image size given here is the one PREVIEW_HEIGHT_IN is derived from, so the two must
    // change together.
    return write_chart_and_preview(folder, figure, TRIP_PREVIEW_CHART_NAME,
                                   {TRIP_PREVIEW_NAME, TRIP_PREVIEW_WIDTH, TRIP_PREVIEW_HEIGHT});
}

}  // namespace reports
