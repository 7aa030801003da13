// The maximum flow at the entered SPP when the losses follow the flow: the SPP rises with flow,
// so the flow at which it meets the limit is found by halving the flows the flow boxes take.
#include <array>

#include "optimiser/optimiser.h"

namespace optimiser {

namespace {

// The halving stops when the flow is known this closely, well inside the 0.1 gpm asked for.
constexpr double FLOW_TOLERANCE_GPM = 0.01;

// inputs_at(flow) gives the case at a flow with its losses at that flow.
template <class InputsAtFlow>
std::optional<double> flow_at_spp_limit(double limit_psi, const InputsAtFlow& inputs_at) {
    if (limit_psi <= 0) return std::nullopt;
    const auto spp_at = [&](double flow) { return core::calculate_figures(inputs_at(flow)).estimated_spp_psi; };
    double low = core::MIN_FLOW_GPM;
    double high = core::MAX_FLOW_GPM;
    if (spp_at(low) >= limit_psi) return std::nullopt;
    if (spp_at(high) < limit_psi) return std::nullopt;
    while (high - low > FLOW_TOLERANCE_GPM) {
        const double middle = (low + high) / 2;
        (spp_at(middle) < limit_psi ? low : high) = middle;
    }
    return (low + high) / 2;
}

}  // namespace

std::optional<double> model_max_flow_gpm(const core::EngineeringInputs& inputs,
                                         const circulation::CirculatingSystem& system) {
    return flow_at_spp_limit(inputs.max_spp_psi, [&](double flow) {
        const std::array<double, 1> flows{flow};
        return core::with_losses_at_flow(inputs,
                                         circulation::evaluate_flows(system, inputs.mud_weight_ppg, flows).front());
    });
}

std::optional<double> scaled_max_flow_gpm(const core::EngineeringInputs& inputs, double loss_exponent) {
    return flow_at_spp_limit(inputs.max_spp_psi, [&](double flow) { return at_flow(inputs, flow, loss_exponent); });
}

}  // namespace optimiser
