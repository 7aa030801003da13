#include "app/optimiser_pane.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/text_table.h"

namespace app {

using core::figure_text;
using core::grouped_figure_text;
using core::Quantity;
using core::shown_value;
using core::unit_of;
using core::UnitSet;

namespace {

constexpr std::size_t NOZZLES_COLUMN = 1;  // the only column aligned left

using Row = std::vector<std::string>;

// A figure the scaled losses do not give is left empty.
std::string optional_figure_text(UnitSet units, Quantity quantity, const std::optional<double>& value, int decimals) {
    return value ? figure_text(units, quantity, *value, decimals) : std::string();
}

// A value as the pane names a typed one, with its unit: in oilfield its general text ("500
// gpm"), in another set that of its shown value ("1892.71 L/min").
std::string typed_value(UnitSet units, Quantity quantity, double oilfield_value) {
    return core::general_text(shown_value(units, quantity, oilfield_value)) + " " +
           std::string(unit_of(units, quantity).symbol);
}

// A figure with its unit, grouped: "1,234.5 hp".
std::string grouped_value(UnitSet units, Quantity quantity, double oilfield_value, int decimals) {
    return grouped_figure_text(units, quantity, oilfield_value, decimals) + " " +
           std::string(unit_of(units, quantity).symbol);
}

Row case_row(const optimiser::OptimiserResult& result, std::size_t rank, const optimiser::Case& c, UnitSet units) {
    const core::NozzleResult& r = c.figures.result;
    const optimiser::FlowLosses& losses = result.losses_of(c);
    return {std::to_string(rank),
            result.set_of(c).label(),
            figure_text(units, Quantity::flow_area, r.tfa_in2, 5),
            figure_text(units, Quantity::flow_rate, c.flow_gpm, 1),
            figure_text(units, Quantity::pressure, r.nozzle_dp_psi, 1),
            core::fixed_text(r.bit_pressure_fraction_pct, 1),
            figure_text(units, Quantity::power, r.hhp, 1),
            figure_text(units, Quantity::power_per_area, r.hsi, 3),
            figure_text(units, Quantity::impact_force, c.figures.impact_force_lbf, 1),
            figure_text(units, Quantity::impact_per_area, c.figures.impact_per_in2, 2),
            figure_text(units, Quantity::jet_velocity, r.velocity_fts, 1),
            figure_text(units, Quantity::pressure, r.estimated_spp_psi, 1),
            figure_text(units, Quantity::pressure, r.pressure_margin_psi, 1),
            optional_figure_text(units, Quantity::density, losses.ecd_ppg, 2),
            optional_figure_text(units, Quantity::annular_velocity, losses.min_annular_velocity_ftmin, 1),
            figure_text(units, Quantity::power, r.system_hhp, 1)};
}

// The fracture margin's column follows only a run that judges the fracture gradient, so that
// the pane of any other keeps its columns.
bool fracture_column(const optimiser::OptimiserResult& result) {
    return optimiser::judges_fracture_gradient(result.settings);
}

// The table with a two-line header of names and units, every column as wide as its widest cell.
std::vector<std::string> optimiser_table_lines(const optimiser::OptimiserResult& result, UnitSet units) {
    const auto symbol = [units](Quantity quantity) { return std::string(unit_of(units, quantity).symbol); };
    std::vector<Row> rows{
        Row{"Rank", "Nozzles", "TFA", "Flow", "Bit ΔP", "Share", "HHP", "HSI", "Impact", "Impact", "Velocity", "SPP",
            "Margin", "ECD", "Min AV", "Power"},
        Row{"", "", symbol(Quantity::flow_area), symbol(Quantity::flow_rate), symbol(Quantity::pressure), "%",
            symbol(Quantity::power), symbol(Quantity::power_per_area), symbol(Quantity::impact_force),
            symbol(Quantity::impact_per_area), symbol(Quantity::jet_velocity), symbol(Quantity::pressure),
            symbol(Quantity::pressure), symbol(Quantity::density), symbol(Quantity::annular_velocity),
            symbol(Quantity::power)}};
    if (fracture_column(result)) {
        rows[0].push_back("Fracture margin");
        rows[1].push_back(symbol(Quantity::density));
    }
    for (std::size_t rank = 0; rank < result.ranked.size(); ++rank) {
        const optimiser::Case& c = result.cases[result.ranked[rank]];
        rows.push_back(case_row(result, rank + 1, c, units));
        if (fracture_column(result)) {
            const auto& tightest = result.losses_of(c).tightest_fracture_margin;
            rows.back().push_back(tightest ? figure_text(units, Quantity::density, tightest->ppg, 2) : std::string());
        }
    }
    return table_lines(rows, {NOZZLES_COLUMN});
}

// Why the form's own set is not feasible when its margin is not the reason.
std::string other_limits_failed(const optimiser::FailedLimits& failed) {
    std::string text;
    if (failed.has(optimiser::Limit::max_ecd)) text += " · ABOVE THE MAXIMUM ECD";
    if (failed.has(optimiser::Limit::min_annular_velocity)) text += " · BELOW THE MINIMUM ANNULAR VELOCITY";
    if (failed.has(optimiser::Limit::max_pump_power)) text += " · ABOVE THE MAXIMUM PUMP POWER";
    if (failed.has(optimiser::Limit::fracture_margin)) text += " · BELOW THE FRACTURE MARGIN";
    return text;
}

}  // namespace

std::string optimiser_summary_text(const optimiser::OptimiserResult& result, const core::EngineeringInputs& base,
                                   UnitSet units) {
    using core::fixed_text;
    const bool hhp = result.settings.objective == optimiser::Objective::hhp;
    const core::NozzleResult& current = result.current.result;
    const optimiser::Case& best = result.best();
    const double pressure_left = best.figures.result.estimated_spp_psi - base.motor_loss_psi;

    // Whether the form's own set keeps within the limit, so that one whose HHP looks better
    // than the best case's is seen not to.
    std::string current_margin =
        " · margin " + grouped_value(units, Quantity::pressure, current.pressure_margin_psi, 1);
    const optimiser::FailedLimits& failed = result.current.failed;
    if (base.max_spp_psi != 0 && current.pressure_margin_psi < 0) {
        current_margin += " · ABOVE THE SPP LIMIT";
    } else if (failed.has(optimiser::Limit::spp_margin)) {
        current_margin += " · BELOW THE MINIMUM MARGIN";
    }
    current_margin += other_limits_failed(failed);
    std::vector<std::string> lines{
        "CURRENT SET " + current.configuration + " at " + typed_value(units, Quantity::flow_rate, base.flow_gpm) +
            " · HHP " + grouped_value(units, Quantity::power, current.hhp, 1) + " · impact force " +
            grouped_value(units, Quantity::impact_force, result.current.impact_force_lbf, 1) + " · bit " +
            fixed_text(current.bit_pressure_fraction_pct, 1) + "% of SPP" + current_margin,
        "",
        hhp ? "BEST FEASIBLE CASES · MAXIMISE BIT HHP" : "BEST FEASIBLE CASES · MAXIMISE IMPACT FORCE",
    };
    for (auto& line : optimiser_table_lines(result, units)) lines.push_back(std::move(line));
    lines.push_back("");
    const std::size_t flow_count = result.settings.flows_gpm.size();
    lines.push_back(std::to_string(result.sets.size()) + " SETS · " + std::to_string(flow_count) +
                    (flow_count == 1 ? " FLOW · " : " FLOWS · ") + std::to_string(result.cases.size()) + " CASES · " +
                    std::to_string(result.feasible_count) + " FEASIBLE");
    if (const auto& system = result.settings.circulating_system) {
        lines.push_back("LOSSES FROM THE CIRCULATING SYSTEM AT EACH FLOW · " +
                        std::string(circulation::rheology_model_label(system->mud.model)) +
                        " · motor differential as entered");
    }
    lines.push_back("OPTIMUM SHARE · best case " + fixed_text(result.best_share_pct, 1) + "% of SPP − motor (" +
                    grouped_value(units, Quantity::pressure, pressure_left, 0) + ") · classic " +
                    (hhp ? "m/(m+1) " : "m/(m+2) ") + fixed_text(result.classic_share_pct, 1) +
                    "% with m = " + core::general_text(result.settings.loss_exponent));

    return pane_text(lines);
}

}  // namespace app
