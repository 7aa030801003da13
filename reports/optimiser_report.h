// The nozzle optimiser's files: the CSV of every case and the chart of the objective against
// flow area, with the small bitmap the optimiser window previews.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/units.h"
#include "optimiser/optimiser.h"
#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

inline constexpr const char* OPTIMISER_CSV_NAME = "nozzle-optimiser.csv";
inline constexpr const char* OPTIMISER_CHART_NAME = "nozzle-optimiser-chart.png";
inline constexpr const char* OPTIMISER_PREVIEW_NAME = "nozzle-optimiser-preview.bmp";
inline constexpr int OPTIMISER_PREVIEW_WIDTH = 600;
inline constexpr int OPTIMISER_PREVIEW_HEIGHT = 360;

// The header and one row per case: the ranked feasible cases first, then the others in case
// order with an empty rank. Columns are named and figures written in the set.
[[nodiscard]] std::vector<std::vector<std::string>> optimiser_csv_rows(const optimiser::OptimiserResult& result,
                                                                       core::UnitSet units = core::UnitSet::oilfield);
// Writes those rows in the house CSV dialect, replacing the file as a whole.
void export_optimiser_csv(const std::filesystem::path& path, const optimiser::OptimiserResult& result,
                          core::UnitSet units = core::UnitSet::oilfield);

// The indexes of at most six of the flows, evenly spread from the first to the last, with the
// best case's flow (best_index) among them.
[[nodiscard]] std::vector<std::size_t> chart_flow_indexes(std::size_t flow_count, std::size_t best_index);
// The chart: the objective against flow area, one line per chosen flow, infeasible points
// hollow, the best case marked. The y axis fits the feasible points drawn; points beyond it
// are small markers on its edge. Sets the renderer's text defaults. Axis titles, values and
// legends are in the set.
[[nodiscard]] chart::Figure optimiser_figure(const optimiser::OptimiserResult& result,
                                             core::UnitSet units = core::UnitSet::oilfield);
// Draws the figure into the folder (created if missing) as OPTIMISER_CHART_NAME and returns
// that path.
std::filesystem::path write_optimiser_chart(const std::filesystem::path& folder,
                                            const optimiser::OptimiserResult& result,
                                            core::UnitSet units = core::UnitSet::oilfield);
// Draws the figure and writes both the PNG and the 24-bit preview bitmap
// (OPTIMISER_PREVIEW_WIDTH x OPTIMISER_PREVIEW_HEIGHT) into the folder.
ChartFiles write_optimiser_chart_and_preview(const std::filesystem::path& folder,
                                             const optimiser::OptimiserResult& result,
                                             core::UnitSet units = core::UnitSet::oilfield);

}  // namespace reports
