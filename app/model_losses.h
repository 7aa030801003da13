// Where the form's surface, drillstring/BHA and annular losses come from: as entered, or from
// the project's circulating system at the form's own flow and mud weight. With the model, the
// selected case, the nozzle sweep and the review use the model's exact losses (the motor
// differential stays as entered), and the maximum flow at the entered SPP is the flow at which
// the model's SPP meets the limit (optimiser::model_max_flow_gpm, which the study lab shares).
#pragma once

#include <string>
#include <string_view>

#include "circulation/circulation.h"
#include "core/hydraulics.h"
#include "core/units.h"

namespace app {

enum class LossesSource {
    entered,             // the form's three loss fields, the same at every flow
    circulating_system,  // the project's circulating system, at each flow its own
};

// The project file's member, written only when the losses come from the circulating system.
inline constexpr std::string_view LOSSES_SOURCE_KEY = "losses_source";
inline constexpr std::string_view CIRCULATING_SYSTEM_SOURCE = "circulating_system";
inline constexpr std::string_view ENTERED_SOURCE = "entered";

// The inputs with the model's surface, drillstring/BHA and annular losses at their own flow
// and mud weight; fails with the model's sentence, its figures in the unit set given.
[[nodiscard]] core::EngineeringInputs with_model_losses(const core::EngineeringInputs& inputs,
                                                        const circulation::CirculatingSystem& system,
                                                        core::UnitSet units = core::UnitSet::oilfield);

// The review's line naming the source of the losses: "Losses from the circulating system
// (Herschel–Bulkley (API)) at 500 gpm: surface 218.0, drillstring/BHA 1010.0, annular 210.2 psi."
[[nodiscard]] std::string model_losses_note(const core::EngineeringInputs& with_model,
                                            const circulation::CirculatingSystem& system);
// The same line in a unit set, of the rheology model the losses came from: "... at 1,893 L/min:
// surface 15.0, drillstring/BHA 69.6, annular 14.5 bar." in metric; US oilfield as above.
[[nodiscard]] std::string model_losses_note(core::UnitSet set, const core::EngineeringInputs& with_model,
                                            circulation::RheologyModel model);

}  // namespace app
