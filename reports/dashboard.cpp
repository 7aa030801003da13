// The four-panel sensitivity dashboard and its preview bitmap.
#include "reports/dashboard.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "reports/chart/figure.h"
#include "reports/chart/text.h"
#include "reports/chart_style.h"
#include "reports/report_text.h"

namespace reports {

namespace {

constexpr double WIDTH_IN = 14.0;
constexpr double HEIGHT_IN = 8.5;
constexpr int PREVIEW_WIDTH = 700;
constexpr int PREVIEW_HEIGHT = 425;

std::vector<std::string> general_texts(const std::vector<double>& values, core::UnitSet units, std::string_view key) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const double v : values) texts.push_back(parameter_figure(units, key, v));
    return texts;
}

// The values as plotted: shown in the set when they measure something.
std::vector<double> shown_values(std::vector<double> values, core::UnitSet units,
                                 std::optional<core::Quantity> quantity) {
    if (quantity) {
        for (double& value : values) value = core::shown_value(units, *quantity, value);
    }
    return values;
}

}  // namespace

std::vector<double> GroupMeans::mean(double core::NozzleResult::*field) const {
    std::vector<double> means;
    means.reserve(members.size());
    for (const auto& group : members) {
        double sum = 0.0;
        for (const auto* result : group) sum += result->*field;
        means.push_back(sum / static_cast<double>(group.size()));
    }
    return means;
}

GroupMeans group_means(const std::vector<study::StudyCase>& cases, std::string_view key) {
    std::map<double, std::vector<const core::NozzleResult*>> groups;
    for (const auto& study_case : cases) {
        groups[required_value(study_case, key)].push_back(&study_case.result);
    }
    GroupMeans means;
    for (auto& [value, members] : groups) {
        means.values.push_back(value);
        means.members.push_back(std::move(members));
    }
    return means;
}

std::optional<MarginMap> margin_map(const std::vector<study::StudyCase>& cases,
                                    const std::vector<study::SweepSpec>& specs) {
    const auto active = study::active_specs(specs);
    if (active.size() < 2 || active[1]->values.size() <= 1) return std::nullopt;
    const study::SweepSpec& primary = *active[0];
    const study::SweepSpec& secondary = *active[1];

    std::map<std::pair<double, double>, std::pair<double, int>> collected;  // sum in case order, count
    for (const auto& study_case : cases) {
        auto& [sum, count] =
            collected[{required_value(study_case, primary.parameter), required_value(study_case, secondary.parameter)}];
        sum += study_case.result.pressure_margin_psi;
        ++count;
    }

    MarginMap map{primary.values, secondary.values, {}, 1.0};
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -std::numeric_limits<double>::infinity();
    for (const double row_value : map.row_values) {
        auto& row = map.cells.emplace_back();
        for (const double column_value : map.column_values) {
            const auto found = collected.find({column_value, row_value});
            if (found == collected.end()) {
                row.emplace_back();
                continue;
            }
            const double mean = found->second.first / found->second.second;
            row.emplace_back(mean);
            smallest = std::min(smallest, mean);
            largest = std::max(largest, mean);
        }
    }
    if (smallest <= largest) map.colour_limit = std::max({std::abs(smallest), std::abs(largest), 1.0});
    return map;
}

double spp_limit_line(const std::vector<study::StudyCase>& cases) {
    double line = -std::numeric_limits<double>::infinity();
    for (const auto& study_case : cases) {
        line = std::max(line, study_case.result.estimated_spp_psi + study_case.result.pressure_margin_psi);
    }
    return line;
}

std::vector<RankedBar> ranked_bars(const std::vector<study::StudyCase>& cases) {
    std::vector<RankedBar> bars;
    for (const auto& study_case : study::ranked_cases(cases, 8)) {
        bars.push_back({study_case.case_number, "Case " + std::to_string(study_case.case_number), study_case.result.hsi,
                        study_case.feasible ? CYAN : RED});
    }
    return bars;
}

