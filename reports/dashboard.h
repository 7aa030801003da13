// The sensitivity dashboard's data, computed without drawing: group means of the primary
// parameter, the limit line, the margin map or margin curve, and the ranked bars.
// generate_charts (reports.h) draws exactly what these functions return.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/chart/figure.h"
#include "reports/reports.h"

namespace reports {

// Cases grouped by the exact value they hold for one parameter key.
struct GroupMeans {
    std::vector<double> values;  // the distinct values, ascending
    // The results of each group's cases, in case order; they point into the cases given to
    // group_means and are valid while those live.
    std::vector<std::vector<const core::NozzleResult*>> members;

    // One arithmetic mean of the field per distinct value, in the order of `values`.
    [[nodiscard]] std::vector<double> mean(double core::NozzleResult::*field) const;
};

// Every case must hold a value for the key; a case without one fails with a sentence.
[[nodiscard]] GroupMeans group_means(const std::vector<study::StudyCase>& cases, std::string_view key);

// The mean pressure margin per (primary value, secondary value) pair.
struct MarginMap {
    std::vector<double> column_values;  // the primary spec's values, as given
    std::vector<double> row_values;     // the secondary spec's values, as given; row 0 at the bottom
    std::vector<std::vector<std::optional<double>>> cells;  // [row][column]; empty without cases
    double colour_limit = 1.0;                              // the colour scale runs from -colour_limit to +colour_limit
};

// The margin map when there are at least two active specs and the second has more than one
// entry; otherwise nullopt, and the panel shows the margin curve.
[[nodiscard]] std::optional<MarginMap> margin_map(const std::vector<study::StudyCase>& cases,
                                                  const std::vector<study::SweepSpec>& specs);

// The highest entered standpipe-pressure limit among the cases: the largest estimated SPP
// plus margin (a case without a limit contributes its estimated SPP).
[[nodiscard]] double spp_limit_line(const std::vector<study::StudyCase>& cases);

struct RankedBar {
    int case_number = 0;
    std::string label;  // "Case {n}"
    double hsi = 0.0;
    std::string_view colour;  // CYAN for a feasible case, RED otherwise
};

// At most eight ranked cases, best first: the top bar first.
[[nodiscard]] std::vector<RankedBar> ranked_bars(const std::vector<study::StudyCase>& cases);

// The dashboard as a figure, ready to draw; sets the renderer's text defaults. Fails without
// an active spec or without cases.
// The losses line, when there is one, is the figure's subtitle. Titles, tick labels and the
// plotted values are in the unit set of units.
[[nodiscard]] chart::Figure dashboard_figure(const std::vector<study::StudyCase>& cases,
                                             const std::vector<study::SweepSpec>& specs,
                                             std::string_view losses_line = {},
                                             core::UnitSet units = core::UnitSet::oilfield);

// Draws the dashboard and makes both files' bytes in memory; writes nothing. Fails as
// dashboard_figure does.
[[nodiscard]] DrawnDashboard draw_dashboard(const std::vector<study::StudyCase>& cases,
                                            const std::vector<study::SweepSpec>& specs,
                                            std::string_view losses_line = {},
                                            core::UnitSet units = core::UnitSet::oilfield);

// Writes sensitivity-dashboard.png, then sensitivity-dashboard.bmp, into the folder (made
// with its parents when missing).
ChartFiles write_dashboard(const std::filesystem::path& folder, const DrawnDashboard& drawn);

}  // namespace reports
