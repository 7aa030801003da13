// The circulating system's chart: the estimated SPP and the ECD at the bit against flow.
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/units.h"
#include "reports/chart_style.h"
#include "reports/circulation_report.h"

namespace reports {

namespace {

constexpr double WIDTH_IN = 6.0;
constexpr double HEIGHT_IN = 4.8;

using core::Quantity;
using core::UnitSet;

// The figures plotted: the oilfield values shown in the set.
std::vector<double> shown(UnitSet units, Quantity quantity, const std::vector<double>& values) {
    std::vector<double> converted;
    converted.reserve(values.size());
    for (const double value : values) converted.push_back(core::shown_value(units, quantity, value));
    return converted;
}

// A figure and its unit as the chart's texts write it: in oilfield as today's texts do
// (core::general_text, "525 gpm"), with the set's decimals and grouped in the others.
std::string general_figure(UnitSet units, Quantity quantity, double value) {
    const std::string figure =
        units == UnitSet::oilfield ? core::general_text(value) : core::grouped_figure_text(units, quantity, value, 0);
    return figure + " " + std::string(core::unit_of(units, quantity).symbol);
}
// The same for a figure that oilfield writes whole and grouped ("4,500 psi").
std::string grouped_figure(UnitSet units, Quantity quantity, double value) {
    return core::grouped_figure_text(units, quantity, value, 0) + " " +
           std::string(core::unit_of(units, quantity).symbol);
}

// One panel: the curve against flow, the form's flow marked on it, the limit as a dashed line;
// flows and values already shown in the set.
void draw_panel(chart::Panel& panel, const CirculationChartData& data, const std::vector<double>& flows,
                const std::vector<double>& values, std::string_view colour, const std::string& curve_label,
                double form_flow, double form_value, const std::optional<double>& limit,
                const std::string& limit_label) {
    chart::Line curve;
    curve.x = flows;
    curve.y = values;
    curve.color = parse_color(colour);
    curve.width_pt = 2.0;
    curve.marker = chart::Marker::circle;
    curve.label = curve_label;
    panel.plot(std::move(curve));

    // The form's flow, explained in the axis title rather than in the legend, which stays clear
    // of the limit line.
    chart::Line mark;
    mark.x = {form_flow};
    mark.y = {form_value};
    mark.color = parse_color(NAVY);
    mark.width_pt = 0.0;
    mark.marker = chart::Marker::diamond;
    mark.marker_scale = 2.0;
    panel.plot(std::move(mark));

    if (limit) panel.reference_line({*limit, parse_color(RED), 1.4, chart::LineStyle::dashed, limit_label});
    const std::string_view flow_unit = core::unit_of(data.units, Quantity::flow_rate).symbol;
    panel.set_x_title("Flow (" + std::string(flow_unit) + ") \u00B7 \u25C6 the main form's " +
                      general_figure(data.units, Quantity::flow_rate, data.form_flow_gpm));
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

std::optional<double> shown(UnitSet units, Quantity quantity, const std::optional<double>& value) {
    if (!value) return std::nullopt;
    return core::shown_value(units, quantity, *value);
}

}  // namespace

chart::Figure circulation_figure(const CirculationChartData& data) {
    chart::Figure figure =
        house_figure(2, 1, WIDTH_IN, HEIGHT_IN, "Circulating system: SPP and ECD against flow", 14.0);
    if (!data.note.empty()) figure.set_subtitle(data.note, 7.0, parse_color(GRAY));

    const UnitSet units = data.units;
    const std::vector<double> flows = shown(units, Quantity::flow_rate, data.flows_gpm);
    const double form_flow = core::shown_value(units, Quantity::flow_rate, data.form_flow_gpm);
    chart::Panel& pressure = figure.panel(0, 0);
    draw_panel(pressure, data, flows, shown(units, Quantity::pressure, data.spp_psi), CYAN,
               "Estimated SPP (motor " + grouped_figure(units, Quantity::pressure, data.motor_loss_psi) + ")",
               form_flow, core::shown_value(units, Quantity::pressure, at_form_flow(data, data.spp_psi)),
               shown(units, Quantity::pressure, data.max_spp_psi),
               data.max_spp_psi ? "Maximum SPP " + grouped_figure(units, Quantity::pressure, *data.max_spp_psi) : "");
    pressure.set_title("Estimated SPP with " + data.nozzles);
    pressure.set_y_title(core::text_in_set(units, Quantity::pressure, "Standpipe pressure (psi)"));

    chart::Panel& ecd = figure.panel(1, 0);
    draw_panel(ecd, data, flows, shown(units, Quantity::density, data.ecd_ppg), GRAY, "ECD at the bit", form_flow,
               core::shown_value(units, Quantity::density, at_form_flow(data, data.ecd_ppg)),
               shown(units, Quantity::density, data.max_ecd_ppg),
               data.max_ecd_ppg ? "Maximum ECD " + general_figure(units, Quantity::density, *data.max_ecd_ppg) : "");
    ecd.set_title("ECD at the bit");
    ecd.set_y_title(core::text_in_set(units, Quantity::density, "ECD (ppg)"));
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
