// The trip speeds' files: the CSV of the schedule and the CSV of the judged points at the
// entered speed, the chart of the running and pulling EMW inside the pressure window and the
// chart of the fastest safe speeds against bit depth, with the bitmap of both that the
// trip-speeds window previews; and the words for the fastest speeds that are not speeds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/tripping.h"
#include "core/units.h"
#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

inline constexpr const char* TRIP_SCHEDULE_CSV_NAME = "trip-speeds.csv";
inline constexpr const char* TRIP_PROFILE_CSV_NAME = "trip-profile.csv";
inline constexpr const char* TRIP_EMW_CHART_NAME = "trip-emw-chart.png";
inline constexpr const char* TRIP_SPEEDS_CHART_NAME = "trip-speeds-chart.png";
inline constexpr const char* TRIP_PREVIEW_CHART_NAME = "trip-speeds-preview.png";
inline constexpr const char* TRIP_PREVIEW_NAME = "trip-speeds-preview.bmp";
inline constexpr int TRIP_PREVIEW_WIDTH = 866;
inline constexpr int TRIP_PREVIEW_HEIGHT = 330;

// A fastest speed as the files name it: its whole ft/min ("187"), "none", "no limit" or
// "1000 or more". In a set whose speeds have decimals of their own the shown value with them ("57.0",
// "304.8 or more": the bound sought, in that set).
[[nodiscard]] std::string safe_speed_key(const circulation::SafeSpeed& speed,
                                         core::UnitSet units = core::UnitSet::oilfield);
// A fastest speed as the panes and charts show it: "187", "none", "no limit" or
// "1,000 or more"; in such a set "57.0", "304.8 or more".
[[nodiscard]] std::string safe_speed_text(const circulation::SafeSpeed& speed,
                                          core::UnitSet units = core::UnitSet::oilfield);
// The seconds per stand at a fastest speed that is a speed; none for the others.
[[nodiscard]] std::optional<double> stand_seconds(const circulation::SafeSpeed& speed, double stand_length_ft);

// The schedule's header and one row per bit depth, the deepest first: the bit's MD and TVD,
// then for running and for pulling the fastest speed (safe_speed_key), its seconds per stand
// and its limiting point's MD and TVD, empty where there is none. Figures and columns in the
// set (its decimals and names where it has its own).
[[nodiscard]] std::vector<std::vector<std::string>> trip_schedule_csv_rows(
    const std::vector<circulation::ScheduleRow>& schedule, double stand_length_ft,
    core::UnitSet units = core::UnitSet::oilfield);
// The judged points at the entered speed: the speed, MD, TVD, pressure, the running and pulling
// EMW, the pore pressure, the fracture gradient and the two limits, empty where there is none.
[[nodiscard]] std::vector<std::vector<std::string>> trip_profile_csv_rows(
    const circulation::TripResult& trip, core::UnitSet units = core::UnitSet::oilfield);
// Each writes its rows in the house CSV dialect, replacing the file as a whole.
void export_trip_schedule_csv(const std::filesystem::path& path, const std::vector<circulation::ScheduleRow>& schedule,
                              double stand_length_ft, core::UnitSet units = core::UnitSet::oilfield);
void export_trip_profile_csv(const std::filesystem::path& path, const circulation::TripResult& trip,
                             core::UnitSet units = core::UnitSet::oilfield);

// The chart of the running and pulling EMW over MD at the entered speed, inside the pore and
// fracture curves (and the limits the margin keeps from them, or the maximum ECD standing in),
// with the mud weight; the caveat at its foot. Figures drawn and titled in the set. Sets the
// renderer's text defaults.
[[nodiscard]] chart::Figure trip_emw_figure(const circulation::TripResult& trip,
                                            core::UnitSet units = core::UnitSet::oilfield);
// The chart of the fastest safe running and pulling speeds against bit depth, with the entered
// speed; "none" drawn hollow at 0 and "1,000 or more" hollow at 1,000, "no limit" not drawn.
// The caveat at its foot. In the set, as trip_emw_figure.
[[nodiscard]] chart::Figure trip_speeds_figure(const circulation::TripResult& trip,
                                               const std::vector<circulation::ScheduleRow>& schedule,
                                               core::UnitSet units = core::UnitSet::oilfield);

struct TripCharts {
    std::filesystem::path emw;
    std::filesystem::path speeds;
};
// Draws both charts into the folder (created if missing) as TRIP_EMW_CHART_NAME and
// TRIP_SPEEDS_CHART_NAME.
TripCharts write_trip_charts(const std::filesystem::path& folder, const circulation::TripResult& trip,
                             const std::vector<circulation::ScheduleRow>& schedule,
                             core::UnitSet units = core::UnitSet::oilfield);
// The two charts side by side in one figure, written as TRIP_PREVIEW_CHART_NAME and as the
// 24-bit preview bitmap (TRIP_PREVIEW_WIDTH x TRIP_PREVIEW_HEIGHT) into the folder.
ChartFiles write_trip_preview(const std::filesystem::path& folder, const circulation::TripResult& trip,
                              const std::vector<circulation::ScheduleRow>& schedule,
                              core::UnitSet units = core::UnitSet::oilfield);

}  // namespace reports
