/*
 * Turns a circulating system into the texts, chart figures and files of a well-path window, and
 * the window's boxes back into a system. Boxes are read into a system, calculate_well_path works
 * that system's path and pressure profile, and the result is bundled with the system and form it
 * came from. Panes, charts and CSVs are then made from that bundle, so they agree with one another
 * even if the inputs have since been edited. Figures stay in feet, ppg and gpm throughout, and the
 * unit set matters only where text is read or written.
 */
#include "app/well_path_lab.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/circulating_system_lab.h"
#include "app/survey_text.h"
#include "app/text_table.h"
#include "core/numbers.h"

namespace app {

using core::Quantity;
using core::UnitSet;

namespace {

using circulation::CirculatingSystem;
using circulation::PathPoint;
using circulation::WellPath;
using core::fixed_text;

// A depth, a density and a dog-leg severity in the set, with the oilfield text's decimals.
std::string depth_text(UnitSet units, double ft, int decimals) {
    return grouped_figure_text(units, Quantity::length, ft, decimals);
}
std::string density_text(UnitSet units, double ppg) { return figure_text(units, Quantity::density, ppg, 2); }
std::string_view symbol(UnitSet units, Quantity quantity) { return unit_of(units, quantity).symbol; }

// "–" where the window says nothing.
std::string ppg_text(UnitSet units, const std::optional<double>& value) {
    // Only a missing value gives the dash; a value of zero is still written as a figure.
    return value ? density_text(units, *value) : "–";
}

// "1.00 ppg at 5,700 ft MD · 5,036 ft TVD"
std::string at_point(UnitSet units, const circulation::TightestPoint& point) {
    const std::string depth_unit(symbol(units, Quantity::length));
    return density_text(units, point.ppg) + " " + std::string(symbol(units, Quantity::density)) + " at " +
           depth_text(units, point.md_ft, 0) + " " + depth_unit + " MD · " + depth_text(units, point.tvd_ft, 0) + " " +
           depth_unit + " TVD";
}

// The point should come from this same path, because the path works out the vertical section for
// it.
reports::ChartPoint chart_point(const WellPath& path, const PathPoint& point) {
    return {point.md_ft, point.tvd_ft, point.north_ft, point.east_ft, path.vertical_section_ft(point)};
}

// Takes the last section as the deepest, so the sections must run from the top down. A system
// without sections falls back on the bit's depth, which also keeps back() off an empty list.
double hole_bottom_md_ft(const CirculatingSystem& system) {
    return system.hole.empty() ? system.bit_md_ft() : system.hole.back().bottom_md_ft;
}

// The chart's MDs: the surface, every station down to the hole's bottom, the bottom itself and
// enough between them to draw the arcs, each once and in increasing order.
std::vector<double> chart_mds(const WellPath& path, double bottom_md_ft) {
    // Example: with the bottom at 5,720 ft and stations at 0, 1,030 and 5,800 ft, the list starts
    // as 0 and 5,720 and gains 0 and 1,030 from the stations. The steps add 50 to 5,700, and
    // sorting and removing repeats leaves 0, 50, ... 1,000, 1,030, 1,050, ... 5,700, 5,720.
    std::vector<double> mds{0.0, bottom_md_ft};
    for (const circulation::SurveyedStation& station : path.stations()) {
        // Strictly less, as the bottom is in the list already and deeper stations lie outside the
        // drawn hole.
        if (station.point.md_ft < bottom_md_ft) mds.push_back(station.point.md_ft);
    }
    // Rounding down keeps the last step at or above the bottom: 5,720 / 50 is 114.4, so 114 steps,
    // ending at 5,700 ft.
    const auto steps = static_cast<long long>(std::floor(bottom_md_ft / WELL_PATH_CHART_STEP_FT));
    for (long long k = 1; k <= steps; ++k) mds.push_back(static_cast<double>(k) * WELL_PATH_CHART_STEP_FT);
    std::sort(mds.begin(), mds.end());
    // std::unique drops only neighbours that are equal, so the sort has to come first. The
    // comparison is exact: a station a fraction of a foot from a step stays as a point of its own.
    mds.erase(std::unique(mds.begin(), mds.end()), mds.end());
    // When the bottom lies a hair under a multiple of 50, the division above can round up to the
    // whole number and put the last step just past the bottom. This takes such a step out again.
    std::erase_if(mds, [&](double md) { return md > bottom_md_ft; });
    return mds;
}

}  // namespace

// Writes the boxes in the same set that read_well_path_boxes must be given to read them back,
// since the texts' figures depend on it.
WellPathBoxes well_path_boxes(const CirculatingSystem& system, UnitSet units) {
    return {survey_text(system.survey, units), window_points_text(system.pressure_window.pore, units),
            window_points_text(system.pressure_window.fracture, units)};
}

std::optional<CirculatingSystem> read_well_path_boxes(const WellPathBoxes& boxes,
                                                      const std::optional<CirculatingSystem>& project_system,
                                                      UnitSet units) {
    // Both texts are read before anything is decided, so a row that cannot be read fails whether
    // or not the project has a system.
    std::vector<circulation::SurveyStation> survey = read_survey_text(boxes.survey, units);
    circulation::PressureWindow window = read_pressure_window_texts(boxes.pore, boxes.fracture, units);
    // Judged on what was read, not on the raw text. A project that has a system goes on even with
    // empty boxes, and its old survey and window are then cleared below.
    if (!project_system && survey.empty() && window.empty()) return std::nullopt;
    CirculatingSystem system = system_or_example(project_system);
    // Only the survey and the window are replaced; an entered TVD of the bit stays in the system.
    // If the boxes add a survey beside it, calculate_well_path fails, as the engine does not take
    // both.
    system.survey = std::move(survey);
    system.pressure_window = std::move(window);
    return system;
}

// The path is worked first, so its failure is the one reported when the profile would fail too.
// The set serves only the wording of failures; the figures in the result do not depend on it.
// System and form are copied into the result, which therefore does not rely on the caller's
// objects.
WellPathCalculation calculate_well_path(const FormInputs& form, const CirculatingSystem& system, UnitSet units) {
    WellPath path = circulation::well_path(system, units);
    circulation::PressureProfile profile =
        circulation::pressure_profile(system, form.inputs.mud_weight_ppg, form.inputs.flow_gpm, units);
    return {system, form, std::move(path), std::move(profile)};
}

std::string stations_pane_text(const WellPathCalculation& calculation, UnitSet units) {
    const WellPath& path = calculation.path;
    const CirculatingSystem& system = calculation.system;
    const double bit_md = system.bit_md_ft();
    const double bit_tvd = path.tvd_at(bit_md);
    const std::string ft(symbol(units, Quantity::length));
    // Without stations there is no table, so the pane ends here with one of two sentences. Example
    // for an entered TVD: 9,000 ft at a bit MD of 10,000 ft puts MD 5,000 ft at TVD 4,500 ft.
    if (!path.surveyed()) {
        const std::string how = system.tvd_ft ? "The bit's entered TVD, " + depth_text(units, bit_tvd, 1) + " " + ft +
                                                    " at " + depth_text(units, bit_md, 1) + " " + ft +
                                                    " MD, sets every depth's TVD in proportion to its MD."
                                              : "A vertical well: every depth's TVD is its MD, the bit's " +
                                                    depth_text(units, bit_tvd, 1) + " " + ft + ".";
        return pane_text({"WELL PATH · NO SURVEY", how,
                          "Paste a survey (MD, inclination, azimuth) to work the path by minimum curvature."});
    }
    const std::size_t count = path.stations().size();
    std::vector<std::string> lines{
        "WELL PATH · " + std::to_string(count) + (count == 1 ? " STATION" : " STATIONS") + " · MINIMUM CURVATURE",
        "Bit at " + depth_text(units, bit_md, 1) + " " + ft + " MD, " + depth_text(units, bit_tvd, 1) + " " + ft +
            " TVD",
        "Vertical section along " + fixed_text(path.vertical_section_azimuth_deg(), 2) + "°", ""};
    // The oilfield heading writes its DLS unit without the space, to keep the pane narrow.
    const std::string dls_unit =
        units == UnitSet::oilfield ? "°/100ft" : std::string(symbol(units, Quantity::dog_leg_severity));
    // The heading and the units are ordinary rows of the same table, so they line up with the
    // figures. Each station row must keep the same seven cells in the same order.
    std::vector<std::vector<std::string>> rows{
        {"MD", "Inc", "Azi", "TVD", "North", "East", "DLS"},
        {ft, "°", "°", ft, ft, ft, dls_unit},
    };
    for (const circulation::SurveyedStation& station : path.stations()) {
        const PathPoint& point = station.point;
        // Angles are in degrees in every set and bypass the unit functions; the other five cells
        // are converted.
        rows.push_back({depth_text(units, point.md_ft, 1), fixed_text(point.inclination_deg, 2),
                        fixed_text(point.azimuth_deg, 2), depth_text(units, point.tvd_ft, 1),
                        depth_text(units, point.north_ft, 1), depth_text(units, point.east_ft, 1),
                        figure_text(units, Quantity::dog_leg_severity, station.dls_deg_100ft, 2)});
    }
    // The table is a temporary that lives until the loop ends, so its lines can be moved out
    // instead of copied.
    for (std::string& line : table_lines(rows, {})) lines.push_back(std::move(line));
    return pane_text(lines);
}

std::string profile_pane_text(const WellPathCalculation& calculation, UnitSet units) {
    const circulation::PressureProfile& profile = calculation.profile;
    const std::size_t count = profile.points.size();
    const std::string ft(symbol(units, Quantity::length));
    const std::string ppg(symbol(units, Quantity::density));
    // Either tightest point can be missing, when the window has no fracture gradient or no pore
    // pressure at the judged points, and is read only after that test. Example of the two figures:
    // with a fracture gradient of 14.00, an ECD of 12.60, a mud weight of 12.00 and a pore
    // pressure of 9.00 ppg, the margin is 1.40 and the overbalance 3.00.
    std::vector<std::string> lines{
        "PRESSURE PROFILE · " + figure_with_symbol(units, Quantity::flow_rate, profile.flow_gpm) + " · " +
            figure_with_symbol(units, Quantity::density, calculation.form.inputs.mud_weight_ppg) + " · " +
            std::to_string(count) + (count == 1 ? " POINT" : " POINTS"),
        profile.tightest_fracture_margin ? "Tightest margin " + at_point(units, *profile.tightest_fracture_margin)
                                         : "Tightest margin: none, no fracture gradient here",
        profile.smallest_overbalance ? "Least overbalance " + at_point(units, *profile.smallest_overbalance)
                                     : "Least overbalance: none, no pore pressure here",
        "Margin: fracture − ECD · overbalance: mud weight − pore", ""};
    std::vector<std::vector<std::string>> rows{
        {"MD", "TVD", "Pore", "Frac", "ECD", "Margin", "Overbal"},
        {ft, ft, ppg, ppg, ppg, ppg, ppg},
    };
    for (const circulation::ProfilePoint& point : profile.points) {
        // The depths and the ECD are plain figures at every point; the other four cells are
        // optional and may each show the dash.
        rows.push_back({depth_text(units, point.md_ft, 1), depth_text(units, point.tvd_ft, 1),
                        ppg_text(units, point.pore_ppg), ppg_text(units, point.fracture_ppg),
                        density_text(units, point.ecd_ppg), ppg_text(units, point.fracture_margin_ppg),
                        ppg_text(units, point.overbalance_ppg)});
    }
    for (std::string& line : table_lines(rows, {})) lines.push_back(std::move(line));
    return pane_text(lines);
}

std::vector<reports::CasingShoe> casing_shoes(const CirculatingSystem& system, const WellPath& path) {
    std::vector<reports::CasingShoe> shoes;
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap round to a huge number
    // for an empty hole. Three sections give two shoes; one section or none gives no shoe.
    for (std::size_t i = 0; i + 1 < system.hole.size(); ++i) {
        const circulation::HoleSection& section = system.hole[i];
        shoes.push_back({section.name, chart_point(path, path.at(section.bottom_md_ft))});
    }
    return shoes;
}

// Also serves a well without a survey: the points then come from the 50 ft steps and the hole's
// ends alone, and the surveyed flag tells the chart which case it has.
reports::WellPathChartData well_path_chart_data(const WellPathCalculation& calculation) {
    const WellPath& path = calculation.path;
    reports::WellPathChartData data;
    for (const double md : chart_mds(path, hole_bottom_md_ft(calculation.system))) {
        data.path.push_back(chart_point(path, path.at(md)));
    }
    data.shoes = casing_shoes(calculation.system, path);
    data.bit = chart_point(path, path.at(calculation.system.bit_md_ft()));
    data.vertical_section_azimuth_deg = path.vertical_section_azimuth_deg();
    data.surveyed = path.surveyed();
    return data;
}

reports::PressureWindowChartData pressure_window_chart_data(const WellPathCalculation& calculation) {
    const circulation::PressureProfile& profile = calculation.profile;
    reports::PressureWindowChartData data;
    data.window = calculation.system.pressure_window;
    data.mud_weight_ppg = calculation.form.inputs.mud_weight_ppg;
    data.flow_gpm = profile.flow_gpm;
    // The TVD of the hole's bottom, not the bit's, so it matches the depth the well-path chart
    // runs to when the bit is off bottom.
    data.bottom_tvd_ft = calculation.path.tvd_at(hole_bottom_md_ft(calculation.system));
    for (const circulation::ProfilePoint& point : profile.points) {
        // The two lists are filled in step: the same index in both means the same judged point.
        data.tvd_ft.push_back(point.tvd_ft);
        data.ecd_ppg.push_back(point.ecd_ppg);
        // The tightest point carries the margin but not the ECD, so the ECD is looked up by MD.
        // The comparison is exact and needs the MD to be the very value of a judged point. If
        // several points share that MD, the last one's ECD is kept.
        if (profile.tightest_fracture_margin && point.md_ft == profile.tightest_fracture_margin->md_ft) {
            data.ecd_at_tightest_ppg = point.ecd_ppg;
        }
    }
    data.shoes = casing_shoes(calculation.system, calculation.path);
    data.tightest_fracture_margin = profile.tightest_fracture_margin;
    return data;
}

WellPathFiles write_well_path_files(const std::filesystem::path& folder, const WellPathCalculation& calculation,
                                    UnitSet units) {
    // The CSV paths are settled here; the two chart entries start empty and take what the chart
    // writers return. The files are written one after another, and nothing here removes the
    // earlier ones if a later step fails.
    WellPathFiles files{folder / reports::SURVEY_CSV_NAME, folder / reports::PRESSURE_PROFILE_CSV_NAME, {}, {}};
    reports::export_survey_csv(files.survey_csv, calculation.path, units);
    reports::export_pressure_profile_csv(files.profile_csv, calculation.profile, units);
    files.well_path_chart = reports::write_well_path_chart(folder, well_path_chart_data(calculation), units);
    files.pressure_window_chart =
        reports::write_pressure_window_chart(folder, pressure_window_chart_data(calculation), units);
    return files;
}

}  // namespace app
