// The tables that the Word and PDF reports share: baseline inputs, one row per case, and the
// one-line text of a case's varied values.
#include <array>
#include <string>
#include <vector>

#include "core/record_tables.h"
#include "reports/report_text.h"
#include "reports/result_texts.h"
#include "reports/reports.h"

namespace reports {

namespace {

// What each compact column measures, in the order of COMPACT_COLUMNS.
constexpr std::array<core::Quantity, COMPACT_COLUMNS.size()> COMPACT_QUANTITIES{
    core::Quantity::flow_area, core::Quantity::jet_velocity, core::Quantity::pressure,
    core::Quantity::pressure,  core::Quantity::pressure,     core::Quantity::power_per_area,
};

// A key a case carries must be in the catalogue; one outside it is refused as the study
// runner refuses it.
void require_catalogue_key(const std::string& key) {
    if (!study::is_parameter_key(key)) throw study::unknown_parameter_error(key);
}

}  // namespace

std::string parameter_label(std::string_view key, core::UnitSet units) {
    const std::string_view label = study::parameter_label(key);
    const auto quantity = study::parameter_quantity(key);
    return quantity ? core::text_in_set(units, *quantity, label) : std::string(label);
}

std::vector<std::pair<std::string, std::string>> input_rows(const core::EngineeringInputs& inputs,
                                                            core::UnitSet units) {
    std::string nozzles;
    for (const double size : inputs.nozzle_sizes_32) {
        if (!nozzles.empty()) nozzles += ", ";
        nozzles += core::general_text(size) + "/32";
    }
    return {
        {"Nozzle sizes", nozzles},
        {"Circulating flow", value_with_unit(units, core::Quantity::flow_rate, inputs.flow_gpm)},
        {"Mud weight", value_with_unit(units, core::Quantity::density, inputs.mud_weight_ppg)},
        {"Discharge coefficient", core::general_text(inputs.discharge_coefficient)},
        {"Bit diameter", value_with_unit(units, core::Quantity::diameter, inputs.bit_diameter_in)},
        {"Surface loss", value_with_unit(units, core::Quantity::pressure, inputs.surface_loss_psi)},
        {"Drillstring/BHA loss", value_with_unit(units, core::Quantity::pressure, inputs.drillstring_loss_psi)},
        {"Motor differential", value_with_unit(units, core::Quantity::pressure, inputs.motor_loss_psi)},
        {"Annular loss", value_with_unit(units, core::Quantity::pressure, inputs.annular_loss_psi)},
        {"Maximum SPP", value_with_unit(units, core::Quantity::pressure, inputs.max_spp_psi)},
    };
}

std::vector<Row> case_rows(const std::vector<study::StudyCase>& cases, const std::vector<study::SweepSpec>& specs,
                           core::UnitSet units) {
    const std::vector<const study::SweepSpec*> active = study::active_specs(specs);

    std::vector<Row> rows;
    rows.reserve(cases.size() + 1);
    Row header{"Case"};
    for (const auto* spec : active) header.push_back(parameter_label(spec->parameter, units));
    header.emplace_back("Feasible");
    for (const CompactColumn& column : COMPACT_COLUMNS) header.emplace_back(column.report_header);
    rows.push_back(std::move(header));

    for (const auto& study_case : cases) {
        for (const auto& entry : study_case.parameters) require_catalogue_key(entry.first);
        Row row{std::to_string(study_case.case_number)};
        for (const auto* spec : active) {
            row.push_back(parameter_figure(units, spec->parameter, required_value(study_case, spec->parameter)));
        }
        row.emplace_back(study_case.feasible ? "Yes" : "No");
        for (std::size_t i = 0; i < COMPACT_COLUMNS.size(); ++i) {
            const CompactColumn& column = COMPACT_COLUMNS[i];
            row.push_back(
                core::figure_text(units, COMPACT_QUANTITIES[i], study_case.result.*column.member, column.decimals));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string parameter_text(const study::StudyCase& study_case, core::UnitSet units) {
    std::string text;
    for (const auto& [key, value] : study_case.parameters) {
        if (!text.empty()) text += "; ";
        require_catalogue_key(key);
        text += parameter_label(key, units) + "=" + parameter_figure(units, key, value);
    }
    return text;
}

}  // namespace reports
