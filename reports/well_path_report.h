// The well path's files: the CSV of the survey's stations with their positions, the CSV of the
// pressure profile at one flow, the chart of the well's vertical section and plan view, and the
// chart of the pressure window over depth, each chart with the small bitmap the well-path
// window previews.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "circulation/pressure_profile.h"
#include "circulation/well_path.h"
#include "core/units.h"
#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

inline constexpr const char* SURVEY_CSV_NAME = "survey.csv";
inline constexpr const char* PRESSURE_PROFILE_CSV_NAME = "pressure-profile.csv";
inline constexpr const char* WELL_PATH_CHART_NAME = "well-path-chart.png";
inline constexpr const char* WELL_PATH_PREVIEW_NAME = "well-path-preview.bmp";
inline constexpr const char* PRESSURE_WINDOW_CHART_NAME = "pressure-window-chart.png";
inline constexpr const char* PRESSURE_WINDOW_PREVIEW_NAME = "pressure-window-preview.bmp";
inline constexpr int WELL_PATH_PREVIEW_WIDTH = 450;
inline constexpr int WELL_PATH_PREVIEW_HEIGHT = 315;
inline constexpr int PRESSURE_WINDOW_PREVIEW_WIDTH = 436;
inline constexpr int PRESSURE_WINDOW_PREVIEW_HEIGHT = 315;

// The header and one row per entered station, top down: MD, inclination, azimuth, TVD, north,
// east, vertical section and dog-leg severity, two decimals each (the set's own decimals where it
// has them), the columns named in the set. A path without a survey has the header
// alone.
[[nodiscard]] std::vector<std::vector<std::string>> survey_csv_rows(const circulation::WellPath& path,
                                                                    core::UnitSet units = core::UnitSet::oilfield);
// Writes those rows in the house CSV dialect, replacing the file as a whole.
void export_survey_csv(const std::filesystem::path& path, const circulation::WellPath& well_path,
                       core::UnitSet units = core::UnitSet::oilfield);

// The header and one row per judged point, top down, at the profile's flow: the flow, MD and TVD,
// the annular friction above the point, the ESD and ECD, the window's pore pressure and fracture
// gradient, the fracture margin and the overbalance; an empty cell where the window says nothing.
// In the set, as survey_csv_rows.
[[nodiscard]] std::vector<std::vector<std::string>> pressure_profile_csv_rows(
    const circulation::PressureProfile& profile, core::UnitSet units = core::UnitSet::oilfield);
void export_pressure_profile_csv(const std::filesystem::path& path, const circulation::PressureProfile& profile,
                                 core::UnitSet units = core::UnitSet::oilfield);

// A point of the well drawn on the charts: its depths and its place seen from above and along the
// vertical section.
struct ChartPoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;
    double north_ft = 0.0;
    double east_ft = 0.0;
    double vertical_section_ft = 0.0;

    bool operator==(const ChartPoint&) const = default;
};

// The bottom of a cased section of the hole.
struct CasingShoe {
    std::string name;  // the hole section's
    ChartPoint at;

    bool operator==(const CasingShoe&) const = default;
};

// What the well-path chart draws: the well's centre line from the surface to the hole's bottom,
// closely enough spaced to show its arcs, the casing shoes and the bit.
struct WellPathChartData {
    std::vector<ChartPoint> path;
    std::vector<CasingShoe> shoes;
    ChartPoint bit;
    double vertical_section_azimuth_deg = 0.0;
    bool surveyed = false;  // false: a well without a survey, vertical or of constant inclination
};

// The chart: two panels side by side, the vertical section (TVD down against the displacement
// along the vertical section's azimuth) and the plan view (north against east, both axes spanning
// the same distance), each with the shoes and the bit marked; distances drawn and titled in the
// set's length. Sets the renderer's text defaults.
[[nodiscard]] chart::Figure well_path_figure(const WellPathChartData& data,
                                             core::UnitSet units = core::UnitSet::oilfield);
// Draws the figure into the folder (made when missing) as WELL_PATH_CHART_NAME; that path.
std::filesystem::path write_well_path_chart(const std::filesystem::path& folder, const WellPathChartData& data,
                                            core::UnitSet units = core::UnitSet::oilfield);
// The PNG and the 24-bit preview bitmap (WELL_PATH_PREVIEW_WIDTH x WELL_PATH_PREVIEW_HEIGHT).
ChartFiles write_well_path_chart_and_preview(const std::filesystem::path& folder, const WellPathChartData& data,
                                             core::UnitSet units = core::UnitSet::oilfield);

// What the pressure-window chart draws over depth: the window's two lists, the mud weight down to
// the hole's bottom, the ECD at the judged points at one flow, the casing shoes and the tightest
// fracture margin.
struct PressureWindowChartData {
    circulation::PressureWindow window;
    double mud_weight_ppg = 0.0;
    double flow_gpm = 0.0;
    double bottom_tvd_ft = 0.0;  // the hole's bottom
    std::vector<double> tvd_ft;  // the judged points', top down
    std::vector<double> ecd_ppg;
    std::vector<CasingShoe> shoes;
    std::optional<circulation::TightestPoint> tightest_fracture_margin;
    std::optional<double> ecd_at_tightest_ppg;  // the ECD at that point
};

// The chart: one panel, TVD down against EMW: the pore pressure and the fracture gradient, the
// mud weight, the ECD at the flow, a dashed line across at each casing shoe and a diamond on the
// ECD at the tightest fracture margin, which the axis title names; figures drawn and titled in
// the set. Sets the renderer's text defaults.
[[nodiscard]] chart::Figure pressure_window_figure(const PressureWindowChartData& data,
                                                   core::UnitSet units = core::UnitSet::oilfield);
std::filesystem::path write_pressure_window_chart(const std::filesystem::path& folder,
                                                  const PressureWindowChartData& data,
                                                  core::UnitSet units = core::UnitSet::oilfield);
ChartFiles write_pressure_window_chart_and_preview(const std::filesystem::path& folder,
                                                   const PressureWindowChartData& data,
                                                   core::UnitSet units = core::UnitSet::oilfield);

}  // namespace reports
