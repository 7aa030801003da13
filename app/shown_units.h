// The units of a set as the reports take them (reports/shown_units.h): the reports are below the
// unit sets, so the app layer hands each file and chart its units.
#pragma once

#include <optional>
#include <string>

#include "core/units.h"
#include "circulation/bounds.h"
#include "core/numbers.h"
#include "reports/shown_units.h"

namespace app {

[[nodiscard]] reports::ShownUnit shown_unit(core::UnitSet set, core::Quantity quantity);
// The well path's and the trip's: length, density, pressure, flow rate, trip speed and dog-leg
// severity; in the oilfield set those that keep every text as it is.
[[nodiscard]] reports::ShownUnits shown_units(core::UnitSet set);

// A figure of a title or a sentence and its unit's symbol: "500 gpm" in the oilfield set, its
// figure written by oilfield_text as today; "1,893 L/min" in the others, the shown value with
// the set's decimals.
[[nodiscard]] std::string figure_and_unit(core::UnitSet set, core::Quantity quantity, double oilfield_value,
                                          std::string (*oilfield_text)(double) = core::general_text);

// A range as the sentences name it ("from 1 to 1,000 ft/min"): Bounds::text in the oilfield set
// and for what has no unit; in the others the bounds' shown values, short and grouped when
// whole, with the set's symbol ("from 0.3048 to 304.8 m/min").
[[nodiscard]] std::string bounds_text(core::UnitSet set, std::optional<core::Quantity> quantity, const circulation::Bounds& bounds);

}  // namespace app
