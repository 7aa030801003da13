#include "app/bounds_text.h"

#include <cmath>

#include "core/numbers.h"

namespace app {

using core::Quantity;
using core::UnitSet;

namespace {

// The most decimals a bound is given to show a digit: the smallest bound, 0.01 ft, needs 3.
constexpr int MOST_BOUND_DECIMALS = 9;

std::string without_trailing_zeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string bound_text(UnitSet set, Quantity quantity, double oilfield_bound) {
    if (set == UnitSet::oilfield || unit_of(set, quantity).factor == unit_of(UnitSet::oilfield, quantity).factor) {
        return std::trunc(oilfield_bound) == oilfield_bound ? core::grouped_fixed_text(oilfield_bound, 0)
                                                            : core::general_text(oilfield_bound);
    }
    const double shown = shown_value(set, quantity, oilfield_bound);
    int decimals = figure_decimals(set, quantity, 0);
    std::string text = core::grouped_fixed_text(shown, decimals);
    while (shown != 0.0 && decimals < MOST_BOUND_DECIMALS &&
           core::read_real(core::fixed_text(shown, decimals)) == 0.0) {
        text = core::grouped_fixed_text(shown, ++decimals);
    }
    return without_trailing_zeros(text);
}

std::string bounds_text(UnitSet set, Quantity quantity, const circulation::Bounds& bounds) {
    if (set == UnitSet::oilfield) return bounds.text();
    std::string text = std::string(bounds.or_zero ? "0 or " : "") + "from " + bound_text(set, quantity, bounds.lowest) +
                       " to " + bound_text(set, quantity, bounds.highest);
    return text + " " + std::string(unit_of(set, quantity).symbol);
}

}  // namespace app
