// The text of the optimiser window's result pane.
#pragma once

#include <string>

#include "core/units.h"
#include "core/core.h"
#include "optimiser/optimiser.h"

namespace app {

// The current main-form set (its HHP, impact force and share of SPP), the ranked table of the
// best feasible cases, the counts and the optimum-share line; lines joined with CR LF. Its
// figures and units are in the set, every column as wide as its widest text.
[[nodiscard]] std::string optimiser_summary_text(const optimiser::OptimiserResult& result,
                                                 const core::EngineeringInputs& base,
                                                 core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