void setup_chart_renderer() { chart::setup_renderer(); }

chart::Figure dashboard_figure(const std::vector<study::StudyCase>& cases, const std::vector<study::SweepSpec>& specs,
                               std::string_view losses_line, core::UnitSet units) {
    const auto active = study::active_specs(specs);
    if (active.empty()) throw core::ValidationError(std::string(study::NO_ACTIVE_RANGE_MESSAGE));
    if (cases.empty()) throw core::ValidationError(std::string(study::NO_CASES_MESSAGE));
    const study::SweepSpec& primary = *active[0];
    const GroupMeans groups = group_means(cases, primary.parameter);
    const std::string x_title = parameter_label(primary.parameter, units);
    const std::vector<double> x_values =
        shown_values(groups.values, units, study::parameter_quantity(primary.parameter));
    const auto mean = [&](double core::NozzleResult::*field, core::Quantity quantity) {
        return shown_values(groups.mean(field), units, quantity);
    };

    chart::Figure figure =
        house_figure(2, 2, WIDTH_IN, HEIGHT_IN, "Brevanto Bit Hydraulics Sensitivity Dashboard", 18.0);
    if (!losses_line.empty()) figure.set_subtitle(std::string(losses_line), 10.0, parse_color(GRAY));

    chart::Panel& pressure = figure.panel(0, 0);
    pressure.plot({x_values, mean(&core::NozzleResult::estimated_spp_psi, core::Quantity::pressure), parse_color(NAVY),
                   2.2, chart::Marker::circle, chart::LineStyle::solid, "Estimated SPP"});
    pressure.plot({x_values, mean(&core::NozzleResult::nozzle_dp_psi, core::Quantity::pressure), parse_color(CYAN), 2.0,
                   chart::Marker::square, chart::LineStyle::solid, "Bit nozzle ΔP"});
    pressure.reference_line({core::shown_value(units, core::Quantity::pressure, spp_limit_line(cases)),
                             parse_color(RED), 1.2, chart::LineStyle::dashed, "Entered SPP limit"});
    pressure.set_title("Pressure response");
    pressure.set_x_title(x_title);
    pressure.set_y_title(core::text_in_set(units, core::Quantity::pressure, "Pressure (psi)"));
    pressure.set_grid(chart::Grid::both, GRID_OPACITY);
    pressure.show_legend();

    chart::Panel& intensity = figure.panel(0, 1);
    intensity.plot({x_values, mean(&core::NozzleResult::hsi, core::Quantity::power_per_area), parse_color(CYAN), 2.2,
                    chart::Marker::circle, chart::LineStyle::solid, ""});
    intensity.set_title("Hydraulic horsepower intensity");
    intensity.set_x_title(x_title);
    intensity.set_y_title(core::text_in_set(units, core::Quantity::power_per_area, "HSI (hp/in²)"));
    intensity.set_grid(chart::Grid::both, GRID_OPACITY);
    intensity.twin_y({x_values, mean(&core::NozzleResult::velocity_fts, core::Quantity::jet_velocity),
                      parse_color(GRAY), 1.7, chart::Marker::none, chart::LineStyle::dashed, ""},
                     core::text_in_set(units, core::Quantity::jet_velocity, "Jet velocity (ft/s)"), parse_color(GRAY));

    chart::Panel& margin = figure.panel(1, 0);
    if (auto map = margin_map(cases, specs)) {
        for (auto& row : map->cells) {
            for (auto& cell : row) {
                if (cell) *cell = core::shown_value(units, core::Quantity::pressure, *cell);
            }
        }
        const double colour_limit = core::shown_value(units, core::Quantity::pressure, map->colour_limit);
        margin.heat_map({map->cells, -colour_limit, colour_limit,
                         general_texts(map->column_values, units, primary.parameter),
                         general_texts(map->row_values, units, active[1]->parameter), 0.82});
        margin.set_x_title(x_title);
        margin.set_y_title(parameter_label(active[1]->parameter, units));
        margin.set_title(core::text_in_set(units, core::Quantity::pressure, "Average pressure-margin map (psi)"));
    } else {
        const auto means = mean(&core::NozzleResult::pressure_margin_psi, core::Quantity::pressure);
        std::vector<bool> within(means.size());
        std::transform(means.begin(), means.end(), within.begin(), [](double m) { return m >= 0.0; });
        margin.fill_to_zero({x_values, means, within, parse_color("green"), 0.15});
        margin.plot({x_values, means, parse_color(CYAN), 2.2, chart::Marker::circle, chart::LineStyle::solid, ""});
        margin.reference_line({0.0, parse_color(RED), 1.2, chart::LineStyle::solid, ""});
        margin.set_title("Standpipe-pressure margin");
        margin.set_x_title(x_title);
        margin.set_y_title(core::text_in_set(units, core::Quantity::pressure, "Margin (psi)"));
        margin.set_grid(chart::Grid::both, GRID_OPACITY);
    }

    chart::Panel& ranking = figure.panel(1, 1);
    std::vector<chart::Bar> bars;
    for (const auto& bar : ranked_bars(cases)) {
        bars.push_back(
            {bar.label, core::shown_value(units, core::Quantity::power_per_area, bar.hsi), parse_color(bar.colour)});
    }
    std::reverse(bars.begin(), bars.end());  // the renderer stacks bars upward; the best goes on top
    ranking.bars(std::move(bars));
    // With no feasible case the ranking holds the best of all cases, which the title must not
    // call feasible; their bars stay red.
    const bool any_feasible =
        std::any_of(cases.begin(), cases.end(), [](const study::StudyCase& c) { return c.feasible; });
    ranking.set_title(any_feasible ? "Highest-HSI feasible cases" : "Highest-HSI cases (none feasible)");
    ranking.set_x_title(core::text_in_set(units, core::Quantity::power_per_area, "HSI (hp/in²)"));
    ranking.set_grid(chart::Grid::x_only, 0.2);
    return figure;
}

