// The study CSV: one row per case, the active specs' values, then the result columns.
#include <string>
#include <vector>

#include "reports/reports.h"

namespace reports {

namespace {

std::vector<std::string> active_keys(const std::vector<study::SweepSpec>& specs) {
    std::vector<std::string> keys;
    for (const auto& spec : specs) {
        if (spec.active()) keys.push_back(spec.parameter);
    }
    return keys;
}

std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string{};
}

}  // namespace

void export_study_csv(const std::filesystem::path& path, const std::vector<study::StudyCase>& cases,
                      const std::vector<study::SweepSpec>& specs) {
    const auto keys = active_keys(specs);

    std::vector<std::vector<std::string>> rows;
    rows.reserve(cases.size() + 1);
    std::vector<std::string> header{"case"};
    header.insert(header.end(), keys.begin(), keys.end());
    for (const char* column : {"feasible", "configuration", "tfa_in2", "velocity_fts", "nozzle_dp_psi", "hhp", "hsi",
                               "estimated_spp_psi", "pressure_margin_psi", "spp_utilization_pct",
                               "bit_pressure_fraction_pct", "max_flow_at_spp_gpm"}) {
        header.emplace_back(column);
    }
    rows.push_back(std::move(header));

    for (const auto& study_case : cases) {
        const auto& r = study_case.result;
        std::vector<std::string> row{std::to_string(study_case.case_number)};
        // A case without a value for an active key gets an empty cell rather than a failure.
        for (const auto& key : keys) {
            const auto value = study::parameter_value(study_case, key);
            row.push_back(value ? core::round_trip_text(*value) : std::string{});
        }
        row.emplace_back(core::csv_bool(study_case.feasible));
        row.push_back(r.configuration);
        row.push_back(core::fixed_text(r.tfa_in2, 6));
        row.push_back(core::fixed_text(r.velocity_fts, 3));
        row.push_back(core::fixed_text(r.nozzle_dp_psi, 3));
        row.push_back(core::fixed_text(r.hhp, 3));
        row.push_back(core::fixed_text(r.hsi, 4));
        row.push_back(core::fixed_text(r.estimated_spp_psi, 3));
        row.push_back(core::fixed_text(r.pressure_margin_psi, 3));
        row.push_back(core::fixed_text(r.spp_utilization_pct, 2));
        row.push_back(core::fixed_text(r.bit_pressure_fraction_pct, 2));
        row.push_back(optional_fixed(r.max_flow_at_spp_gpm, 3));
        rows.push_back(std::move(row));
    }

    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace reports
