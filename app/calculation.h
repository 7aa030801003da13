// "Calculate & review" without the windows: the form's inputs calculated, the nozzle sweep
// and the result as the command line's JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/model_losses.h"
#include "circulation/circulation.h"
#include "core/hydraulics.h"
#include "core/units.h"

namespace app {

// One calculation of the form: the inputs (with the model's losses when they come from it),
// the selected case, the nozzle sweep (ascending size) and, with the model's losses, the
// review's line naming them.
struct Calculation {
    core::EngineeringInputs inputs;
    core::NozzleResult result;
    std::vector<core::NozzleResult> rows;
    std::optional<std::string> losses_note;
    // With the model's losses, the rheology model that gave them, which names them in the note
    // of another unit set.
    std::optional<circulation::RheologyModel> losses_model;
};

// Calculates the case and the sweep with the losses as entered; fails with the engine's
// sentence.
[[nodiscard]] Calculation calculate(const FormInputs& form);
// The same with the surface, drillstring/BHA and annular losses of the model at the form's flow
// and mud weight, for the case and every sweep row, and the maximum flow at the entered SPP
// the model's (model_losses.h); fails with the model's or the engine's sentence, the model's
// figures in the unit set given.
[[nodiscard]] Calculation calculate(const FormInputs& form, const circulation::CirculatingSystem& model,
                                    core::UnitSet units = core::UnitSet::oilfield);

// The losses' note in a unit set, when there is one.
[[nodiscard]] std::optional<std::string> losses_note(const Calculation& calculation, core::UnitSet set);
// The review notes' lines: the engine's, then the losses' note when there is one, their
// figures in the set.
[[nodiscard]] std::vector<std::string> review_notes(const Calculation& calculation,
                                                    core::UnitSet set = core::UnitSet::oilfield);
// The review pane's text: each note as a bullet, lines joined with CR LF.
[[nodiscard]] std::string review_notes_text(const Calculation& calculation,
                                            core::UnitSet set = core::UnitSet::oilfield);

// One JSON object: the project name, the sweep bounds, the inputs, the result, the sweep rows
// and the review notes, reals in round-trip text. A project's circulating system follows the
// inputs as in its project file, with its losses_source member when the losses come from it,
// so that the object loads as the project with its well. The result, the sweep rows and the
// notes are in the unit set, their members named in it ("tfa_mm2", "hhp_kw"); the project's
// part (the inputs, the circulating system, the losses' source) is a project file's in every set.
[[nodiscard]] std::string calculation_json(
    const FormInputs& form, const Calculation& calculation,
    const std::optional<circulation::CirculatingSystem>& circulating_system = std::nullopt,
    LossesSource losses_source = LossesSource::entered, core::UnitSet set = core::UnitSet::oilfield);

}  // namespace app
