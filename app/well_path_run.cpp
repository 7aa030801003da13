/*
 * Works a well's path into a record and writes it as text or JSON, and writes a pressure profile
 * as text. run_well_path first has the system checked by the pressure model, then copies what the
 * writers need into a WellPathRun, so these need neither the system nor the path. The profile's
 * text is made straight from the engine's profile. The record keeps feet and degrees, and each
 * writer converts to the unit set as it writes.
 */
#include "app/well_path_run.h"

#include <optional>
#include <utility>

#include "app/text_table.h"
#include "core/json.h"
#include "core/numbers.h"

namespace app {

using core::Quantity;
using core::UnitSet;

namespace {

using core::fixed_text;

// The pressure profile's figures in a set: densities with two decimals in oilfield as today,
// grouped in the other sets ("1,247" kg/m³); depths grouped.
std::string density_text(UnitSet units, double ppg) {
    return units == UnitSet::oilfield ? fixed_text(ppg, 2) : grouped_figure_text(units, Quantity::density, ppg, 2);
}
std::string depth_text(UnitSet units, double ft, int decimals) {
    return grouped_figure_text(units, Quantity::length, ft, decimals);
}
std::string symbol(UnitSet units, Quantity quantity) { return std::string(unit_of(units, quantity).symbol); }

// "-" where the window says nothing.
std::string density_cell(UnitSet units, const std::optional<double>& value) {
    return value ? density_text(units, *value) : "-";
}

// "TIGHTEST FRACTURE MARGIN 1.00 ppg at 5,700 ft MD · 5,036 ft TVD", or why there is none.
std::string tightest_line(std::string_view lead, const std::optional<circulation::TightestPoint>& point,
                          std::string_view list, UnitSet units) {
    // For the fracture margin this reads "TIGHTEST FRACTURE MARGIN none: the fracture gradient
    // covers no judged point". Returning here also keeps the lines below from reading an empty
    // point.
    if (!point) return std::string(lead) + " none: the " + std::string(list) + " covers no judged point";
    const std::string length = symbol(units, Quantity::length);
    return std::string(lead) + " " + density_text(units, point->ppg) + " " + symbol(units, Quantity::density) + " at " +
           depth_text(units, point->md_ft, 0) + " " + length + " MD · " + depth_text(units, point->tvd_ft, 0) + " " +
           length + " TVD";
}

}  // namespace

// Takes the system by value, so the caller's own is left as it was unless it is moved in.
circulation::CirculatingSystem with_survey(circulation::CirculatingSystem system,
                                           std::vector<circulation::SurveyStation> survey) {
    system.survey = std::move(survey);
    // The engine refuses a survey together with an entered TVD of the bit, so the TVD has to go.
    // It goes even when the survey is empty, and the well then counts as vertical.
    system.tvd_ft.reset();
    return system;
}

// An entered TVD of the bit alone does not count.
bool has_survey_or_window(const circulation::CirculatingSystem& system) {
    return !system.survey.empty() || !system.pressure_window.empty();
}

WellPathRun run_well_path(const FormInputs& form, const circulation::CirculatingSystem& system, UnitSet units) {
    // Run for its checks alone: it throws when the system, mud weight or flow is refused, and the
    // cast marks the dropped result as intended. Without this call the form's mud weight and flow
    // would go unchecked, as nothing below reads them.
    static_cast<void>(circulation::pressure_profile(system, form.inputs.mud_weight_ppg, form.inputs.flow_gpm, units));
    const circulation::WellPath path = circulation::well_path(system, units);
    WellPathRun run;
    run.stations = path.stations();
    // Tells apart the two wells that have no stations: one slanting evenly to the entered TVD, and
    // a vertical one. well_path_text picks its title by it.
    run.constant_inclination = !path.surveyed() && system.tvd_ft.has_value();
    run.bit_md_ft = system.bit_md_ft();
    run.bit_tvd_ft = circulation::bit_tvd_ft(system, units);
    return run;
}

std::string well_path_text(const WellPathRun& run, UnitSet units) {
    const std::string ft = symbol(units, Quantity::length);
    const std::size_t count = run.stations.size();
    std::string title = "WELL PATH · ";
    // The stations decide first, and constant_inclination is looked at only when there are none. A
    // default WellPathRun therefore reads as a vertical well.
    if (count > 0) {
        title += std::to_string(count) + (count == 1 ? " STATION" : " STATIONS");
    } else if (run.constant_inclination) {
        title += "NO SURVEY · CONSTANT INCLINATION TO THE BIT'S TVD";
    } else {
        title += "NO SURVEY · VERTICAL (TVD = MD)";
    }
    std::vector<std::string> lines{title, ""};
    if (count > 0) {
        // Both heading rows belong to the table, so a long heading such as "Inclination" widens
        // its column for the figures too. The seven cells of each station row follow this order.
        std::vector<std::vector<std::string>> rows{
            {"MD", "Inclination", "Azimuth", "TVD", "North", "East", "DLS"},
            {ft, "°", "°", ft, ft, ft, symbol(units, Quantity::dog_leg_severity)},
        };
        for (const circulation::SurveyedStation& station : run.stations) {
            const circulation::PathPoint& point = station.point;
            rows.push_back({depth_text(units, point.md_ft, 1), fixed_text(point.inclination_deg, 2),
                            fixed_text(point.azimuth_deg, 2), depth_text(units, point.tvd_ft, 1),
                            depth_text(units, point.north_ft, 1), depth_text(units, point.east_ft, 1),
                            figure_text(units, Quantity::dog_leg_severity, station.dls_deg_100ft, 2)});
        }
        for (std::string& line : table_lines(rows, {})) lines.push_back(std::move(line));
        lines.push_back("");
    }
    // Written in all three cases, so a well without a survey still gets its bit's depths below the
    // title.
    lines.push_back("BIT AT " + depth_text(units, run.bit_md_ft, 1) + " " + ft + " MD · " +
                    depth_text(units, run.bit_tvd_ft, 1) + " " + ft + " TVD");
    return pane_text(lines);
}

// Name and value go through the same set and quantity and must be changed together: MD 5,700 ft is
// "md_ft" 5700 in oilfield, and about 1,737 under "md_m" in a set that uses metres. The angles
// keep their names and values in every set. A well without a survey gives an empty stations array,
// not a missing one.
std::string well_path_json(const WellPathRun& run, UnitSet units) {
    const auto length = [&](std::string_view name) { return name_in_set(units, Quantity::length, name); };
    core::json::Array stations;
    stations.reserve(run.stations.size());
    for (const circulation::SurveyedStation& station : run.stations) {
        const circulation::PathPoint& point = station.point;
        stations.push_back(
            core::json::Object{{length("md_ft"), shown_value(units, Quantity::length, point.md_ft)},
                               {"inclination_deg", point.inclination_deg},
                               {"azimuth_deg", point.azimuth_deg},
                               {length("tvd_ft"), shown_value(units, Quantity::length, point.tvd_ft)},
                               {length("north_ft"), shown_value(units, Quantity::length, point.north_ft)},
                               {length("east_ft"), shown_value(units, Quantity::length, point.east_ft)},
                               {name_in_set(units, Quantity::dog_leg_severity, "dls_deg_100ft"),
                                shown_value(units, Quantity::dog_leg_severity, station.dls_deg_100ft)}});
    }
    // The bit's MD and the constant-inclination flag are not written, so the JSON alone does not
    // tell a vertical well from a slanting one.
    core::json::Object object;
    object.emplace_back("stations", std::move(stations));
    object.emplace_back(length("bit_tvd_ft"), shown_value(units, Quantity::length, run.bit_tvd_ft));
    return core::json::write(core::json::Value(std::move(object)));
}

// The flow is taken from the profile, but the mud weight is handed in. It must be the one the
// profile was calculated with, or the title will not fit the overbalance column.
std::string pressure_profile_text(const circulation::PressureProfile& profile, double mud_weight_ppg, UnitSet units) {
    // In oilfield the flow is written in its general form, with no fixed number of decimals; the
    // other sets round it to a whole number.
    const std::string flow = units == UnitSet::oilfield
                                 ? core::general_text(profile.flow_gpm)
                                 : grouped_figure_text(units, Quantity::flow_rate, profile.flow_gpm, 0);
    const std::string mud_weight =
        units == UnitSet::oilfield ? core::general_text(mud_weight_ppg) : density_text(units, mud_weight_ppg);
    const std::string density = symbol(units, Quantity::density);
    const std::string length = symbol(units, Quantity::length);
    std::vector<std::string> lines{
        "PRESSURE PROFILE · " + flow + " " + symbol(units, Quantity::flow_rate) + " · " + mud_weight + " " + density,
        ""};
    std::vector<std::vector<std::string>> rows{
        {"MD", "TVD", "Pore", "Fracture", "ECD", "Fracture margin", "Overbalance"},
        {length, length, density, density, density, density, density},
    };
    for (const circulation::ProfilePoint& point : profile.points) {
        // Depths are whole units here, against one decimal in the stations' table, so two judged
        // points less than a unit apart can show the same depth.
        rows.push_back({depth_text(units, point.md_ft, 0), depth_text(units, point.tvd_ft, 0),
                        density_cell(units, point.pore_ppg), density_cell(units, point.fracture_ppg),
                        density_text(units, point.ecd_ppg), density_cell(units, point.fracture_margin_ppg),
                        density_cell(units, point.overbalance_ppg)});
    }
    for (std::string& line : table_lines(rows, {})) lines.push_back(std::move(line));
    lines.push_back("");
    // The last argument but one names the list that is missing when there is no point, so it must
    // match the lead: fracture gradient for the margin, pore pressure for the overbalance.
    lines.push_back(
        tightest_line("TIGHTEST FRACTURE MARGIN", profile.tightest_fracture_margin, "fracture gradient", units));
    lines.push_back(tightest_line("SMALLEST OVERBALANCE", profile.smallest_overbalance, "pore pressure", units));
    return pane_text(lines);
}

}  // namespace app
