#include "app/model_losses.h"

#include <array>

#include "core/numbers.h"

namespace app {

core::EngineeringInputs with_model_losses(const core::EngineeringInputs& inputs,
                                          const circulation::CirculatingSystem& system) {
    const std::array<double, 1> flows{inputs.flow_gpm};
    return core::with_losses_at_flow(inputs, circulation::evaluate_flows(system, inputs.mud_weight_ppg, flows).front());
}

std::string model_losses_note(const core::EngineeringInputs& with_model, const circulation::CirculatingSystem& system) {
    return "Losses from the circulating system (" + std::string(circulation::rheology_model_label(system.mud.model)) +
           ") at " + core::grouped_fixed_text(with_model.flow_gpm, 0) + " gpm: surface " +
           core::fixed_text(with_model.surface_loss_psi, 1) + ", drillstring/BHA " +
           core::fixed_text(with_model.drillstring_loss_psi, 1) + ", annular " +
           core::fixed_text(with_model.annular_loss_psi, 1) + " psi.";
}

}  // namespace app
