// The physical range of every figure the circulating-system model takes, written once. The
// model refuses a figure outside its range (and the readers of the project file's member and
// of the window's boxes refuse it where they can name the member or the box), so that every
// figure it computes is of a size a double holds: a mud weight of 1e88 ppg gave Reynolds
// numbers near 1e90 and a friction factor of exactly 0, a flow of 1e-308 gpm figures too large
// to calculate, Fann readings of 1e-300 losses of exactly 0.
#pragma once

#include <string>
#include <string_view>

#include "core/units.h"

namespace circulation {

struct Bounds {
    double lowest = 0.0;
    double highest = 0.0;
    std::string_view unit;  // as the sentences write it after the number: "ppg", "in"; or none
    bool or_zero = false;   // 0 is taken too

    // From lowest to highest, both included, or 0 when or_zero; not-a-number and infinities
    // are outside.
    [[nodiscard]] constexpr bool holds(double value) const {
        return (or_zero && value == 0.0) || (value >= lowest && value <= highest);
    }
    // "from 0.1 to 60 in", "from 0.01 to 60,000 ft", "0 or from 0.1 to 1,000 dial degrees".
    [[nodiscard]] std::string text() const;
    // The same in a unit set, each bound by core::bound_text with the set's symbol for the
    // quantity the bounds measure: "from 0.003 to 18,288 m"; in oilfield exactly text().
    [[nodiscard]] std::string text(core::UnitSet set, core::Quantity quantity) const;
};

// The mud weight and the well's maximum ECD: the heaviest muds drilled weigh about 22 ppg.
inline constexpr Bounds MUD_WEIGHT_BOUNDS{0.1, 30.0, "ppg"};
// A flow: the circulating-system chart's flows, half to one and a half times a flow box's
// 1 to 5,000 gpm, lie within it.
inline constexpr Bounds FLOW_BOUNDS{0.1, 10000.0, "gpm"};
// Every diameter: the surface equipment's ID, a string section's OD and ID, a hole's ID.
inline constexpr Bounds DIAMETER_BOUNDS{0.1, 60.0, "in"};
// Every length and depth: the surface equipment's length, a string section's length, a hole
// section's bottom and the TVD. The deepest wells reach about 40,000 ft; a string section of
// less than 0.01 ft (a float sub of 1e-13 ft) could add nothing to the bit's MD in a double.
inline constexpr Bounds LENGTH_BOUNDS{0.01, 60000.0, "ft"};
// A survey station's MD and a pressure window point's TVD, from the surface down; a point's EMW
// takes the mud weight's range.
inline constexpr Bounds SURVEY_DEPTH_BOUNDS{0.0, 60000.0, "ft"};
inline constexpr Bounds INCLINATION_BOUNDS{0.0, 180.0, "degrees"};
inline constexpr Bounds AZIMUTH_BOUNDS{0.0, 360.0, "degrees"};
// A Fann 35 reading: none at all, or one the dial shows (it is read to half a degree); the
// standard spring's dial reads to 300 degrees, and a stiffer spring's readings scaled to the
// standard one may read more.
inline constexpr Bounds READING_BOUNDS{0.1, 1000.0, "dial degrees", true};
// The flow index n that the readings give a power-law or Herschel–Bulkley fit: drilling
// fluids thin as they are sheared (n below 1). Outside this range the methods' friction
// factors lose their sense: the turbulent factor's (log n + 3.93)/50 turns negative below
// n = 0.000117, and the Herschel–Bulkley laminar limit 3470 − 1370·n below 0 above n = 2.53.
inline constexpr Bounds FLOW_INDEX_BOUNDS{0.01, 2.0, ""};
// The trip settings (trip_settings.h). The fastest safe speed is sought in whole ft/min up to
// 1,000, and so a trip speed lies there too. A clinging constant is a share of the pipe's
// speed; the peak of a stand's speed is at least its average and at most three times it; a
// stand is a joint or up to six of them; the margin and the schedule's step keep to what an
// engineer plans with.
inline constexpr Bounds TRIP_SPEED_BOUNDS{1.0, 1000.0, "ft/min"};
inline constexpr Bounds CLINGING_CONSTANT_BOUNDS{0.0, 1.0, ""};
inline constexpr Bounds PEAK_FACTOR_BOUNDS{1.0, 3.0, ""};
inline constexpr Bounds STAND_LENGTH_BOUNDS{1.0, 200.0, "ft"};
inline constexpr Bounds SAFETY_MARGIN_BOUNDS{0.0, 5.0, "ppg"};
inline constexpr Bounds SCHEDULE_STEP_BOUNDS{10.0, 10000.0, "ft"};

}  // namespace circulation
