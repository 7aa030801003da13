// The unit sets as the reports take them (reports/unit_texts.h): the study package, its
// dashboard and the tables it shares are written through these, in the set a window shows or a
// command is given.
#pragma once

#include "app/units.h"
#include "reports/unit_texts.h"

namespace app {

// The quantity a report's measure is.
[[nodiscard]] constexpr Quantity quantity_of(reports::Measure measure) {
    switch (measure) {
        case reports::Measure::length:
            return Quantity::length;
        case reports::Measure::diameter:
            return Quantity::diameter;
        case reports::Measure::flow_area:
            return Quantity::flow_area;
        case reports::Measure::flow_rate:
            return Quantity::flow_rate;
        case reports::Measure::density:
            return Quantity::density;
        case reports::Measure::pressure:
            return Quantity::pressure;
        case reports::Measure::jet_velocity:
            return Quantity::jet_velocity;
        case reports::Measure::power:
            return Quantity::power;
        case reports::Measure::power_per_area:
            return Quantity::power_per_area;
    }
    return Quantity::length;
}

// The reports' texts in the set, for the life of the program; in oilfield the reports' own,
// which write every file as before.
[[nodiscard]] const reports::UnitTexts& report_units(UnitSet set);

}  // namespace app
