// The trip-speeds window without its window: the settings it gives the project, one
// calculation at the entered speed with the schedule, its pane's text, and the work of writing
// its CSVs and charts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form.h"
#include "app/trip_run.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "circulation/tripping.h"
#include "reports/reports.h"

namespace app {

// The project's system with these settings as its own: the project's well, or the example
// well when it has none. Settings that are the defaults, where the project has none, were not
// entered: the project's system is given back as it is, so that nothing is written for them.
[[nodiscard]] std::optional<circulation::CirculatingSystem> with_trip_settings(
    const std::optional<circulation::CirculatingSystem>& project_system, const circulation::TripSettings& settings);

// One calculation: the trip at the entered speed and the schedule, with the form's mud weight.
struct TripCalculation {
    circulation::CirculatingSystem system;  // the well it ran on
    FormInputs form;
    circulation::TripResult trip;
    std::vector<circulation::ScheduleRow> schedule;
};
// Fails with the model's sentence, its figures and bounds in the set.
[[nodiscard]] TripCalculation calculate_trip(const FormInputs& form, const circulation::CirculatingSystem& system,
                                             const circulation::TripSettings& settings,
                                             core::UnitSet units = core::UnitSet::oilfield);

// The window's pane: trip_text with the schedule, in the set.
[[nodiscard]] std::string trip_pane_text(const TripCalculation& calculation,
                                         core::UnitSet units = core::UnitSet::oilfield);

// The folder under TEMP that every calculation rewrites with the preview.
inline constexpr std::string_view TRIP_PREVIEW_FOLDER_NAME = "Brevanto-Trip-Speeds-preview";

// The files "Export CSV" writes.
struct TripFiles {
    std::filesystem::path schedule_csv;
    std::filesystem::path profile_csv;
    std::filesystem::path emw_chart;
    std::filesystem::path speeds_chart;
};
// The window's preview of both charts in the set (reports::write_trip_preview).
reports::ChartFiles write_trip_preview(const std::filesystem::path& folder, const TripCalculation& calculation,
                                       core::UnitSet units);

// Writes trip-speeds.csv (the schedule), trip-profile.csv and both charts into folder, in the set.
TripFiles write_trip_files(const std::filesystem::path& folder, const TripCalculation& calculation,
                           core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
