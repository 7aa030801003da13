#include "reports/result_texts.h"

#include <iterator>
#include <string_view>

#include "core/numbers.h"

namespace reports {

namespace {

constexpr std::string_view CRLF = "\r\n";

// Left-aligned in a column; a text wider than its column is kept whole.
std::string pad_right(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string pad_left(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

// "TOTAL FLOW AREA" and the other labels occupy 23 characters, so values line up.
std::string summary_line(std::string_view label, std::string_view value) {
    return pad_right(label, 23) + std::string(value);
}

// "3 x 12/32" for a uniform row: the first piece of the configuration label.
std::string row_label(const core::NozzleResult& row) {
    const std::string_view configuration = row.configuration;
    const auto plus = configuration.find(" + ");
    return std::to_string(row.nozzle_count) + " x " + std::string(configuration.substr(0, plus));
}

std::string divider() {
    std::string line;
    for (int i = 0; i < 72; ++i) line += "\u2500";
    return line;
}

// A figure and its unit in the set: "484.2 ft/s", "147.6 m/s".
std::string with_unit(core::UnitSet units, core::Quantity quantity, double value, int decimals, bool grouped) {
    return (grouped ? core::grouped_figure_text(units, quantity, value, decimals)
                    : core::figure_text(units, quantity, value, decimals)) +
           " " + std::string(core::unit_of(units, quantity).symbol);
}

// The quantity of a compact column's figure.
core::Quantity column_quantity(double core::NozzleResult::*member) {
    if (member == &core::NozzleResult::tfa_in2) return core::Quantity::flow_area;
    if (member == &core::NozzleResult::velocity_fts) return core::Quantity::jet_velocity;
    if (member == &core::NozzleResult::hsi) return core::Quantity::power_per_area;
    return core::Quantity::pressure;
}

}  // namespace

std::string selected_case_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                               core::UnitSet units) {
    using core::Quantity;
    const auto figure = [units](Quantity quantity, double value, int decimals, bool grouped) {
        return with_unit(units, quantity, value, decimals, grouped);
    };
    const bool within = core::within_limit(inputs, result);
    const std::string max_flow = result.max_flow_at_spp_gpm
                                     ? figure(Quantity::flow_rate, *result.max_flow_at_spp_gpm, 0, true)
                                     : std::string("Not available");
    const std::string lines[] = {
        "CONFIGURATION",
        result.configuration,
        "",
        summary_line("TOTAL FLOW AREA", figure(Quantity::flow_area, result.tfa_in2, 5, false)),
        summary_line("JET VELOCITY", figure(Quantity::jet_velocity, result.velocity_fts, 1, true)),
        summary_line("NOZZLE PRESSURE LOSS", figure(Quantity::pressure, result.nozzle_dp_psi, 0, true)),
        summary_line("BIT HHP / HSI", figure(Quantity::power, result.hhp, 1, true) + " / " +
                                          figure(Quantity::power_per_area, result.hsi, 2, false)),
        summary_line("ESTIMATED SPP", figure(Quantity::pressure, result.estimated_spp_psi, 0, true)),
        summary_line("PRESSURE MARGIN", figure(Quantity::pressure, result.pressure_margin_psi, 0, true)),
        summary_line("OPERATING STATUS", within ? "WITHIN LIMIT" : "LIMIT EXCEEDED"),
        summary_line("SPP UTILIZATION", core::fixed_text(result.spp_utilization_pct, 1) + "%"),
        summary_line("BIT PRESSURE SHARE", core::fixed_text(result.bit_pressure_fraction_pct, 1) + "%"),
        summary_line("SYSTEM HYDRAULIC HP", figure(Quantity::power, result.system_hhp, 1, true)),
        summary_line("MAX FLOW @ ENTERED SPP", max_flow),
    };
    std::string text = lines[0];
    for (std::size_t i = 1; i < std::size(lines); ++i) {
        text += CRLF;
        text += lines[i];
    }
    return text;
}

std::string nozzle_sweep_table_text(const std::vector<core::NozzleResult>& rows,
                                    const core::EngineeringInputs& inputs, core::UnitSet units) {
    std::string text = pad_right("NOZZLES", 15);
    for (const CompactColumn& column : COMPACT_COLUMNS) {
        text += pad_left(column.pane_header, static_cast<std::size_t>(column.pane_width));
    }
    text += CRLF;
    text += divider();
    text += CRLF;
    // Without a limit there is no margin to show.
    const bool no_limit = inputs.max_spp_psi == 0.0;
    for (const auto& row : rows) {
        text += pad_right(row_label(row), 15);
        for (const CompactColumn& column : COMPACT_COLUMNS) {
            const double value = row.*column.member;
            const core::Quantity quantity = column_quantity(column.member);
            std::string cell = column.pane_grouped ? core::grouped_figure_text(units, quantity, value, column.decimals)
                                                   : core::figure_text(units, quantity, value, column.decimals);
            if (no_limit && column.member == &core::NozzleResult::pressure_margin_psi) cell = "-";
            text += pad_left(cell, static_cast<std::size_t>(column.pane_width));
        }
        text += CRLF;
    }
    return text;
}

std::string plain_lines(std::string_view pane_text) {
    std::string out;
    out.reserve(pane_text.size());
    for (std::size_t i = 0; i < pane_text.size(); ++i) {
        if (pane_text[i] == '\r' && i + 1 < pane_text.size() && pane_text[i + 1] == '\n') continue;
        out += pane_text[i];
    }
    return out;
}

std::vector<std::string> review_notes(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                                      core::UnitSet units) {
    return core::recommendations(result, inputs,
                                 [units](double psi) { return with_unit(units, core::Quantity::pressure, psi, 0, true); });
}

std::string review_notes_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                              core::UnitSet units) {
    std::string text;
    bool first = true;
    for (const auto& note : review_notes(result, inputs, units)) {
        if (!first) text += CRLF;
        first = false;
        text += "\u2022 ";
        text += note;
    }
    return text;
}

}  // namespace reports
