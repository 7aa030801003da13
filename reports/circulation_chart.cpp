// The circulating system's chart: the estimated SPP and the ECD at the bit against flow.
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "reports/chart_style.h"
#include "reports/circulation_report.h"

namespace reports {

namespace {

constexpr double WIDTH_IN = 6.0;
constexpr double HEIGHT_IN = 4.8;

// A figure of the chart's texts as its units write it.
std::string figure_text(double value, const std::optional<int>& decimals) {
    return decimals ? core::grouped_fixed_text(value, *decimals) : core::general_text(value);
}

// One panel: the curve against flow, the form's flow marked on it, the limit as a dashed line.
void draw_panel(chart::Panel& panel, const CirculationChartData& data, const std::vector<double>& values,
                std::string_view colour, const std::string& curve_label, double form_value,
                const std::optional<double>& limit, const std::string& limit_label) {
    chart::Line curve;
    curve.x = data.flows_gpm;
    curve.y = values;
    curve.color = parse_color(colour);
    curve.width_pt = 2.0;
    curve.marker = chart::Marker::circle;
    curve.label = curve_label;
    panel.plot(std::move(curve));

    // The form's flow, explained in the axis title rather than in the legend, which stays clear
    // of the limit line.
    chart::Line mark;
    mark.x = {data.form_flow_gpm};
    mark.y = {form_value};
    mark.color = parse_color(NAVY);
    mark.width_pt = 0.0;
    mark.marker = chart::Marker::diamond;
    mark.marker_scale = 2.0;
    panel.plot(std::move(mark));

    if (limit) panel.reference_line({*limit, parse_color(RED), 1.4, chart::LineStyle::dashed, limit_label});
    const std::string& flow = data.units.flow;
    panel.set_x_title("Flow (" + flow + ") \u00B7 \u25C6 the main form's " +
                      figure_text(data.form_flow_gpm, data.units.flow_decimals) + " " + flow);
    panel.set_grid(chart::Grid::both, GRID_OPACITY);
    panel.show_legend();
}

// The curve's value at the form's flow: the flows hold it exactly.
double at_form_flow(const CirculationChartData& data, const std::vector<double>& values) {
    for (std::size_t i = 0; i < data.flows_gpm.size() && i < values.size(); ++i) {
        if (data.flows_gpm[i] == data.form_flow_gpm) return values[i];
    }
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

chart::Figure circulation_figure(const CirculationChartData& data) {
    chart::Figure figure =
        house_figure(2, 1, WIDTH_IN, HEIGHT_IN, "Circulating system: SPP and ECD against flow", 14.0);
    if (!data.note.empty()) figure.set_subtitle(data.note, 7.0, parse_color(GRAY));

    const CirculationChartUnits& units = data.units;
    const auto pressure_text = [&](double value) {
        return core::grouped_fixed_text(value, units.pressure_decimals) + " " + units.pressure;
    };
    chart::Panel& pressure = figure.panel(0, 0);
    draw_panel(pressure, data, data.spp_psi, CYAN, "Estimated SPP (motor " + pressure_text(data.motor_loss_psi) + ")",
               at_form_flow(data, data.spp_psi), data.max_spp_psi,
               data.max_spp_psi ? "Maximum SPP " + pressure_text(*data.max_spp_psi) : "");
    pressure.set_title("Estimated SPP with " + data.nozzles);
    pressure.set_y_title("Standpipe pressure (" + units.pressure + ")");

    chart::Panel& ecd = figure.panel(1, 0);
    draw_panel(ecd, data, data.ecd_ppg, GRAY, "ECD at the bit", at_form_flow(data, data.ecd_ppg), data.max_ecd_ppg,
               data.max_ecd_ppg
                   ? "Maximum ECD " + figure_text(*data.max_ecd_ppg, units.density_decimals) + " " + units.density
                   : "");
    ecd.set_title("ECD at the bit");
    ecd.set_y_title("ECD (" + units.density + ")");
    return figure;
}

std::filesystem::path write_circulation_chart(const std::filesystem::path& folder, const CirculationChartData& data) {
    return write_chart(folder, circulation_figure(data), CIRCULATION_CHART_NAME);
}

ChartFiles write_circulation_chart_and_preview(const std::filesystem::path& folder, const CirculationChartData& data) {
    return write_chart_and_preview(folder, circulation_figure(data), CIRCULATION_CHART_NAME,
                                   {CIRCULATION_PREVIEW_NAME, CIRCULATION_PREVIEW_WIDTH, CIRCULATION_PREVIEW_HEIGHT});
}

}  // namespace reports
