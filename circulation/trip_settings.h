// The settings of a trip (tripping.h): the speed, the pipe's end, the clinging constant, the
// ratio of peak to average stand speed, the stand length, the safety margin kept from the
// pressure window and the step of the schedule. Part of the circulating system, as the well's
// own plan for its trips. Speeds in ft/min, lengths in ft, the margin in ppg.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "circulation/bounds.h"
#include "core/units.h"

namespace circulation {

// "closed": a float valve or a plugged bit, all the displaced mud goes up the annulus; "open":
// the displaced steel splits between the annulus and the bore.
enum class PipeEnd { closed, open };

// The name in the project file and on the command line: "closed", "open".
[[nodiscard]] std::string_view pipe_end_key(PipeEnd end);
// The key back to the end; nullopt for any other text.
[[nodiscard]] std::optional<PipeEnd> read_pipe_end(std::string_view key);

// Burkhardt's laminar clinging constants for common pipe-to-hole ratios lie from about 0.4 to
// 0.5; the usual field ratio of peak to average stand speed is 1.5; a stand of three joints.
inline constexpr double DEFAULT_CLINGING_CONSTANT = 0.45;
inline constexpr double DEFAULT_PEAK_FACTOR = 1.5;
inline constexpr double DEFAULT_STAND_LENGTH_FT = 93.0;
inline constexpr double DEFAULT_SAFETY_MARGIN_PPG = 0.0;
// A stand of 93 ft in about a minute, and a schedule row every 500 ft.
inline constexpr double DEFAULT_TRIP_SPEED_FTMIN = 90.0;
inline constexpr double DEFAULT_SCHEDULE_STEP_FT = 500.0;

struct TripSettings {
    double speed_ftmin = DEFAULT_TRIP_SPEED_FTMIN;  // the average speed of a stand
    PipeEnd pipe_end = PipeEnd::closed;
    double clinging_constant = DEFAULT_CLINGING_CONSTANT;
    double peak_factor = DEFAULT_PEAK_FACTOR;
    double stand_length_ft = DEFAULT_STAND_LENGTH_FT;
    double safety_margin_ppg = DEFAULT_SAFETY_MARGIN_PPG;
    double schedule_step_ft = DEFAULT_SCHEDULE_STEP_FT;

    bool operator==(const TripSettings&) const = default;
};

// The settings that are numbers, once, in the order of the window's boxes and the project
// file's members (where the pipe's end follows the speed): the project file's key, the name
// the sentences give it, the member and its range.
struct TripSettingField {
    std::string_view key;
    std::string_view name;
    double TripSettings::*member;
    Bounds bounds;
    std::optional<core::Quantity> quantity;  // of the bounds' unit; none for a share or a factor
};
inline constexpr std::array<TripSettingField, 6> TRIP_SETTING_FIELDS{{
    {"speed_ftmin", "Trip speed", &TripSettings::speed_ftmin, TRIP_SPEED_BOUNDS, core::Quantity::annular_velocity},
    {"clinging_constant", "Clinging constant", &TripSettings::clinging_constant, CLINGING_CONSTANT_BOUNDS, {}},
    {"peak_factor", "Peak factor", &TripSettings::peak_factor, PEAK_FACTOR_BOUNDS, {}},
    {"stand_length_ft", "Stand length", &TripSettings::stand_length_ft, STAND_LENGTH_BOUNDS, core::Quantity::length},
    {"safety_margin_ppg", "Safety margin", &TripSettings::safety_margin_ppg, SAFETY_MARGIN_BOUNDS,
     core::Quantity::density},
    {"schedule_step_ft", "Schedule step", &TripSettings::schedule_step_ft, SCHEDULE_STEP_BOUNDS,
     core::Quantity::length},
}};

// Fails with a sentence naming the first setting outside its range (core::ValidationError):
// "Trip speed must be from 1 to 1,000 ft/min.", "Clinging constant must be from 0 to 1.", and
// so on for each field in TRIP_SETTING_FIELDS; not-a-number and infinities lie outside every
// range. The bounds are in the set.
void check_trip_settings(const TripSettings& settings, core::UnitSet units = core::UnitSet::oilfield);

}  // namespace circulation
