#include "app/model_losses.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/form.h"
#include "core/numbers.h"

namespace app {

namespace {

// The flows the model is asked for: those the flow boxes take.
constexpr double LOWEST_FLOW_GPM = 1.0;
constexpr double HIGHEST_FLOW_GPM = 5000.0;
// The bisection stops when the flow is known this closely, well inside the 0.1 gpm asked for.
constexpr double FLOW_TOLERANCE_GPM = 0.01;

// The SPP at a flow with the model's losses at that flow.
double model_spp_psi(core::EngineeringInputs inputs, const circulation::CirculatingSystem& system, double flow_gpm) {
    const std::array<double, 1> flows{flow_gpm};
    const circulation::Totals totals = circulation::evaluate_flows(system, inputs.mud_weight_ppg, flows).front();
    return core::calculate_figures(core::with_losses_at_flow(std::move(inputs), totals)).estimated_spp_psi;
}

}  // namespace

core::EngineeringInputs with_model_losses(const core::EngineeringInputs& inputs,
                                          const circulation::CirculatingSystem& system) {
    const std::array<double, 1> flows{inputs.flow_gpm};
    return core::with_losses_at_flow(inputs, circulation::evaluate_flows(system, inputs.mud_weight_ppg, flows).front());
}

std::optional<double> model_max_flow_gpm(const core::EngineeringInputs& inputs,
                                         const circulation::CirculatingSystem& system) {
    const double limit = inputs.max_spp_psi;
    if (limit <= 0) return std::nullopt;
    double low = LOWEST_FLOW_GPM;
    double high = HIGHEST_FLOW_GPM;
    if (model_spp_psi(inputs, system, low) >= limit) return std::nullopt;
    if (model_spp_psi(inputs, system, high) < limit) return std::nullopt;
    // The SPP rises with flow: the limit lies between a flow under it and one over it.
    while (high - low > FLOW_TOLERANCE_GPM) {
        const double middle = (low + high) / 2;
        (model_spp_psi(inputs, system, middle) < limit ? low : high) = middle;
    }
    return (low + high) / 2;
}

std::string model_losses_note(const core::EngineeringInputs& with_model, const circulation::CirculatingSystem& system) {
    return "Losses from the circulating system (" + std::string(circulation::rheology_model_label(system.mud.model)) +
           ") at " + core::grouped_fixed_text(with_model.flow_gpm, 0) + " gpm: surface " +
           core::fixed_text(with_model.surface_loss_psi, 1) + ", drillstring/BHA " +
           core::fixed_text(with_model.drillstring_loss_psi, 1) + ", annular " +
           core::fixed_text(with_model.annular_loss_psi, 1) + " psi.";
}

}  // namespace app
