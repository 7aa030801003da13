#include "app/trip_speeds_lab.h"

#include <utility>

#include "reports/trip_report.h"

namespace app {

using core::Quantity;
using core::UnitSet;

using circulation::CirculatingSystem;
using circulation::TripSettings;

std::optional<CirculatingSystem> with_trip_settings(const std::optional<CirculatingSystem>& project_system,
                                                    const TripSettings& settings) {
    const bool entered = (project_system && project_system->trip) || settings != TripSettings{};
    if (!entered) return project_system;
    CirculatingSystem system = project_system ? *project_system : circulation::example_system();
    system.trip = settings;
    return system;
}

TripCalculation calculate_trip(const FormInputs& form, const CirculatingSystem& system, const TripSettings& settings,
                               UnitSet units) {
    const double mud_weight = form.inputs.mud_weight_ppg;
    circulation::TripResult trip = circulation::trip(system, mud_weight, settings, units);
    std::vector<circulation::ScheduleRow> schedule = circulation::trip_schedule(system, mud_weight, settings, units);
    return {system, form, std::move(trip), std::move(schedule)};
}

std::string trip_pane_text(const TripCalculation& calculation, UnitSet units) {
    return trip_text(calculation.system, calculation.form, calculation.trip, &calculation.schedule, units);
}

reports::ChartFiles write_trip_preview(const std::filesystem::path& folder, const TripCalculation& calculation,
                                       UnitSet units) {
    return reports::write_trip_preview(folder, calculation.trip, calculation.schedule, units);
}

TripFiles write_trip_files(const std::filesystem::path& folder, const TripCalculation& calculation, UnitSet units) {
    TripFiles files{folder / reports::TRIP_SCHEDULE_CSV_NAME, folder / reports::TRIP_PROFILE_CSV_NAME, {}, {}};
    reports::export_trip_schedule_csv(files.schedule_csv, calculation.schedule,
                                      calculation.trip.settings.stand_length_ft, units);
    reports::export_trip_profile_csv(files.profile_csv, calculation.trip, units);
    const reports::TripCharts charts =
        reports::write_trip_charts(folder, calculation.trip, calculation.schedule, units);
    files.emw_chart = charts.emw;
    files.speeds_chart = charts.speeds;
    return files;
}

}  // namespace app
