// The nozzle optimiser's CSV: every case, the ranked feasible ones first. The columns that came
// later (ECD, smallest annular velocity, pump power, and for a run that judges the fracture
// gradient the smallest fracture margin) follow the first ones, so that readers of those keep
// working.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "reports/optimiser_report.h"

namespace reports {

namespace {

// Empty where the scaled losses give no figure.
std::string optional_fixed_text(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

std::vector<std::string> case_row(const optimiser::OptimiserResult& result, const optimiser::Case& c,
                                  const std::string& rank) {
    const core::NozzleResult& r = c.figures.result;
    const optimiser::FlowLosses& losses = result.losses_of(c);
    std::vector<std::string> row{rank,
                                 result.set_of(c).label(),
                                 core::fixed_text(r.tfa_in2, 5),
                                 core::fixed_text(c.flow_gpm, 1),
                                 core::fixed_text(r.nozzle_dp_psi, 1),
                                 core::fixed_text(r.bit_pressure_fraction_pct, 1),
                                 core::fixed_text(r.hhp, 1),
                                 core::fixed_text(r.hsi, 3),
                                 core::fixed_text(c.figures.impact_force_lbf, 1),
                                 core::fixed_text(c.figures.impact_per_in2, 2),
                                 core::fixed_text(r.velocity_fts, 1),
                                 core::fixed_text(r.estimated_spp_psi, 1),
                                 core::fixed_text(r.pressure_margin_psi, 1),
                                 core::csv_bool(c.figures.feasible()),
                                 optional_fixed_text(losses.ecd_ppg, 2),
                                 optional_fixed_text(losses.min_annular_velocity_ftmin, 1),
                                 core::fixed_text(r.system_hhp, 1)};
    if (optimiser::judges_fracture_gradient(result.settings)) {
        const auto& tightest = losses.tightest_fracture_margin;
        row.push_back(tightest ? core::fixed_text(tightest->ppg, 2) : std::string());
    }
    return row;
}

}  // namespace

std::vector<std::vector<std::string>> optimiser_csv_rows(const optimiser::OptimiserResult& result) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(result.cases.size() + 1);
    rows.push_back({"rank", "nozzles", "tfa_in2", "flow_gpm", "bit_dp_psi", "bit_share_pct", "hhp", "hsi",
                    "impact_force_lbf", "impact_per_in2", "velocity_fts", "spp_psi", "margin_psi", "feasible",
                    "ecd_ppg", "min_annular_velocity_ftmin", "pump_power_hp"});
    if (optimiser::judges_fracture_gradient(result.settings)) rows.back().push_back("min_fracture_margin_ppg");
    const std::vector<std::size_t> ranked = optimiser::ranked_feasible(result);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        rows.push_back(case_row(result, result.cases[ranked[rank]], std::to_string(rank + 1)));
    }
    for (const optimiser::Case& c : result.cases) {
        if (!c.figures.feasible()) rows.push_back(case_row(result, c, ""));
    }
    return rows;
}

void export_optimiser_csv(const std::filesystem::path& path, const optimiser::OptimiserResult& result) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(optimiser_csv_rows(result)));
}

}  // namespace reports