ChartFiles generate_charts(const std::filesystem::path& folder, const std::vector<study::StudyCase>& cases,
                           const std::vector<study::SweepSpec>& specs, DrawnDashboard* drawn,
                           const StudyContext& context) {
    core::create_folders(folder);
    DrawnDashboard fresh = draw_dashboard(cases, specs, context.losses_line, context.units);
    ChartFiles paths = write_dashboard(folder, fresh);
    if (drawn != nullptr) *drawn = std::move(fresh);
    return paths;
}

DrawnDashboard draw_dashboard(const std::vector<study::StudyCase>& cases, const std::vector<study::SweepSpec>& specs,
                              std::string_view losses_line, core::UnitSet units) {
    const chart::Figure figure = dashboard_figure(cases, specs, losses_line, units);
    chart::Drawing drawing = figure.draw(CHART_DPI);
    DrawnDashboard drawn;
    // The preview is resized on a second thread while the PNG is made; both only read the
    // pixels. A failure on either side reaches the caller once both have finished.
    const chart::PixelView pixels = drawing.surface.pixels();
    std::future<std::string> preview = std::async(std::launch::async, [&pixels] {
        return chart::bmp_bytes(chart::resize_lanczos3(pixels, PREVIEW_WIDTH, PREVIEW_HEIGHT));
    });
    drawn.png = drawing.surface.png(CHART_DPI);
    drawn.bmp = preview.get();
    return drawn;
}

ChartFiles write_dashboard(const std::filesystem::path& folder, const DrawnDashboard& drawn) {
    core::create_folders(folder);
    const auto png_path = folder / "sensitivity-dashboard.png";
    core::write_file_atomic(png_path, drawn.png);
    const auto bmp_path = folder / "sensitivity-dashboard.bmp";
    core::write_file_atomic(bmp_path, drawn.bmp);
    return {png_path, bmp_path};
}

}  // namespace reports
