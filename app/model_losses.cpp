/*
 * Replaces the entered surface, drillstring/BHA and annular losses with the circulating system's,
 * and words the line that reports them. The note only formats: it expects inputs that have already
 * been through with_model_losses, and would print entered losses under the model's name just the
 * same.
 */
#include "app/model_losses.h"

#include <array>

namespace app {

core::EngineeringInputs with_model_losses(const core::EngineeringInputs& inputs,
                                          const circulation::CirculatingSystem& system, core::UnitSet units) {
    // evaluate_flows takes a list of flows, so the single flow goes in as an array of one and
    // front() is its result.
    const std::array<double, 1> flows{inputs.flow_gpm};
    return core::with_losses_at_flow(inputs,
                                     circulation::evaluate_flows(system, inputs.mud_weight_ppg, flows, units).front());
}

std::string model_losses_note(const core::EngineeringInputs& with_model, const circulation::CirculatingSystem& system) {
    return model_losses_note(core::UnitSet::oilfield, with_model, system.mud.model);
}

std::string model_losses_note(core::UnitSet set, const core::EngineeringInputs& with_model,
                              circulation::RheologyModel model) {
    const auto loss = [set](double psi) { return core::figure_text(set, core::Quantity::pressure, psi, 1); };
    return "Losses from the circulating system (" + std::string(circulation::rheology_model_label(model)) + ") at " +
           core::grouped_figure_text(set, core::Quantity::flow_rate, with_model.flow_gpm, 0) + " " +
           std::string(core::unit_of(set, core::Quantity::flow_rate).symbol) + ": surface " +
           loss(with_model.surface_loss_psi) + ", drillstring/BHA " + loss(with_model.drillstring_loss_psi) +
           ", annular " + loss(with_model.annular_loss_psi) + " " +
           std::string(core::unit_of(set, core::Quantity::pressure).symbol) + ".";
}

}  // namespace app
