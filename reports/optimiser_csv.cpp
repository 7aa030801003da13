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

using Measure = optimiser::Units::Measure;

// Empty where the scaled losses give no figure.
std::string optional_figure(const optimiser::Units& units, Measure measure, const std::optional<double>& value,
                            int decimals) {
    return value ? units.figure(measure, *value, decimals) : std::string();
}

std::vector<std::string> case_row(const optimiser::OptimiserResult& result, const optimiser::Case& c,
                                  const std::string& rank, const optimiser::Units& units) {
    const core::NozzleResult& r = c.figures.result;
    const optimiser::FlowLosses& losses = result.losses_of(c);
    std::vector<std::string> row{
        rank,
        result.set_of(c).label(),
        units.figure(Measure::flow_area, r.tfa_in2, 5),
        units.figure(Measure::flow_rate, c.flow_gpm, 1),
        units.figure(Measure::pressure, r.nozzle_dp_psi, 1),
        core::fixed_text(r.bit_pressure_fraction_pct, 1),
        units.figure(Measure::power, r.hhp, 1),
        units.figure(Measure::power_per_area, r.hsi, 3),
        units.figure(Measure::impact_force, c.figures.impact_force_lbf, 1),
        units.figure(Measure::impact_per_area, c.figures.impact_per_in2, 2),
        units.figure(Measure::jet_velocity, r.velocity_fts, 1),
        units.figure(Measure::pressure, r.estimated_spp_psi, 1),
        units.figure(Measure::pressure, r.pressure_margin_psi, 1),
        core::csv_bool(c.figures.feasible()),
        optional_figure(units, Measure::density, losses.ecd_ppg, 2),
        optional_figure(units, Measure::annular_velocity, losses.min_annular_velocity_ftmin, 1),
        units.figure(Measure::power, r.system_hhp, 1)};
    if (optimiser::judges_fracture_gradient(result.settings)) {
        const auto& tightest = losses.tightest_fracture_margin;
        row.push_back(tightest ? units.figure(Measure::density, tightest->ppg, 2) : std::string());
    }
    return row;
}

}  // namespace

std::vector<std::vector<std::string>> optimiser_csv_rows(const optimiser::OptimiserResult& result,
                                                         const optimiser::Units& units) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(result.cases.size() + 1);
    rows.push_back(
        {"rank", "nozzles", units.name(Measure::flow_area, "tfa_in2"), units.name(Measure::flow_rate, "flow_gpm"),
         units.name(Measure::pressure, "bit_dp_psi"), "bit_share_pct", units.name(Measure::power, "hhp"),
         units.name(Measure::power_per_area, "hsi"), units.name(Measure::impact_force, "impact_force_lbf"),
         units.name(Measure::impact_per_area, "impact_per_in2"), units.name(Measure::jet_velocity, "velocity_fts"),
         units.name(Measure::pressure, "spp_psi"), units.name(Measure::pressure, "margin_psi"), "feasible",
         units.name(Measure::density, "ecd_ppg"), units.name(Measure::annular_velocity, "min_annular_velocity_ftmin"),
         units.name(Measure::power, "pump_power_hp")});
    if (optimiser::judges_fracture_gradient(result.settings)) {
        rows.back().push_back(units.name(Measure::density, "min_fracture_margin_ppg"));
    }
    const std::vector<std::size_t> ranked = optimiser::ranked_feasible(result);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        rows.push_back(case_row(result, result.cases[ranked[rank]], std::to_string(rank + 1), units));
    }
    for (const optimiser::Case& c : result.cases) {
        if (!c.figures.feasible()) rows.push_back(case_row(result, c, "", units));
    }
    return rows;
}

void export_optimiser_csv(const std::filesystem::path& path, const optimiser::OptimiserResult& result,
                          const optimiser::Units& units) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(optimiser_csv_rows(result, units)));
}

}  // namespace reports
