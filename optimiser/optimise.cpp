// Every (set, flow) case, its feasibility, and the ranking by the chosen objective.
#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <utility>

#include "optimiser/optimiser.h"

namespace optimiser {

namespace {

// Whether the flow's pressure profile keeps the fracture margin at every judged point.
bool within_fracture_margin(const Settings& settings, const FlowLosses& losses) {
    return !losses.tightest_fracture_margin || losses.tightest_fracture_margin->ppg >= settings.fracture_margin_ppg;
}

CaseFigures case_figures(const core::EngineeringInputs& inputs, core::NozzleResult result, const Settings& settings,
                         FailedLimits flow_failed) {
    CaseFigures figures;
    figures.result = std::move(result);
    figures.impact_force_lbf = impact_force_lbf(inputs.discharge_coefficient, inputs.flow_gpm, inputs.mud_weight_ppg,
                                                figures.result.nozzle_dp_psi);
    figures.impact_per_in2 = impact_per_in2(figures.impact_force_lbf, inputs.bit_diameter_in);
    figures.failed = flow_failed | case_failed_limits(inputs, settings, figures.result);
    return figures;
}

FlowLosses scaled_losses(const core::EngineeringInputs& base, double flow_gpm, double loss_exponent) {
    const core::EngineeringInputs inputs = at_flow(base, flow_gpm, loss_exponent);
    return {flow_gpm, inputs.surface_loss_psi, inputs.drillstring_loss_psi, inputs.annular_loss_psi, {}, {}, {}};
}

// The losses at each flow, then at the baseline flow for the current set: the model is
// evaluated once for all of them.
std::vector<FlowLosses> losses_at(const core::EngineeringInputs& base, const Settings& settings, core::UnitSet units) {
    std::vector<double> flows = settings.flows_gpm;
    flows.push_back(base.flow_gpm);
    std::vector<FlowLosses> losses;
    losses.reserve(flows.size());
    if (!settings.circulating_system) {
        for (const double flow : settings.flows_gpm)
            losses.push_back(scaled_losses(base, flow, settings.loss_exponent));
        // The entered losses themselves, which scaling by a factor of exactly 1 keeps.
        losses.push_back(
            {base.flow_gpm, base.surface_loss_psi, base.drillstring_loss_psi, base.annular_loss_psi, {}, {}, {}});
        return losses;
    }
    for (const circulation::Totals& totals :
         circulation::evaluate_flows(*settings.circulating_system, base.mud_weight_ppg, flows, units)) {
        losses.push_back(model_losses(totals));
    }
    if (judges_fracture_gradient(settings)) {
        const std::vector<circulation::PressureProfile> profiles =
            circulation::pressure_profiles(*settings.circulating_system, base.mud_weight_ppg, flows, units);
        for (std::size_t i = 0; i < losses.size(); ++i) {
            losses[i].tightest_fracture_margin = profiles[i].tightest_fracture_margin;
        }
    }
    return losses;
}

// Of the flows whose profile misses the fracture margin, the tightest point of the one that
// comes closest to it.
circulation::TightestPoint closest_miss(const OptimiserResult& result) {
    std::optional<circulation::TightestPoint> closest;
    for (const FlowLosses& losses : result.flow_losses) {
        if (within_fracture_margin(result.settings, losses)) continue;
        if (!closest || losses.tightest_fracture_margin->ppg > closest->ppg) closest = losses.tightest_fracture_margin;
    }
    return closest.value_or(circulation::TightestPoint{});
}

using core::Quantity;
using core::UnitSet;

// A value as the sentences name a typed one, and a computed figure, each with its unit.
std::string with_symbol(UnitSet units, Quantity quantity, std::string text) {
    return text + " " + std::string(core::unit_of(units, quantity).symbol);
}
std::string typed_value(UnitSet units, Quantity quantity, double oilfield_value) {
    return with_symbol(units, quantity, core::general_text(core::shown_value(units, quantity, oilfield_value)));
}
std::string figure_value(UnitSet units, Quantity quantity, double oilfield_value, int todays_decimals) {
    return with_symbol(units, quantity, core::figure_text(units, quantity, oilfield_value, todays_decimals));
}
std::string grouped_value(UnitSet units, Quantity quantity, double oilfield_value, int todays_decimals) {
    return with_symbol(units, quantity, core::grouped_figure_text(units, quantity, oilfield_value, todays_decimals));
}

std::string limit_text(Limit limit, const core::EngineeringInputs& base, const OptimiserResult& result, UnitSet units) {
    const Settings& settings = result.settings;
    switch (limit) {
        case Limit::spp_margin:
            return "the SPP limit (at least " + typed_value(units, Quantity::pressure, settings.minimum_margin_psi) +
                   " below the maximum SPP of " + typed_value(units, Quantity::pressure, base.max_spp_psi) + ")";
        case Limit::max_ecd: {
            // Nozzle sizes do not change the ECD: the flows' lowest says how far off the limit is.
            std::optional<double> lowest;
            for (const FlowLosses& losses : result.flow_losses) {
                if (losses.ecd_ppg && (!lowest || *losses.ecd_ppg < *lowest)) lowest = losses.ecd_ppg;
            }
            return "the maximum ECD of " + typed_value(units, Quantity::density, settings.max_ecd_ppg.value_or(0)) +
                   (lowest ? " (the lowest ECD at these flows is " +
                                 figure_value(units, Quantity::density, *lowest, 2) + ")"
                           : "");
        }
        case Limit::min_annular_velocity: {
            std::optional<double> highest;
            for (const FlowLosses& losses : result.flow_losses) {
                const auto& velocity = losses.min_annular_velocity_ftmin;
                if (velocity && (!highest || *velocity > *highest)) highest = velocity;
            }
            return "the minimum annular velocity of " +
                   typed_value(units, Quantity::annular_velocity, settings.min_annular_velocity_ftmin.value_or(0)) +
                   (highest ? " (the highest at these flows is " +
                                  figure_value(units, Quantity::annular_velocity, *highest, 1) + ")"
                            : "");
        }
        case Limit::max_pump_power:
            return "the maximum pump power of " +
                   typed_value(units, Quantity::power, settings.max_pump_power_hp.value_or(0));
        case Limit::fracture_margin: {
            const circulation::TightestPoint closest = closest_miss(result);
            return "the fracture margin of " + typed_value(units, Quantity::density, settings.fracture_margin_ppg) +
                   " at every depth (tightest at " + grouped_value(units, Quantity::length, closest.md_ft, 0) +
                   " MD, " + grouped_value(units, Quantity::length, closest.tvd_ft, 0) + " TVD, with " +
                   figure_value(units, Quantity::density, closest.ppg, 2) + " at best)";
        }
    }
    return {};
}

// With the SPP margin the only limit, the sentence that names it. With others, the sentence
// names the fewest limits that together stop every case (each case fails one of them at
// least), the earlier limits first on a tie: an ECD limit below the mud weight is named alone,
// though the SPP limit stops some cases too.
std::string no_feasible_case_message(const core::EngineeringInputs& base, const OptimiserResult& result,
                                     UnitSet units) {
    const Settings& settings = result.settings;
    if (!settings.max_ecd_ppg && !settings.min_annular_velocity_ftmin && !settings.max_pump_power_hp &&
        !judges_fracture_gradient(settings)) {
        return "No nozzle set keeps the estimated SPP at least " +
               typed_value(units, Quantity::pressure, settings.minimum_margin_psi) + " below the maximum SPP of " +
               typed_value(units, Quantity::pressure, base.max_spp_psi) +
               " at these flows; try larger sizes, lower flows or a smaller minimum margin.";
    }
    // Which sets of limits the cases fail; every case fails one at least.
    std::vector<bool> seen(1u << LIMIT_COUNT, false);
    for (const Case& c : result.cases) seen[c.figures.failed.bits()] = true;
    unsigned named = (1u << LIMIT_COUNT) - 1;
    for (unsigned size = 1; size <= LIMIT_COUNT && named == (1u << LIMIT_COUNT) - 1; ++size) {
        for (unsigned subset = 1; subset < (1u << LIMIT_COUNT); ++subset) {
            if (static_cast<unsigned>(std::popcount(subset)) != size) continue;
            bool stops_all = true;
            for (unsigned failed = 0; failed < seen.size() && stops_all; ++failed) {
                stops_all = !seen[failed] || (failed & subset) != 0;
            }
            if (stops_all) {
                named = subset;
                break;
            }
        }
    }
    std::vector<std::string> names;
    for (unsigned limit = 0; limit < LIMIT_COUNT; ++limit) {
        if (named & (1u << limit)) names.push_back(limit_text(static_cast<Limit>(limit), base, result, units));
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    // Limits that the flow alone decides are met by other flows only, never by other sizes.
    constexpr unsigned FLOW_LIMITS = (1u << static_cast<unsigned>(Limit::max_ecd)) |
                                     (1u << static_cast<unsigned>(Limit::min_annular_velocity)) |
                                     (1u << static_cast<unsigned>(Limit::fracture_margin));
    const std::string what = (named & ~FLOW_LIMITS) == 0 ? "try other flows" : "try other sizes or flows";
    return "No nozzle set at these flows meets " + list + "; " + what + ", or relax " +
           (names.size() == 1 ? "that limit." : "those limits.");
}

}  // namespace

FlowLosses model_losses(const circulation::Totals& totals) {
    return {totals.flow_gpm,
            totals.surface_loss_psi,
            totals.drillstring_loss_psi,
            totals.annular_loss_psi,
            totals.ecd_ppg,
            totals.min_annular_velocity_ftmin,
            {}};
}

FailedLimits flow_failed_limits(const Settings& settings, const FlowLosses& losses) {
    FailedLimits failed;
    if (settings.max_ecd_ppg && losses.ecd_ppg && *losses.ecd_ppg > *settings.max_ecd_ppg) failed.add(Limit::max_ecd);
    if (settings.min_annular_velocity_ftmin && losses.min_annular_velocity_ftmin &&
        *losses.min_annular_velocity_ftmin < *settings.min_annular_velocity_ftmin) {
        failed.add(Limit::min_annular_velocity);
    }
    if (!within_fracture_margin(settings, losses)) failed.add(Limit::fracture_margin);
    return failed;
}

FailedLimits case_failed_limits(const core::EngineeringInputs& inputs, const Settings& settings,
                                const core::NozzleResult& figures) {
    FailedLimits failed;
    if (!core::within_limit(inputs, figures, settings.minimum_margin_psi)) failed.add(Limit::spp_margin);
    // Written so that not-a-number fails too, as it does the margin.
    if (settings.max_pump_power_hp && !(figures.system_hhp <= *settings.max_pump_power_hp)) {
        failed.add(Limit::max_pump_power);
    }
    return failed;
}

FailedLimits failed_limits(const core::EngineeringInputs& inputs, const Settings& settings,
                           const core::NozzleResult& figures, const FlowLosses& losses) {
    return flow_failed_limits(settings, losses) | case_failed_limits(inputs, settings, figures);
}

double objective_value(const CaseFigures& figures, Objective objective) {
    return objective == Objective::hhp ? figures.result.hhp : figures.impact_force_lbf;
}

bool ranks_before(const Case& a, const Case& b, Objective objective) {
    const double value_a = objective_value(a.figures, objective);
    const double value_b = objective_value(b.figures, objective);
    if (value_a != value_b) return value_a > value_b;
    const core::NozzleResult& x = a.figures.result;
    const core::NozzleResult& y = b.figures.result;
    if (x.estimated_spp_psi != y.estimated_spp_psi) return x.estimated_spp_psi < y.estimated_spp_psi;
    if (a.flow_gpm != b.flow_gpm) return a.flow_gpm < b.flow_gpm;
    if (x.tfa_in2 != y.tfa_in2) return x.tfa_in2 < y.tfa_in2;
    return a.case_number < b.case_number;
}

std::vector<std::size_t> ranked_feasible(const OptimiserResult& result) {
    std::vector<std::size_t> order;
    order.reserve(result.feasible_count);
    for (std::size_t index = 0; index < result.cases.size(); ++index) {
        if (result.cases[index].figures.feasible()) order.push_back(index);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return ranks_before(result.cases[a], result.cases[b], result.settings.objective);
    });
    return order;
}

OptimiserResult optimise(const core::EngineeringInputs& base, const Settings& settings, core::UnitSet units) {
    OptimiserResult out;
    // The baseline first, as the study lab reads the main form before its own boxes.
    core::NozzleResult current = core::calculate_case(base);
    // Without a limit every case would be feasible, and the smallest nozzles at the highest
    // flow, whatever their pressure, would always come first. A pump power limit bounds the
    // pressure at each flow as well.
    if (base.max_spp_psi == 0 && !settings.max_pump_power_hp) {
        throw core::ValidationError(std::string(NO_PRESSURE_LIMIT_MESSAGE));
    }
    check_settings(settings, units);

    out.settings = settings;
    if (out.settings.flows_gpm.empty()) out.settings.flows_gpm = {base.flow_gpm};
    const auto& flows = out.settings.flows_gpm;
    out.flow_losses = losses_at(base, out.settings, units);
    out.current_losses = out.flow_losses.back();
    out.flow_losses.pop_back();
    // The form's own set in the same well as the cases: with the model's losses at its flow.
    if (settings.circulating_system) {
        current = core::calculate_case(core::with_losses_at_flow(base, out.current_losses));
    }
    out.current = case_figures(base, std::move(current), settings, flow_failed_limits(settings, out.current_losses));
    out.sets = candidate_sets(settings.nozzle_count, settings.smallest_32, settings.largest_32);

    // What depends on the flow alone is taken once per flow rather than once per case.
    std::vector<core::EngineeringInputs> at_flows;
    std::vector<FailedLimits> flow_failed;
    at_flows.reserve(flows.size());
    flow_failed.reserve(flows.size());
    for (const FlowLosses& losses : out.flow_losses) {
        at_flows.push_back(core::with_losses_at_flow(base, losses));
        flow_failed.push_back(flow_failed_limits(settings, losses));
    }

    out.cases.reserve(out.sets.size() * flows.size());
    std::vector<std::size_t> feasible;
    for (std::size_t set_index = 0; set_index < out.sets.size(); ++set_index) {
        const std::vector<double> sizes = out.sets[set_index].sizes();
        for (std::size_t flow_index = 0; flow_index < flows.size(); ++flow_index) {
            core::EngineeringInputs& inputs = at_flows[flow_index];
            inputs.nozzle_sizes_32 = sizes;
            Case c;
            c.case_number = static_cast<int>(out.cases.size()) + 1;
            c.set_index = set_index;
            c.flow_index = flow_index;
            c.flow_gpm = flows[flow_index];
            // The set's label names the nozzles; the engine's configuration text for every
            // case would cost more than the case itself.
            c.figures = case_figures(inputs, core::calculate_figures(inputs), settings, flow_failed[flow_index]);
            if (c.figures.feasible()) feasible.push_back(out.cases.size());
            out.cases.push_back(std::move(c));
        }
    }
    out.feasible_count = feasible.size();
    if (feasible.empty()) throw core::ValidationError(no_feasible_case_message(base, out, units));

    const auto better = [&](std::size_t a, std::size_t b) {
        return ranks_before(out.cases[a], out.cases[b], settings.objective);
    };
    const std::size_t ranked_count = std::min(RANKED_CASE_LIMIT, feasible.size());
    std::partial_sort(feasible.begin(), feasible.begin() + static_cast<std::ptrdiff_t>(ranked_count), feasible.end(),
                      better);
    out.ranked.assign(feasible.begin(), feasible.begin() + static_cast<std::ptrdiff_t>(ranked_count));

    const double m = settings.loss_exponent;
    out.classic_share_pct = (settings.objective == Objective::hhp ? m / (m + 1) : m / (m + 2)) * 100;
    const core::NozzleResult& best = out.best().figures.result;
    out.best_share_pct = best.nozzle_dp_psi / (best.estimated_spp_psi - base.motor_loss_psi) * 100;
    return out;
}

}  // namespace optimiser
