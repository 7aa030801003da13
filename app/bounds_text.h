// The circulating-system model's physical ranges (circulation/bounds.h) as the sentences of
// the boxes and the command line write them in a unit set: "from 0.012 to 3.595 SG" for the
// mud weight's 0.1 to 30 ppg. In US oilfield the model's own text, Bounds::text().
#pragma once

#include <string>

#include "core/units.h"
#include "circulation/bounds.h"

namespace app {

// One bound in the set: the oilfield form of Bounds::text() ("0.01", "60,000"); in another set
// the shown value with the set's decimals, or with as many more as a bound that is not zero
// needs to show a digit ("0.003" m for 0.01 ft), its trailing zeros dropped ("1,524" mm).
[[nodiscard]] std::string bound_text(core::UnitSet set, core::Quantity quantity, double oilfield_bound);

// "from 2.5 to 1,524 mm", "0 or from ..." as Bounds::text() writes it, with the set's symbol.
[[nodiscard]] std::string bounds_text(core::UnitSet set, core::Quantity quantity, const circulation::Bounds& bounds);

}  // namespace app
