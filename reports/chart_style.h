// The house style of the charts the reports draw, shared by the sensitivity dashboard, the
// nozzle optimiser's chart and the circulating system's chart so that they cannot drift apart.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

// Every chart draws at the chart layer's standard quality.
inline constexpr double CHART_DPI = 180.0;
// The opacity of the panels' grid lines.
inline constexpr double GRID_OPACITY = 0.22;

// A figure of rows x columns panels on white, with its title bold in navy at title_pt.
// Sets the renderer's text defaults: DejaVu Sans at 9 points, panel titles bold.
[[nodiscard]] chart::Figure house_figure(int rows, int columns, double width_in, double height_in, std::string title,
                                         double title_pt);

// The figure at CHART_DPI as chart_name (PNG) in folder, made when missing; its path.
std::filesystem::path write_chart(const std::filesystem::path& folder, const chart::Figure& figure,
                                  std::string_view chart_name);

// A window's chart size for its preview control.
struct PreviewSize {
    std::string_view name;  // the 24-bit bitmap's file name
    int width = 0;
    int height = 0;
};

// The figure drawn once at CHART_DPI: the PNG as chart_name, and the preview bitmap resized
// to preview.width x preview.height, both in folder, made when missing.
ChartFiles write_chart_and_preview(const std::filesystem::path& folder, const chart::Figure& figure,
                                   std::string_view chart_name, const PreviewSize& preview);

}  // namespace reports
