#include "reports/result_texts.h"

#include <iterator>
#include <string_view>
#include <utility>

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

// The measure of a compact column's figure.
Measure column_measure(double core::NozzleResult::*member) {
    if (member == &core::NozzleResult::tfa_in2) return Measure::flow_area;
    if (member == &core::NozzleResult::velocity_fts) return Measure::jet_velocity;
    if (member == &core::NozzleResult::hsi) return Measure::power_per_area;
    return Measure::pressure;
}

}  // namespace

std::string FigureStyle::figure(Measure, double value, int todays_decimals, bool grouped) const {
    return grouped ? core::grouped_fixed_text(value, todays_decimals) : core::fixed_text(value, todays_decimals);
}

std::string_view FigureStyle::symbol(Measure measure) const {
    switch (measure) {
        case Measure::flow_area:
            return "in\u00b2";
        case Measure::jet_velocity:
            return "ft/s";
        case Measure::pressure:
            return "psi";
        case Measure::power:
            return "hp";
        case Measure::power_per_area:
            return "hp/in\u00b2";
        case Measure::flow_rate:
            return "gpm";
        case Measure::density:
            return "ppg";
        case Measure::diameter:
            break;
    }
    return "in";
}

double FigureStyle::shown(Measure, double value) const { return value; }

std::string FigureStyle::name(Measure, std::string_view oilfield_name) const { return std::string(oilfield_name); }

std::optional<Measure> measure_of(std::string_view key) {
    static constexpr std::pair<std::string_view, Measure> MEASURES[] = {
        {"tfa_in2", Measure::flow_area},
        {"velocity_fts", Measure::jet_velocity},
        {"nozzle_dp_psi", Measure::pressure},
        {"hhp", Measure::power},
        {"hsi", Measure::power_per_area},
        {"estimated_spp_psi", Measure::pressure},
        {"pressure_margin_psi", Measure::pressure},
        {"system_hhp", Measure::power},
        {"max_flow_at_spp_gpm", Measure::flow_rate},
        {"flow_gpm", Measure::flow_rate},
        {"mud_weight_ppg", Measure::density},
        {"bit_diameter_in", Measure::diameter},
        {"surface_loss_psi", Measure::pressure},
        {"drillstring_loss_psi", Measure::pressure},
        {"motor_loss_psi", Measure::pressure},
        {"annular_loss_psi", Measure::pressure},
        {"max_spp_psi", Measure::pressure},
    };
    for (const auto& [name, measure] : MEASURES) {
        if (name == key) return measure;
    }
    return std::nullopt;
}

std::string selected_case_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                               const FigureStyle& style) {
    // A figure and its unit.
    const auto with_unit = [&style](Measure measure, double value, int decimals, bool grouped) {
        return style.figure(measure, value, decimals, grouped) + " " + std::string(style.symbol(measure));
    };
    const bool within = core::within_limit(inputs, result);
    const std::string max_flow = result.max_flow_at_spp_gpm
                                     ? with_unit(Measure::flow_rate, *result.max_flow_at_spp_gpm, 0, true)
                                     : std::string("Not available");
    const std::string lines[] = {
        "CONFIGURATION",
        result.configuration,
        "",
        summary_line("TOTAL FLOW AREA", with_unit(Measure::flow_area, result.tfa_in2, 5, false)),
        summary_line("JET VELOCITY", with_unit(Measure::jet_velocity, result.velocity_fts, 1, true)),
        summary_line("NOZZLE PRESSURE LOSS", with_unit(Measure::pressure, result.nozzle_dp_psi, 0, true)),
        summary_line("BIT HHP / HSI", with_unit(Measure::power, result.hhp, 1, true) + " / " +
                                          with_unit(Measure::power_per_area, result.hsi, 2, false)),
        summary_line("ESTIMATED SPP", with_unit(Measure::pressure, result.estimated_spp_psi, 0, true)),
        summary_line("PRESSURE MARGIN", with_unit(Measure::pressure, result.pressure_margin_psi, 0, true)),
        summary_line("OPERATING STATUS", within ? "WITHIN LIMIT" : "LIMIT EXCEEDED"),
        summary_line("SPP UTILIZATION", core::fixed_text(result.spp_utilization_pct, 1) + "%"),
        summary_line("BIT PRESSURE SHARE", core::fixed_text(result.bit_pressure_fraction_pct, 1) + "%"),
        summary_line("SYSTEM HYDRAULIC HP", with_unit(Measure::power, result.system_hhp, 1, true)),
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
                                    const core::EngineeringInputs& inputs, const FigureStyle& style) {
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
            std::string cell = style.figure(column_measure(column.member), value, column.decimals, column.pane_grouped);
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
                                      const FigureStyle& style) {
    return core::recommendations(result, inputs, [&style](double psi) {
        return style.figure(Measure::pressure, psi, 0, true) + " " + std::string(style.symbol(Measure::pressure));
    });
}

std::string review_notes_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                              const FigureStyle& style) {
    std::string text;
    bool first = true;
    for (const auto& note : review_notes(result, inputs, style)) {
        if (!first) text += CRLF;
        first = false;
        text += "\u2022 ";
        text += note;
    }
    return text;
}

}  // namespace reports
