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

using core::Quantity;
using core::UnitSet;

// Empty where the scaled losses give no figure.
std::string optional_figure(UnitSet units, Quantity quantity, const std::optional<double>& value, int decimals) {
    // A missing figure still takes up its cell, so the columns after it stay under their headings,
    // and it cannot be mistaken for a measured zero.
    return value ? core::figure_text(units, quantity, *value, decimals) : std::string();
}

// Makes one row whose cells match the header row in optimiser_csv_rows by position alone. A new
// column must go into both lists at the same place, with the same Quantity in both, or values end
// up under the wrong name or unit. The rank comes in as text because an infeasible case has none.
std::vector<std::string> case_row(const optimiser::OptimiserResult& result, const optimiser::Case& c,
                                  const std::string& rank, UnitSet units) {
    const core::NozzleResult& r = c.figures.result;
    const optimiser::FlowLosses& losses = result.losses_of(c);
    // The bit's share of the pressure is a percentage, the same in every unit set, so it goes
    // through fixed_text without a Quantity.
    std::vector<std::string> row{
        rank,
        result.set_of(c).label(),
        core::figure_text(units, Quantity::flow_area, r.tfa_in2, 5),
        core::figure_text(units, Quantity::flow_rate, c.flow_gpm, 1),
        core::figure_text(units, Quantity::pressure, r.nozzle_dp_psi, 1),
        core::fixed_text(r.bit_pressure_fraction_pct, 1),
        core::figure_text(units, Quantity::power, r.hhp, 1),
        core::figure_text(units, Quantity::power_per_area, r.hsi, 3),
        core::figure_text(units, Quantity::impact_force, c.figures.impact_force_lbf, 1),
        core::figure_text(units, Quantity::impact_per_area, c.figures.impact_per_in2, 2),
        core::figure_text(units, Quantity::jet_velocity, r.velocity_fts, 1),
        core::figure_text(units, Quantity::pressure, r.estimated_spp_psi, 1),
        core::figure_text(units, Quantity::pressure, r.pressure_margin_psi, 1),
        core::csv_bool(c.figures.feasible()),
        optional_figure(units, Quantity::density, losses.ecd_ppg, 2),
        optional_figure(units, Quantity::annular_velocity, losses.min_annular_velocity_ftmin, 1),
        core::figure_text(units, Quantity::power, r.system_hhp, 1)};
    // The test looks at the run's settings, not at the case, and the header row uses the same one.
    // Every row of a file therefore has the same length: 18 cells when the fracture gradient is
    // judged, 17 otherwise. A case without a tightest margin gets an empty last cell.
    if (optimiser::judges_fracture_gradient(result.settings)) {
        const auto& tightest = losses.tightest_fracture_margin;
        row.push_back(tightest ? core::figure_text(units, Quantity::density, tightest->ppg, 2) : std::string());
    }
    return row;
}

}  // namespace

std::vector<std::vector<std::string>> optimiser_csv_rows(const optimiser::OptimiserResult& result, UnitSet units) {
    std::vector<std::vector<std::string>> rows;
    // Room for the header and one row per case: 40 cases reserve 41 rows.
    rows.reserve(result.cases.size() + 1);
    rows.push_back({"rank", "nozzles", core::name_in_set(units, Quantity::flow_area, "tfa_in2"),
                    core::name_in_set(units, Quantity::flow_rate, "flow_gpm"),
                    core::name_in_set(units, Quantity::pressure, "bit_dp_psi"), "bit_share_pct",
                    core::name_in_set(units, Quantity::power, "hhp"),
                    core::name_in_set(units, Quantity::power_per_area, "hsi"),
                    core::name_in_set(units, Quantity::impact_force, "impact_force_lbf"),
                    core::name_in_set(units, Quantity::impact_per_area, "impact_per_in2"),
                    core::name_in_set(units, Quantity::jet_velocity, "velocity_fts"),
                    core::name_in_set(units, Quantity::pressure, "spp_psi"),
                    core::name_in_set(units, Quantity::pressure, "margin_psi"), "feasible",
                    core::name_in_set(units, Quantity::density, "ecd_ppg"),
                    core::name_in_set(units, Quantity::annular_velocity, "min_annular_velocity_ftmin"),
                    core::name_in_set(units, Quantity::power, "pump_power_hp")});
    // rows.back() is the header only while no case row has been added, so this must stay ahead of
    // the loops below.
    if (optimiser::judges_fracture_gradient(result.settings)) {
        rows.back().push_back(core::name_in_set(units, Quantity::density, "min_fracture_margin_ppg"));
    }
    // These are indexes into result.cases, and the position in the list gives the rank. If the
    // list starts 7, 2, then cases[7] is written with rank 1 and cases[2] with rank 2.
    const std::vector<std::size_t> ranked = optimiser::ranked_feasible(result);
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        rows.push_back(case_row(result, result.cases[ranked[rank]], std::to_string(rank + 1), units));
    }
    // The infeasible cases follow in their original order with an empty rank. Feasible ones are
    // skipped here because the ranked loop deals with them. With no feasible case, these rows come
    // straight after the header.
    for (const optimiser::Case& c : result.cases) {
        if (!c.figures.feasible()) rows.push_back(case_row(result, c, "", units));
    }
    return rows;
}

void export_optimiser_csv(const std::filesystem::path& path, const optimiser::OptimiserResult& result, UnitSet units) {
    // A bare file name has no parent path, and then there is no folder to make.
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    // The complete text is built in memory before write_file_atomic is called, so an exception
    // while making the rows leaves the file at `path` as it was.
    core::write_file_atomic(path, core::csv_document(optimiser_csv_rows(result, units)));
}

}  // namespace reports
