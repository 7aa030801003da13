// The tables that the Word and PDF reports share: baseline inputs, one row per case, and the
// one-line text of a case's varied values.
#include <string>
#include <vector>

#include "core/record_tables.h"
#include "reports/report_text.h"
#include "reports/result_texts.h"
#include "reports/reports.h"

namespace reports {

namespace {

std::string with_unit(double value, const char* unit) { return core::general_text(value) + unit; }

// A key a case carries must be in the catalogue; one outside it is refused as the study
// runner refuses it.
void require_catalogue_key(const std::string& key) {
    if (!study::is_parameter_key(key)) throw study::unknown_parameter_error(key);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> input_rows(const core::EngineeringInputs& inputs) {
    std::string nozzles;
    for (const double size : inputs.nozzle_sizes_32) {
        if (!nozzles.empty()) nozzles += ", ";
        nozzles += core::general_text(size) + "/32";
    }
    return {
        {"Nozzle sizes", nozzles},
        {"Circulating flow", with_unit(inputs.flow_gpm, " gpm")},
        {"Mud weight", with_unit(inputs.mud_weight_ppg, " ppg")},
        {"Discharge coefficient", core::general_text(inputs.discharge_coefficient)},
        {"Bit diameter", with_unit(inputs.bit_diameter_in, " in")},
        {"Surface loss", with_unit(inputs.surface_loss_psi, " psi")},
        {"Drillstring/BHA loss", with_unit(inputs.drillstring_loss_psi, " psi")},
        {"Motor differential", with_unit(inputs.motor_loss_psi, " psi")},
        {"Annular loss", with_unit(inputs.annular_loss_psi, " psi")},
        {"Maximum SPP", with_unit(inputs.max_spp_psi, " psi")},
    };
}

std::vector<Row> case_rows(const std::vector<study::StudyCase>& cases, const std::vector<study::SweepSpec>& specs) {
    const std::vector<const study::SweepSpec*> active = study::active_specs(specs);

    std::vector<Row> rows;
    rows.reserve(cases.size() + 1);
    Row header{"Case"};
    for (const auto* spec : active) header.push_back(spec->label());
    header.emplace_back("Feasible");
    for (const CompactColumn& column : COMPACT_COLUMNS) header.emplace_back(column.report_header);
    rows.push_back(std::move(header));

    for (const auto& study_case : cases) {
        for (const auto& entry : study_case.parameters) require_catalogue_key(entry.first);
        Row row{std::to_string(study_case.case_number)};
        for (const auto* spec : active) row.push_back(core::general_text(required_value(study_case, spec->parameter)));
        row.emplace_back(study_case.feasible ? "Yes" : "No");
        for (const CompactColumn& column : COMPACT_COLUMNS) {
            row.push_back(core::fixed_text(study_case.result.*column.member, column.decimals));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string parameter_text(const study::StudyCase& study_case) {
    std::string text;
    for (const auto& [key, value] : study_case.parameters) {
        if (!text.empty()) text += "; ";
        require_catalogue_key(key);
        text += std::string(study::parameter_label(key)) + "=" + core::general_text(value);
    }
    return text;
}

}  // namespace reports
