// The unit sets as the reports take them (reports/unit_texts.h): the study package, its
// dashboard and the tables it shares are written through these, in the set a window shows or a
// command is given.
#pragma once

#include "core/units.h"
#include "reports/unit_texts.h"

namespace app {

// The quantity a report's measure is.
[[nodiscard]] constexpr core::Quantity quantity_of(reports::Measure measure) {
    switch (measure) {
        case reports::Measure::length:
            return core::Quantity::length;
        case reports::Measure::diameter:
            return core::Quantity::diameter;
        case reports::Measure::flow_area:
            return core::Quantity::flow_area;
        case reports::Measure::flow_rate:
            return core::Quantity::flow_rate;
        case reports::Measure::density:
            return core::Quantity::density;
        case reports::Measure::pressure:
            return core::Quantity::pressure;
        case reports::Measure::jet_velocity:
            return core::Quantity::jet_velocity;
        case reports::Measure::power:
            return core::Quantity::power;
        case reports::Measure::power_per_area:
            return core::Quantity::power_per_area;
    }
    return core::Quantity::length;
}

// The reports' texts in the set, for the life of the program; in oilfield the reports' own,
// which write every file as before.
[[nodiscard]] const reports::UnitTexts& report_units(core::UnitSet set);

}  // namespace app
