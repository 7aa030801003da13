/*
 * Supplies the US oilfield texts that a unit set falls back on where it overrides nothing, and two
 * helpers that write a value for tables and sentences. The base methods convert nothing and ignore
 * the measure, except for the symbol, which is looked up by it. The helpers ask oilfield() first,
 * so another set's figures are used only if it overrides that to false.
 */
#include "reports/unit_texts.h"

#include <array>
#include <cstddef>

#include "core/numbers.h"

namespace reports {

namespace {

// In the order of Measure.
constexpr std::array<std::string_view, 9> OILFIELD_SYMBOLS{"ft",  "in",   "in\u00b2", "gpm",        "ppg",
                                                           "psi", "ft/s", "hp",       "hp/in\u00b2"};

}  // namespace

std::string UnitTexts::figure(Measure, double oilfield_value, int todays_decimals) const {
    return core::fixed_text(oilfield_value, todays_decimals);
}

std::string UnitTexts::grouped_figure(Measure, double oilfield_value, int todays_decimals) const {
    return core::grouped_fixed_text(oilfield_value, todays_decimals);
}

std::string UnitTexts::exact_figure(Measure, double oilfield_value) const {
    return core::round_trip_text(oilfield_value);
}

std::string_view UnitTexts::symbol(Measure measure) const {
    // The enumerator's value is the index, so a new Measure needs its symbol at the same place:
    // flow_rate is 3 and gives "gpm".
    return OILFIELD_SYMBOLS[static_cast<std::size_t>(measure)];
}

const UnitTexts& oilfield_texts() {
    static const UnitTexts oilfield;
    return oilfield;
}

std::string value_with_unit(const UnitTexts& units, Measure measure, double oilfield_value) {
    const std::string figure =
        units.oilfield() ? core::general_text(oilfield_value) : units.figure(measure, oilfield_value, 0);
    return figure + " " + std::string(units.symbol(measure));
}

std::string parameter_figure(const UnitTexts& units, std::optional<Measure> measure, double oilfield_value) {
    if (units.oilfield() || !measure) return core::general_text(oilfield_value);
    return units.figure(*measure, oilfield_value, 0);
}

}  // namespace reports
