// Trip speeds: the surge (running in) and swab (pulling out) pressures that moving the string
// causes, and the fastest trip that keeps the well inside its pressure window. The steady-state
// method of Burkhardt: the mud that the moving pipe displaces, plus the mud that clings to it,
// flows through each annular section, and the section's surge or swab pressure is that flow's
// frictional loss by the mud's rheology model. Pump off, no circulation. Units as in
// circulation.h; speeds in ft/min, EMW in ppg.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/circulation.h"

namespace circulation {

// What is said beside every trip figure, in one line.
inline constexpr std::string_view TRIP_CAVEAT =
    "Steady-state figures: gel strength, compressibility, pipe elasticity and acceleration, left out, make a "
    "stand's first surge larger.";

// The fastest safe speed is a whole number of ft/min from 1 to this.
inline constexpr int FASTEST_SPEED_SOUGHT_FTMIN = 1000;
static_assert(FASTEST_SPEED_SOUGHT_FTMIN == TRIP_SPEED_BOUNDS.highest, "a trip speed lies where the fastest is sought");
// A schedule of more bit depths than this is refused: a larger step is asked for.
inline constexpr std::size_t MAX_SCHEDULE_ROWS = 5000;

// One annular section at the trip speed v, with the peak speed Vp = peak factor · v: the
// displaced mud's velocity Vd, the effective velocity Ve = Vd + Kc · Vp, the equivalent flow
// Qe = Ve · (D2² − D1²) / 24.51 and the section's surge (or swab) pressure, the annular loss at
// Qe over its length.
struct TripSection {
    std::string name;  // "{hole name} x {string name}"
    double top_md_ft = 0.0;
    double bottom_md_ft = 0.0;
    double displaced_velocity_ftmin = 0.0;
    double effective_velocity_ftmin = 0.0;
    double equivalent_flow_gpm = 0.0;
    double pressure_psi = 0.0;

    bool operator==(const TripSection&) const = default;
};

// One judged point (pressure_profile.h) at the trip speed.
struct TripPoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;
    // The sections' pressures above the point, a section's spread evenly along its MD; below
    // the bit, the whole annulus's.
    double pressure_psi = 0.0;
    double running_emw_ppg = 0.0;  // MW + P / (0.052 · TVD)
    double pulling_emw_ppg = 0.0;  // MW − P / (0.052 · TVD)
    // The window's values at the point's TVD; none where it says nothing.
    std::optional<double> pore_ppg;
    std::optional<double> fracture_ppg;
    // What the EMWs are judged against here, the safety margin kept: at most the fracture
    // gradient (or the well's maximum ECD, standing in for a window without one) less the
    // margin while running; at least the pore pressure plus the margin while pulling. None
    // where nothing is judged.
    std::optional<double> running_limit_ppg;
    std::optional<double> pulling_limit_ppg;

    [[nodiscard]] bool running_fails() const { return running_limit_ppg && running_emw_ppg > *running_limit_ppg; }
    [[nodiscard]] bool pulling_fails() const { return pulling_limit_ppg && pulling_emw_ppg < *pulling_limit_ppg; }

    bool operator==(const TripPoint&) const = default;
};

// Where a trip is limited: a judged point.
struct LimitingPoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;

    bool operator==(const LimitingPoint&) const = default;
};

enum class SafeSpeedKind {
    speed,             // a whole number of ft/min from 1 to 999
    none,              // 1 ft/min already fails
    no_limit,          // nothing to judge against
    thousand_or_more,  // 1,000 ft/min passes
};

// The fastest safe speed of running in or pulling out.
struct SafeSpeed {
    SafeSpeedKind kind = SafeSpeedKind::no_limit;
    int speed_ftmin = 0;  // the speed, for SafeSpeedKind::speed
    // The judged point that fails first at the next whole speed (at 1 ft/min for none): of
    // those that fail there, the one furthest beyond its limit, the shallower on a tie. None
    // for no limit and 1,000 or more.
    std::optional<LimitingPoint> limiting_point;

    bool operator==(const SafeSpeed&) const = default;
};

// stand length / v · 60.
[[nodiscard]] double seconds_per_stand(double stand_length_ft, double speed_ftmin);

// The trip at the entered speed and the fastest safe speeds of the whole string.
struct TripResult {
    TripSettings settings;
    double mud_weight_ppg = 0.0;
    double bit_md_ft = 0.0;
    double bit_tvd_ft = 0.0;
    std::vector<TripSection> sections;  // the annular sections, top down
    std::vector<TripPoint> profile;     // the judged points, in MD order
    // The well's maximum ECD, judged against at every point while running since the window has
    // no fracture gradient; none otherwise.
    std::optional<double> max_ecd_stand_in_ppg;
    SafeSpeed fastest_running;
    SafeSpeed fastest_pulling;

    bool operator==(const TripResult&) const = default;
};

// One bit depth of the schedule: the string shortened to it, its fastest safe speeds.
struct ScheduleRow {
    double bit_md_ft = 0.0;
    double bit_tvd_ft = 0.0;
    SafeSpeed fastest_running;
    SafeSpeed fastest_pulling;

    bool operator==(const ScheduleRow&) const = default;
};

// The string with its bit at bit_md_ft (above 0, at most the string's length), shortened from
// its top: the top section loses length first, then the next, so that the bottom-hole assembly
// stays at the bottom until only it is left. Sections left without length go.
[[nodiscard]] std::vector<StringSection> shortened_string(std::span<const StringSection> string, double bit_md_ft);

// The schedule's bit depths: from the string's full length upward in steps, the last the
// shallowest one above 0.
[[nodiscard]] std::vector<double> schedule_depths(double full_md_ft, double step_ft);

// Surge and swab at the settings' speed and the fastest safe speeds, with the mud weight. The
// system and the mud weight are checked first, as evaluate checks them, then the settings
// (check_trip_settings); a failure is one sentence (core::ValidationError), and so is a figure
// too large to calculate. The sentences' figures and bounds are in the set.
[[nodiscard]] TripResult trip(const CirculatingSystem& system, double mud_weight_ppg, const TripSettings& settings,
                              core::UnitSet units = core::UnitSet::oilfield);

// The fastest safe speeds at each of schedule_depths(bit MD, the settings' step), the deepest
// first. The hole is unchanged and the path is the well's; the judged points are those of each
// shortened string. Checks as trip does, and refuses a step that gives more than
// MAX_SCHEDULE_ROWS depths with a sentence that asks for a larger one.
[[nodiscard]] std::vector<ScheduleRow> trip_schedule(const CirculatingSystem& system, double mud_weight_ppg,
                                                     const TripSettings& settings,
                                                     core::UnitSet units = core::UnitSet::oilfield);

}  // namespace circulation
