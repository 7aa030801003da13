// The trip speeds of a project without the console: the settings' boxes and their reading, the
// settings a project holds, and the trip as text and as JSON, for the command line and the
// trip-speeds window alike.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/form.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "circulation/tripping.h"

namespace app {

// The window's boxes as typed (in oilfield units, as the window gives them); the pipe's end is
// its radio buttons' choice.
struct TripBoxes {
    std::string speed_ftmin;
    circulation::PipeEnd pipe_end = circulation::PipeEnd::closed;
    std::string clinging_constant;
    std::string peak_factor;
    std::string stand_length_ft;
    std::string safety_margin_ppg;
    std::string schedule_step_ft;

    bool operator==(const TripBoxes&) const = default;
};

// The settings as the boxes show them, each number in the short text that reads back as it.
[[nodiscard]] TripBoxes trip_boxes(const circulation::TripSettings& settings);
// The boxes read into settings. A text that is not a number fails with one sentence naming its
// box ("Trip speed must be a valid number.", "Clinging constant ...", "Peak factor ...",
// "Stand length ...", "Safety margin ...", "Schedule step ..."); a number outside its range
// with the model's sentence (circulation::check_trip_settings), its bounds in the set. Fails
// with core::ValidationError.
[[nodiscard]] circulation::TripSettings read_trip_boxes(const TripBoxes& boxes,
                                                        core::UnitSet units = core::UnitSet::oilfield);

// The project system's trip settings, or the defaults when it has none (or no system).
[[nodiscard]] circulation::TripSettings project_trip_settings(
    const std::optional<circulation::CirculatingSystem>& project_system);
// The trip as text: a title (model, mud weight, bit), the settings and the caveat; the
// sections at the entered speed (Vd, Ve, Qe, pressure); the running and pulling EMW at each
// judged point against the window; the fastest safe speeds with their seconds per stand and
// limiting points; and, when given, the schedule. Figures in the set; lines joined with CR LF.
[[nodiscard]] std::string trip_text(const circulation::CirculatingSystem& system, const FormInputs& form,
                                    const circulation::TripResult& trip,
                                    const std::vector<circulation::ScheduleRow>* schedule,
                                    core::UnitSet units = core::UnitSet::oilfield);
// {"sections": [...], "profile": [...], "fastest_running_ftmin", "fastest_pulling_ftmin",
// "running_limiting_point", "pulling_limiting_point"} and, when given, "schedule": [...]; a
// fastest speed is a whole number or "none", "no limit", "1000 or more"; a limiting point
// {"md_ft", "tvd_ft"} or null; reals in round-trip text, null where a figure does not apply. In
// another set the shown values under names in it ("md_m", "fastest_running_mmin"), a fastest
// speed the shown value of its whole ft/min and "304.8 or more" for the bound in m/min.
[[nodiscard]] std::string trip_json(const circulation::TripResult& trip,
                                    const std::vector<circulation::ScheduleRow>* schedule,
                                    core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
