// The optimiser's own hydraulics: jet impact force and the losses at another flow.
#include <cmath>
#include <numbers>

#include "optimiser/optimiser.h"

namespace optimiser {

namespace {
// Jet impact force constant of the field-unit momentum equation (lbf from gpm, ppg and psi).
constexpr double IMPACT_CONSTANT = 0.01823;
}  // namespace

double impact_force_lbf(double discharge_coefficient, double flow_gpm, double mud_weight_ppg, double bit_dp_psi) {
    return IMPACT_CONSTANT * discharge_coefficient * flow_gpm * std::sqrt(mud_weight_ppg * bit_dp_psi);
}

double impact_per_in2(double impact_force_lbf, double bit_diameter_in) {
    // The hole area as the hydraulics engine computes it for HSI.
    return impact_force_lbf / (std::numbers::pi * (bit_diameter_in * bit_diameter_in) / 4);
}

core::EngineeringInputs at_flow(const core::EngineeringInputs& base, double flow_gpm, double loss_exponent) {
    core::EngineeringInputs inputs = base;
    // At the baseline flow the factor is exactly 1, so the baseline's own case is unchanged.
    const double factor = std::pow(flow_gpm / base.flow_gpm, loss_exponent);
    inputs.flow_gpm = flow_gpm;
    inputs.surface_loss_psi = base.surface_loss_psi * factor;
    inputs.drillstring_loss_psi = base.drillstring_loss_psi * factor;
    inputs.annular_loss_psi = base.annular_loss_psi * factor;
    return inputs;
}

}  // namespace optimiser
