// The circulating system's files: the CSV of every section at one flow, and the chart of the
// estimated SPP and the ECD at the bit against flow, with the small bitmap the circulating-
// system window previews.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "core/exact_ratio.h"
#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

inline constexpr const char* CIRCULATION_CSV_NAME = "circulating-system.csv";
inline constexpr const char* CIRCULATION_CHART_NAME = "circulating-system-chart.png";
inline constexpr const char* CIRCULATION_PREVIEW_NAME = "circulating-system-preview.bmp";
inline constexpr int CIRCULATION_PREVIEW_WIDTH = 420;
inline constexpr int CIRCULATION_PREVIEW_HEIGHT = 336;

// A CSV column whose figures have a unit: its name, the factor that turns the oilfield figure
// into the unit the name says (shown = oilfield x factor, rounded once) and its decimals.
struct CsvColumnUnit {
    std::string name;
    core::ExactRatio factor{};
    int decimals = 0;
};
// The columns with a unit, in the set the person reads; US oilfield's names and decimals as
// they have always been by default.
struct CirculationCsvUnits {
    CsvColumnUnit flow{"flow_gpm", {}, 1};
    CsvColumnUnit top_md{"top_md_ft", {}, 1};
    CsvColumnUnit bottom_md{"bottom_md_ft", {}, 1};
    CsvColumnUnit length{"length_ft", {}, 1};
    CsvColumnUnit outer{"outer_in", {}, 4};
    CsvColumnUnit inner{"inner_in", {}, 4};
    CsvColumnUnit velocity{"velocity_ftmin", {}, 1};
    CsvColumnUnit loss{"loss_psi", {}, 1};
};

// The header and one row per section, in the result's order (the surface equipment, the
// string top down, the annulus top down), at the result's flow. A figure that does not apply
// (the surface equipment's depths, a pipe's hole ID, Bingham plastic's friction factor, a
// pipe's CCI and grade) is an empty cell.
[[nodiscard]] std::vector<std::vector<std::string>> circulation_csv_rows(const circulation::CirculationResult& result,
                                                                         const CirculationCsvUnits& units = {});
// Writes those rows in the house CSV dialect, replacing the file as a whole.
void export_circulation_csv(const std::filesystem::path& path, const circulation::CirculationResult& result,
                            const CirculationCsvUnits& units = {});

// The units of a chart's figures and how its texts write them: US oilfield's by default. A
// decimals of nullopt writes the figure as today's texts do (core::general_text: "525",
// "11.5"); another count writes it with that many, grouped ("1,987").
struct CirculationChartUnits {
    std::string flow = "gpm";
    std::string pressure = "psi";
    std::string density = "ppg";
    std::optional<int> flow_decimals;
    int pressure_decimals = 0;  // of the motor differential and the maximum SPP
    std::optional<int> density_decimals;
};

// What the chart draws: at each flow (ascending) the estimated SPP with the form's nozzles and
// motor differential and the ECD at the bit; the form's own flow, marked on both curves; the
// limits drawn as lines when there are any. The figures are in units' units, whatever the
// members' names say.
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
    CirculationChartUnits units;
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
