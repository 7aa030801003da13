// The project file's circulating_system member: the well and the mud of a project that has a
// circulating system, written after "inputs":
//
//   "circulating_system": {
//     "rheology_model": "herschel_bulkley",
//     "fann_600": 56.0, "fann_300": 36.0, "fann_200": 28.0, "fann_100": 19.0, "fann_6": 6.0, "fann_3": 5.0,
//     "surface_length_ft": 437.0, "surface_id_in": 2.764,
//     "tvd_ft": null,
//     "max_ecd_ppg": null,
//     "string": [{"name": "Drill pipe", "od_in": 5.0, "id_in": 4.276, "length_ft": 9100.0}, ...],
//     "hole": [{"name": "Casing", "id_in": 8.835, "bottom_md_ft": 7000.0}, ...],
//     "survey": [{"md_ft": 0.0, "inclination_deg": 0.0, "azimuth_deg": 0.0}, ...],
//     "pressure_window": {
//       "pore": [{"tvd_ft": 0.0, "emw_ppg": 8.6}, ...],
//       "fracture": [{"tvd_ft": 0.0, "emw_ppg": 11.0}, ...]
//     },
//     "trip": {
//       "speed_ftmin": 90.0, "pipe_end": "closed", "clinging_constant": 0.45, "peak_factor": 1.5,
//       "stand_length_ft": 93.0, "safety_margin_ppg": 0.0, "schedule_step_ft": 500.0
//     }
//   }
//
// A reading the model does not need and an unentered TVD are null; max_ecd_ppg may be null or
// absent. The survey, the pressure window and the trip settings are written only when the
// system has them (a system without them is written as before), a window's list that is empty
// as null; each may be null or absent, and so may each trip setting (its default). Reading it
// back lives with the project reader (circulating_system_reader.h).
#pragma once

#include <string_view>

#include "circulation/circulation.h"
#include "core/json.h"

namespace app {

inline constexpr std::string_view CIRCULATING_SYSTEM_KEY = "circulating_system";
inline constexpr std::string_view TRIP_KEY = "trip";

// The member's value, its members in the order above, reals in round-trip text.
[[nodiscard]] core::json::Value circulating_system_json(const circulation::CirculatingSystem& system);

}  // namespace app
