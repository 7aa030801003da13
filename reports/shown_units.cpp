/*
 * Turns oilfield values and names into those a report shows: a unit that keeps today's form
 * formats the oilfield value untouched, any other first multiplies it by the factor and then uses
 * its own decimals.
 */
#include "reports/shown_units.h"

namespace reports {

double ShownUnit::shown(double oilfield_value) const { return core::times(oilfield_value, factor); }

std::string ShownUnit::text(double oilfield_value, int todays_decimals) const {
    // todays_decimals counts only in this branch; a unit with its own decimals ignores it.
    if (decimals == TODAYS_FIGURE_DECIMALS) return core::fixed_text(oilfield_value, todays_decimals);
    return core::fixed_text(shown(oilfield_value), decimals);
}

std::string ShownUnit::grouped_text(double oilfield_value, int todays_decimals) const {
    if (decimals == TODAYS_FIGURE_DECIMALS) return core::grouped_fixed_text(oilfield_value, todays_decimals);
    return core::grouped_fixed_text(shown(oilfield_value), decimals);
}

std::string ShownUnit::with_symbol(double oilfield_value, std::string (*todays_text)(double)) const {
    const std::string figure = decimals == TODAYS_FIGURE_DECIMALS
                                   ? todays_text(oilfield_value)
                                   : core::grouped_fixed_text(shown(oilfield_value), decimals);
    return figure + " " + std::string(symbol);
}

std::string ShownUnit::name(std::string_view oilfield_name) const {
    std::string name(oilfield_name);
    // Only a matching ending is replaced: for "ft" to "m", "md_ft" is cut to "md_" and becomes
    // "md_m", while a name without that ending comes back unchanged.
    if (name_part == oilfield_name_part || !name.ends_with(oilfield_name_part)) return name;
    name.resize(name.size() - oilfield_name_part.size());
    return name + std::string(name_part);
}

}  // namespace reports
