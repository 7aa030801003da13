// The well path and the pressure profile of a project's circulating system without the
// console: the stations and the bit's TVD, the profile at the judged points, as records, text
// and JSON, and a survey read from elsewhere put in place of the project's.
#pragma once

#include <string>
#include <vector>

#include "app/form.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "circulation/pressure_profile.h"
#include "circulation/well_path.h"

namespace app {

// The system with this survey as its path, in place of its own survey or its bit's TVD.
[[nodiscard]] circulation::CirculatingSystem with_survey(circulation::CirculatingSystem system,
                                                         std::vector<circulation::SurveyStation> survey);

// Whether the system has a survey or a pressure window, whose profile its circulation JSON
// carries.
[[nodiscard]] bool has_survey_or_window(const circulation::CirculatingSystem& system);

// The path of the system's well as the well-path command shows it.
struct WellPathRun {
    std::vector<circulation::SurveyedStation> stations;  // the entered stations; none without a survey
    bool constant_inclination = false;                   // no survey, but an entered TVD of the bit
    double bit_md_ft = 0.0;
    double bit_tvd_ft = 0.0;
};

// The system checked as the circulating-system model checks it at the form's mud weight and
// flow (failing with its sentence, its figures in the set), and its well's path.
[[nodiscard]] WellPathRun run_well_path(const FormInputs& form, const circulation::CirculatingSystem& system,
                                        core::UnitSet units = core::UnitSet::oilfield);

// A title with the number of stations, the table of stations (MD, inclination, azimuth, TVD,
// north, east, DLS) and the bit's MD and TVD; without a survey a title that says which well
// stands in for it. Figures in the set; lines joined with CR LF.
[[nodiscard]] std::string well_path_text(const WellPathRun& run, core::UnitSet units = core::UnitSet::oilfield);
// {"stations": [{"md_ft", "inclination_deg", "azimuth_deg", "tvd_ft", "north_ft", "east_ft",
// "dls_deg_100ft"}, ...], "bit_tvd_ft"}: reals in round-trip text. In another set the shown
// values, under names in the set (core::name_in_set: "md_m", "dls_deg_30m", "bit_tvd_m").
[[nodiscard]] std::string well_path_json(const WellPathRun& run, core::UnitSet units = core::UnitSet::oilfield);

// A title with the flow and the mud weight, the table of judged points (MD, TVD, pore,
// fracture, ECD, fracture margin, overbalance; "-" where the window says nothing) and the two
// tightest points, a line each. Lines joined with CR LF. Depths, densities and the flow in the
// set, the columns as wide as their widest cell.
[[nodiscard]] std::string pressure_profile_text(const circulation::PressureProfile& profile, double mud_weight_ppg,
                                                core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
