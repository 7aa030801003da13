// The house style of the charts the reports draw, shared by the sensitivity dashboard and the
// nozzle optimiser's chart so that the two cannot drift apart.
#pragma once

#include <string>

#include "reports/chart/figure.h"

namespace reports {

// Both charts draw at the chart layer's standard quality.
inline constexpr double CHART_DPI = 180.0;
// The opacity of the panels' grid lines.
inline constexpr double GRID_OPACITY = 0.22;

// A figure of rows x columns panels on white, with its title bold in navy at title_pt.
// Sets the renderer's text defaults: DejaVu Sans at 9 points, panel titles bold.
[[nodiscard]] chart::Figure house_figure(int rows, int columns, double width_in, double height_in, std::string title,
                                         double title_pt);

}  // namespace reports
