/*
 * Words a range by handing the set and quantity to the bounds.
 */
#include "app/bounds_text.h"

namespace app {

using core::Quantity;
using core::UnitSet;

std::string bounds_text(UnitSet set, Quantity quantity, const circulation::Bounds& bounds) {
    return bounds.text(set, quantity);
}

}  // namespace app
