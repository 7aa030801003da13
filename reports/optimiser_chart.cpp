// The nozzle optimiser's chart: the objective against total flow area, one line per flow.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "reports/chart_style.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"

namespace reports {

namespace {

constexpr double WIDTH_IN = 10.0;
constexpr double HEIGHT_IN = 6.0;
constexpr std::size_t MAX_CHART_FLOWS = 6;

// The palette's navy, cyan and gray first, then three colours apart from the red of the best case.
constexpr std::array<std::string_view, MAX_CHART_FLOWS> FLOW_COLOURS{NAVY, CYAN, GRAY, "#2e8b57", "#8e6bbf", "#e08a1e"};

}  // namespace

std::vector<std::size_t> chart_flow_indexes(std::size_t flow_count, std::size_t best_index) {
    std::vector<std::size_t> indexes;
    if (flow_count <= MAX_CHART_FLOWS) {
        for (std::size_t i = 0; i < flow_count; ++i) indexes.push_back(i);
        return indexes;
    }
    // Rounded to the nearest flow, so the first and the last are always shown.
    const std::size_t last = flow_count - 1;
    const std::size_t steps = MAX_CHART_FLOWS - 1;
    for (std::size_t i = 0; i < MAX_CHART_FLOWS; ++i) indexes.push_back((i * last + steps / 2) / steps);
    // The best case's flow takes the place of the nearest flow between the ends, so that its
    // line runs through the best case's marker.
    if (std::find(indexes.begin(), indexes.end(), best_index) == indexes.end()) {
        const auto distance = [&](std::size_t index) {
            return index > best_index ? index - best_index : best_index - index;
        };
        const auto nearest = std::min_element(indexes.begin() + 1, indexes.end() - 1,
                                              [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
        *nearest = best_index;
    }
    return indexes;
}

chart::Figure optimiser_figure(const optimiser::OptimiserResult& result, core::UnitSet units) {
    using core::Quantity;
    const optimiser::Objective objective = result.settings.objective;
    const bool hhp = objective == optimiser::Objective::hhp;
    const auto& flows = result.settings.flows_gpm;
    const optimiser::Case& best = result.best();

    chart::Figure figure =
        house_figure(1, 1, WIDTH_IN, HEIGHT_IN,
                     hhp ? "Nozzle optimiser: maximise bit HHP" : "Nozzle optimiser: maximise jet impact force", 14.0);
    chart::Panel& panel = figure.panel(0, 0);

    const std::size_t best_flow_index = static_cast<std::size_t>(best.case_number - 1) % flows.size();
    const std::vector<std::size_t> chosen = chart_flow_indexes(flows.size(), best_flow_index);
    // The objective and the flow area are drawn as the person reads them.
    const Quantity objective_quantity = hhp ? Quantity::power : Quantity::impact_force;
    const auto shown_objective = [&](const optimiser::CaseFigures& figures) {
        return core::shown_value(units, objective_quantity, optimiser::objective_value(figures, objective));
    };
    const auto flow_text = [&](double flow_gpm) {
        return core::general_text(core::shown_value(units, Quantity::flow_rate, flow_gpm)) + " " +
               std::string(core::unit_of(units, Quantity::flow_rate).symbol);
    };
    // The y axis fits the feasible cases drawn; infeasible points far above them (the smallest
    // nozzles at the highest flows) would otherwise squash the region the choice is made in.
    double feasible_lo = shown_objective(best.figures);
    double feasible_hi = feasible_lo;
    bool beyond = false;
    for (std::size_t line_index = 0; line_index < chosen.size(); ++line_index) {
        const std::size_t flow_index = chosen[line_index];
        chart::Line line;
        line.color = parse_color(FLOW_COLOURS[line_index]);
        line.width_pt = 1.6;
        line.marker = chart::Marker::circle;
        line.mark_beyond_y = true;
        line.label = flow_text(flows[flow_index]);
        // Cases run through the flows within each set, and the sets in ascending area.
        for (std::size_t set = 0; set < result.sets.size(); ++set) {
            const optimiser::Case& c = result.cases[set * flows.size() + flow_index];
            const double value = shown_objective(c.figures);
            line.x.push_back(core::shown_value(units, Quantity::flow_area, c.figures.result.tfa_in2));
            line.y.push_back(value);
            line.hollow.push_back(!c.figures.feasible());
            if (c.figures.feasible()) {
                feasible_lo = std::min(feasible_lo, value);
                feasible_hi = std::max(feasible_hi, value);
            }
        }
        panel.plot(std::move(line));
    }
    for (const chart::Line& line : panel.content().lines) {
        for (const double value : line.y) beyond = beyond || value < feasible_lo || value > feasible_hi;
    }
    if (beyond) panel.fit_y(feasible_lo, feasible_hi);

    chart::Line hollow_key;
    hollow_key.color = parse_color(GRAY);
    hollow_key.width_pt = 0.0;
    hollow_key.marker = chart::Marker::circle;
    hollow_key.hollow = {true};
    hollow_key.label = "Hollow: infeasible";
    panel.plot(std::move(hollow_key));

    chart::Line best_mark;
    best_mark.x = {core::shown_value(units, Quantity::flow_area, best.figures.result.tfa_in2)};
    best_mark.y = {shown_objective(best.figures)};
    best_mark.color = parse_color(RED);
    best_mark.width_pt = 0.0;
    best_mark.marker = chart::Marker::diamond;
    best_mark.marker_scale = 2.0;
    best_mark.label = "Best: " + result.set_of(best).label() + " at " + flow_text(best.flow_gpm);
    panel.plot(std::move(best_mark));

    panel.set_title(hhp ? "Bit hydraulic horsepower against total flow area"
                        : "Jet impact force against total flow area");
    panel.set_x_title(core::text_in_set(units, Quantity::flow_area, "Total flow area (in²)"));
    panel.set_y_title(core::text_in_set(units, objective_quantity, hhp ? "Bit HHP (hp)" : "Jet impact force (lbf)"));
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
    panel.show_legend();
    return figure;
}

std::filesystem::path write_optimiser_chart(const std::filesystem::path& folder,
                                            const optimiser::OptimiserResult& result, core::UnitSet units) {
    return write_chart(folder, optimiser_figure(result, units), OPTIMISER_CHART_NAME);
}

ChartFiles write_optimiser_chart_and_preview(const std::filesystem::path& folder,
                                             const optimiser::OptimiserResult& result, core::UnitSet units) {
    return write_chart_and_preview(folder, optimiser_figure(result, units), OPTIMISER_CHART_NAME,
                                   {OPTIMISER_PREVIEW_NAME, OPTIMISER_PREVIEW_WIDTH, OPTIMISER_PREVIEW_HEIGHT});
}

}  // namespace reports
