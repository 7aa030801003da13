#include "circulation/bounds.h"

#include <cmath>

#include "core/numbers.h"

namespace circulation {

namespace {

// "0.01", "60", "60,000".
std::string bound_text(double value) {
    return std::trunc(value) == value ? core::grouped_fixed_text(value, 0) : core::general_text(value);
}

}  // namespace

std::string Bounds::text() const {
    std::string text =
        std::string(or_zero ? "0 or " : "") + "from " + bound_text(lowest) + " to " + bound_text(highest);
    if (!unit.empty()) text += " " + std::string(unit);
    return text;
}

std::string Bounds::text(core::UnitSet set, core::Quantity quantity) const {
    if (set == core::UnitSet::oilfield) return text();
    return std::string(or_zero ? "0 or " : "") + "from " +
           core::bound_text(set, quantity, lowest, core::BoundSide::lowest) + " to " +
           core::bound_text(set, quantity, highest, core::BoundSide::highest) + " " +
           std::string(core::unit_of(set, quantity).symbol);
}

}  // namespace circulation
