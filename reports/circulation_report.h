// The circulating system's files: the CSV of every section at one flow, and the chart of the
// estimated SPP and the ECD at the bit against flow, with the small bitmap the circulating-
// system window previews.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "core/units.h"
#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

inline constexpr const char* CIRCULATION_CSV_NAME = "circulating-system.csv";
inline constexpr const char* CIRCULATION_CHART_NAME = "circulating-system-chart.png";
inline constexpr const char* CIRCULATION_PREVIEW_NAME = "circulating-system-preview.bmp";
inline constexpr int CIRCULATION_PREVIEW_WIDTH = 420;
inline constexpr int CIRCULATION_PREVIEW_HEIGHT = 336;

// The header and one row per section, in the result's order (the surface equipment, the
// string top down, the annulus top down), at the result's flow. A figure that does not apply
// (the surface equipment's depths, a pipe's hole ID, Bingham plastic's friction factor, a
// pipe's CCI and grade) is an empty cell.
// In another set the columns with a unit are named in it (core::name_in_set: "flow_lpm",
// "loss_bar") and their figures are its shown values with its decimals.
[[nodiscard]] std::vector<std::vector<std::string>> circulation_csv_rows(const circulation::CirculationResult& result,
                                                                         core::UnitSet units = core::UnitSet::oilfield);
// Writes those rows in the house CSV dialect, replacing the file as a whole.
void export_circulation_csv(const std::filesystem::path& path, const circulation::CirculationResult& result,
                            core::UnitSet units = core::UnitSet::oilfield);

// What the chart draws: at each flow (ascending) the estimated SPP with the form's nozzles and
// motor differential and the ECD at the bit; the form's own flow, marked on both curves; the
// limits drawn as lines when there are any. The figures are oilfield ones; the chart plots
// and writes them in units.
struct CirculationChartData {
    std::vector<double> flows_gpm;
    std::vector<double> spp_psi;
    std::vector<double> ecd_ppg;
    double form_flow_gpm = 0.0;
    std::string nozzles;  // "12/32 + 12/32 + 12/32 in"
    double motor_loss_psi = 0.0;
    std::optional<double> max_spp_psi;
    std::optional<double> max_ecd_ppg;
    std::string note;  // one line under the title, or none
    core::UnitSet units = core::UnitSet::oilfield;
};

// The chart: two panels against flow, one above the other, the estimated SPP and the ECD at
// the bit. Sets the
// renderer's text defaults.
[[nodiscard]] chart::Figure circulation_figure(const CirculationChartData& data);
// Draws the figure into the folder (created if missing) as CIRCULATION_CHART_NAME and returns
// that path.
std::filesystem::path write_circulation_chart(const std::filesystem::path& folder, const CirculationChartData& data);
// Draws the figure and writes both the PNG and the 24-bit preview bitmap
// (CIRCULATION_PREVIEW_WIDTH x CIRCULATION_PREVIEW_HEIGHT) into the folder.
ChartFiles write_circulation_chart_and_preview(const std::filesystem::path& folder, const CirculationChartData& data);

}  // namespace reports
