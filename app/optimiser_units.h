// The nozzle optimiser's edge (optimiser::Units) in the program's unit sets: its boxes read in a
// set, its sentences, chart and CSV written in it.
#pragma once

#include <string>

#include "core/units.h"
#include "optimiser/optimiser.h"

namespace app {

// The quantity of the optimiser's measure.
[[nodiscard]] core::Quantity quantity_of(optimiser::Units::Measure measure);

// The optimiser's units in the set, for the life of the program; in US oilfield the
// optimiser's own, which keep every text as it was.
[[nodiscard]] const optimiser::Units& optimiser_units(core::UnitSet set);

// A bound as a sentence or a help names it in the set: in US oilfield its general text ("5000"),
// in another set the shortest text that reads back as the bound itself, with the symbol
// ("18927.05892 L/min"), so that the bound typed as named is within it.
[[nodiscard]] std::string bound_in_set(core::UnitSet set, core::Quantity quantity, double oilfield_bound);

}  // namespace app
