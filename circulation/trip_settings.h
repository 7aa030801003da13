// The settings of a trip (tripping.h): the speed, the pipe's end, the clinging constant, the
// ratio of peak to average stand speed, the stand length, the safety margin kept from the
// pressure window and the step of the schedule. Part of the circulating system, as the well's
// own plan for its trips. Speeds in ft/min, lengths in ft, the margin in ppg.
#pragma once

#include <optional>
#include <string_view>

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

// The ranges the settings must lie in (check_trip_settings). The fastest safe speed is sought
// up to MAX_TRIP_SPEED_FTMIN, so no entered speed goes beyond it either.
inline constexpr double MAX_TRIP_SPEED_FTMIN = 1000.0;
inline constexpr double MIN_PEAK_FACTOR = 1.0;
inline constexpr double MAX_PEAK_FACTOR = 3.0;
inline constexpr double MIN_STAND_LENGTH_FT = 1.0;
inline constexpr double MAX_STAND_LENGTH_FT = 200.0;
inline constexpr double MAX_SAFETY_MARGIN_PPG = 5.0;
inline constexpr double MIN_SCHEDULE_STEP_FT = 10.0;
inline constexpr double MAX_SCHEDULE_STEP_FT = 10000.0;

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

// Fails with a sentence naming the first setting outside its range (core::ValidationError):
// "Trip speed must be above 0 and at most 1,000 ft/min.", "Clinging constant must be from 0
// to 1.", "Peak factor must be from 1 to 3.", "Stand length must be from 1 to 200 ft.",
// "Safety margin must be from 0 to 5 ppg.", "Schedule step must be from 10 to 10,000 ft.";
// a figure that is not a finite number lies outside every range.
void check_trip_settings(const TripSettings& settings);

}  // namespace circulation
