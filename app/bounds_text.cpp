#include "app/bounds_text.h"

namespace app {

using core::Quantity;
using core::UnitSet;

std::string bounds_text(UnitSet set, Quantity quantity, const circulation::Bounds& bounds) {
    if (set == UnitSet::oilfield) return bounds.text();
    std::string text = std::string(bounds.or_zero ? "0 or " : "") + "from " +
                       core::bound_text(set, quantity, bounds.lowest, core::BoundSide::lowest) + " to " +
                       core::bound_text(set, quantity, bounds.highest, core::BoundSide::highest);
    return text + " " + std::string(unit_of(set, quantity).symbol);
}

}  // namespace app
