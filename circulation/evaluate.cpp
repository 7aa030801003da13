// The model at one flow or at many: the sections, the sums, the ECD and the hole cleaning.
#include <cmath>
#include <limits>
#include <string>

#include "circulation/circuit.h"

namespace circulation {

namespace {

using detail::Circuit;
using detail::Section;
using detail::SectionFlow;

// Inputs that pass the checks can still overflow a double (a flow of 1e300, a diameter of
// 1e-300); such a flow is refused as the hydraulics engine refuses such a case, so that no
// pane or file ever shows "inf" or "nan".
void check_finite(double value) {
    if (!std::isfinite(value)) throw core::ValidationError(std::string(core::RESULTS_TOO_LARGE_MESSAGE));
}

void check_finite(const SectionFlow& flow) {
    for (const double value : {flow.velocity_ftmin, flow.reynolds, flow.friction_factor, flow.loss_psi}) {
        check_finite(value);
    }
}

void check_finite(const Totals& totals) {
    for (const double value : {totals.surface_loss_psi, totals.drillstring_loss_psi, totals.annular_loss_psi,
                               totals.ecd_ppg, totals.min_annular_velocity_ftmin}) {
        check_finite(value);
    }
}

// Adds a section's figures to the sums, top down within each kind.
void add(Totals& totals, const Section& section, const SectionFlow& flow) {
    switch (section.kind) {
        case SectionKind::surface:
            totals.surface_loss_psi += flow.loss_psi;
            break;
        case SectionKind::string:
            totals.drillstring_loss_psi += flow.loss_psi;
            break;
        case SectionKind::annulus:
            totals.annular_loss_psi += flow.loss_psi;
            if (flow.velocity_ftmin < totals.min_annular_velocity_ftmin) {
                totals.min_annular_velocity_ftmin = flow.velocity_ftmin;
            }
            break;
    }
}

Totals start_totals(double flow_gpm) {
    Totals totals;
    totals.flow_gpm = flow_gpm;
    totals.min_annular_velocity_ftmin = std::numeric_limits<double>::infinity();
    return totals;
}

void finish_totals(Totals& totals, const Circuit& circuit) {
    totals.ecd_ppg = ecd_ppg(circuit.mud_weight_ppg, totals.annular_loss_psi, circuit.tvd_ft);
    check_finite(totals);
}

SectionResult section_result(const Circuit& circuit, const Section& section, const SectionFlow& flow) {
    SectionResult result;
    result.kind = section.kind;
    result.name = section.name;
    result.top_md_ft = section.top_md_ft;
    result.bottom_md_ft = section.bottom_md_ft;
    result.length_ft = section.length_ft;
    result.outer_in = section.outer_in;
    result.inner_in = section.inner_in;
    result.velocity_ftmin = flow.velocity_ftmin;
    result.reynolds = flow.reynolds;
    if (circuit.rheology.model != RheologyModel::bingham_plastic) result.friction_factor = flow.friction_factor;
    result.regime = flow.regime;
    result.loss_psi = flow.loss_psi;
    if (section.annular()) {
        const double cci = carrying_capacity_index(circuit.rheology.cci_k, flow.velocity_ftmin, circuit.mud_weight_ppg);
        check_finite(cci);
        result.cci = cci;
        result.inclination_deg = section.inclination_deg;
        // The index is published for holes up to 35°: steeper ones keep the figure ungraded.
        if (!section.inclination_deg || *section.inclination_deg <= MAX_GRADED_INCLINATION_DEG) {
            result.cleaning = cleaning_grade(cci);
        }
    }
    return result;
}

CirculationResult evaluate_circuit(const Circuit& circuit, double flow_gpm) {
    CirculationResult result;
    result.totals = start_totals(flow_gpm);
    result.sections.reserve(circuit.sections.size());
    for (const Section& section : circuit.sections) {
        const SectionFlow flow = detail::section_flow(circuit, section, flow_gpm);
        check_finite(flow);
        add(result.totals, section, flow);
        result.sections.push_back(section_result(circuit, section, flow));
    }
    finish_totals(result.totals, circuit);
    return result;
}

Totals totals_of_circuit(const Circuit& circuit, double flow_gpm) {
    Totals totals = start_totals(flow_gpm);
    for (const Section& section : circuit.sections) {
        const SectionFlow flow = detail::section_flow(circuit, section, flow_gpm);
        check_finite(flow);
        add(totals, section, flow);
    }
    finish_totals(totals, circuit);
    return totals;
}

}  // namespace

std::string_view section_kind_name(SectionKind kind) {
    switch (kind) {
        case SectionKind::surface:
            return "surface";
        case SectionKind::string:
            return "string";
        case SectionKind::annulus:
            return "annulus";
    }
    return {};
}

std::string_view regime_name(Regime regime) {
    switch (regime) {
        case Regime::laminar:
            return "laminar";
        case Regime::transitional:
            return "transitional";
        case Regime::turbulent:
            return "turbulent";
    }
    return {};
}

CirculationResult evaluate(const CirculatingSystem& system, double mud_weight_ppg, double flow_gpm,
                           core::UnitSet units) {
    const Circuit circuit = detail::prepare(system, mud_weight_ppg, units);
    detail::check_flow(flow_gpm, units);
    return evaluate_circuit(circuit, flow_gpm);
}

std::vector<Totals> evaluate_flows(const CirculatingSystem& system, double mud_weight_ppg,
                                   std::span<const double> flows_gpm, core::UnitSet units) {
    const Circuit circuit = detail::prepare(system, mud_weight_ppg, units);
    for (const double flow : flows_gpm) detail::check_flow(flow, units);
    std::vector<Totals> totals;
    totals.reserve(flows_gpm.size());
    for (const double flow : flows_gpm) totals.push_back(totals_of_circuit(circuit, flow));
    return totals;
}

std::vector<CirculationResult> evaluate_all(const CirculatingSystem& system, double mud_weight_ppg,
                                            std::span<const double> flows_gpm, core::UnitSet units) {
    const Circuit circuit = detail::prepare(system, mud_weight_ppg, units);
    for (const double flow : flows_gpm) detail::check_flow(flow, units);
    std::vector<CirculationResult> results;
    results.reserve(flows_gpm.size());
    for (const double flow : flows_gpm) results.push_back(evaluate_circuit(circuit, flow));
    return results;
}

}  // namespace circulation
