/*
 * Turns a unit set and a quantity into the record the reports write figures with, and writes
 * single figures and ranges for sentences. Values come in as oilfield figures and are converted
 * only as the text is made.
 */
#include "app/shown_units.h"

#include <cmath>

namespace app {

using core::Quantity;
using core::UnitSet;

reports::ShownUnit shown_unit(UnitSet set, Quantity quantity) {
    const core::Unit& unit = unit_of(set, quantity);
    // The oilfield name part goes along whichever set is asked for, and the core's marker for
    // today's decimals is swapped for the reports' own marker.
    return {unit.symbol, unit.name_part, unit_of(UnitSet::oilfield, quantity).name_part, unit.factor,
            unit.decimals == core::TODAYS_DECIMALS ? reports::TODAYS_FIGURE_DECIMALS : unit.decimals};
}

reports::ShownUnits shown_units(UnitSet set) {
    return {shown_unit(set, Quantity::length),           shown_unit(set, Quantity::density),
            shown_unit(set, Quantity::pressure),         shown_unit(set, Quantity::flow_rate),
            shown_unit(set, Quantity::annular_velocity), shown_unit(set, Quantity::dog_leg_severity)};
}

std::string figure_and_unit(UnitSet set, Quantity quantity, double oilfield_value,
                            std::string (*oilfield_text)(double)) {
    return shown_unit(set, quantity).with_symbol(oilfield_value, oilfield_text);
}

std::string bounds_text(UnitSet set, std::optional<Quantity> quantity, const circulation::Bounds& bounds) {
    if (set == UnitSet::oilfield || !quantity) return bounds.text();
    const auto bound = [&](double oilfield_bound) {
        const double value = shown_value(set, *quantity, oilfield_bound);
        // Wholeness is tested after conversion: 1 to 1,000 ft/min becomes 0.3048 to 304.8 m/min,
        // so neither bound is rounded to a whole number.
        return std::trunc(value) == value ? core::grouped_fixed_text(value, 0) : core::general_text(value);
    };
    return std::string(bounds.or_zero ? "0 or " : "") + "from " + bound(bounds.lowest) + " to " +
           bound(bounds.highest) + " " + std::string(unit_of(set, *quantity).symbol);
}

}  // namespace app
