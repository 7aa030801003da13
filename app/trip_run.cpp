#include "app/trip_run.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/text_table.h"
#include "core/json.h"
#include "core/numbers.h"
#include "reports/trip_report.h"

namespace app {

using core::Quantity;
using core::UnitSet;

namespace {

using circulation::CirculatingSystem;
using circulation::SafeSpeed;
using circulation::SafeSpeedKind;
using circulation::TripSettings;
using core::fixed_text;
using core::grouped_fixed_text;

// The box of each of circulation::TRIP_SETTING_FIELDS, in their order.
constexpr std::array<std::string TripBoxes::*, circulation::TRIP_SETTING_FIELDS.size()> TRIP_BOX_TEXTS{
    &TripBoxes::speed_ftmin,     &TripBoxes::clinging_constant, &TripBoxes::peak_factor,
    &TripBoxes::stand_length_ft, &TripBoxes::safety_margin_ppg, &TripBoxes::schedule_step_ft};

constexpr Quantity LENGTH = Quantity::length;
constexpr Quantity SPEED = Quantity::annular_velocity;
constexpr Quantity DENSITY = Quantity::density;

std::string symbol(UnitSet units, Quantity quantity) { return std::string(unit_of(units, quantity).symbol); }

// A name and a JSON real in the set: the shown value under the name of its unit.
core::json::Object::value_type member(UnitSet units, Quantity quantity, std::string_view oilfield_name,
                                      double oilfield_value) {
    return {name_in_set(units, quantity, oilfield_name), shown_value(units, quantity, oilfield_value)};
}
core::json::Object::value_type optional_member(UnitSet units, Quantity quantity, std::string_view oilfield_name,
                                               const std::optional<double>& oilfield_value) {
    return {name_in_set(units, quantity, oilfield_name),
            core::json::optional_real(
                oilfield_value ? std::optional<double>(shown_value(units, quantity, *oilfield_value)) : std::nullopt)};
}

// A whole number of ft/min (the shown value in another set), or the word for the answer that
// is not one.
core::json::Value speed_json(const SafeSpeed& speed, UnitSet units) {
    if (speed.kind == SafeSpeedKind::speed) {
        if (units == UnitSet::oilfield) return speed.speed_ftmin;
        return shown_value(units, SPEED, speed.speed_ftmin);
    }
    return reports::safe_speed_key(speed, units);
}

core::json::Value limiting_json(const SafeSpeed& speed, UnitSet units) {
    if (!speed.limiting_point) return nullptr;
    return core::json::Object{member(units, LENGTH, "md_ft", speed.limiting_point->md_ft),
                              member(units, LENGTH, "tvd_ft", speed.limiting_point->tvd_ft)};
}

core::json::Value sections_json(const circulation::TripResult& trip, UnitSet units) {
    core::json::Array sections;
    sections.reserve(trip.sections.size());
    for (const circulation::TripSection& section : trip.sections) {
        sections.emplace_back(
            core::json::Object{{"name", section.name},
                               member(units, LENGTH, "top_md_ft", section.top_md_ft),
                               member(units, LENGTH, "bottom_md_ft", section.bottom_md_ft),
                               member(units, SPEED, "effective_velocity_ftmin", section.effective_velocity_ftmin),
                               member(units, Quantity::flow_rate, "equivalent_flow_gpm", section.equivalent_flow_gpm),
                               member(units, Quantity::pressure, "pressure_psi", section.pressure_psi)});
    }
    return sections;
}

core::json::Value profile_json(const circulation::TripResult& trip, UnitSet units) {
    core::json::Array points;
    points.reserve(trip.profile.size());
    for (const circulation::TripPoint& point : trip.profile) {
        points.emplace_back(core::json::Object{member(units, LENGTH, "md_ft", point.md_ft),
                                               member(units, LENGTH, "tvd_ft", point.tvd_ft),
                                               member(units, Quantity::pressure, "pressure_psi", point.pressure_psi),
                                               member(units, DENSITY, "running_emw_ppg", point.running_emw_ppg),
                                               member(units, DENSITY, "pulling_emw_ppg", point.pulling_emw_ppg),
                                               optional_member(units, DENSITY, "pore_ppg", point.pore_ppg),
                                               optional_member(units, DENSITY, "fracture_ppg", point.fracture_ppg)});
    }
    return points;
}

core::json::Value schedule_json(const std::vector<circulation::ScheduleRow>& schedule, double stand_length_ft,
                                UnitSet units) {
    core::json::Array rows;
    rows.reserve(schedule.size());
    for (const circulation::ScheduleRow& row : schedule) {
        rows.emplace_back(core::json::Object{
            member(units, LENGTH, "bit_md_ft", row.bit_md_ft),
            member(units, LENGTH, "bit_tvd_ft", row.bit_tvd_ft),
            {name_in_set(units, SPEED, "fastest_running_ftmin"), speed_json(row.fastest_running, units)},
            {name_in_set(units, SPEED, "fastest_pulling_ftmin"), speed_json(row.fastest_pulling, units)},
            {"running_seconds_per_stand",
             core::json::optional_real(reports::stand_seconds(row.fastest_running, stand_length_ft))},
            {"pulling_seconds_per_stand",
             core::json::optional_real(reports::stand_seconds(row.fastest_pulling, stand_length_ft))},
            {"running_limiting_point", limiting_json(row.fastest_running, units)},
            {"pulling_limiting_point", limiting_json(row.fastest_pulling, units)}});
    }
    return rows;
}

// ---- The text --------------------------------------------------------------------------------

// A depth: whole feet, or the set's decimals.
std::string depth_text(UnitSet units, double ft) { return grouped_figure_text(units, LENGTH, ft, 0); }

// A setting as entered, grouped when it is whole: "2,500", "92.5".
std::string setting_text(double value) {
    return value == std::floor(value) ? grouped_fixed_text(value, 0) : core::general_text(value);
}

// A setting and its unit: "90 ft/min", "27.4 m/min".
std::string setting_and_unit(UnitSet units, Quantity quantity, double value) {
    return figure_with_symbol(units, quantity, value, setting_text);
}

// "5,700 ft MD (5,036 ft TVD)"
std::string place_text(const circulation::LimitingPoint& point, UnitSet units) {
    const std::string ft = symbol(units, LENGTH);
    return depth_text(units, point.md_ft) + " " + ft + " MD (" + depth_text(units, point.tvd_ft) + " " + ft + " TVD)";
}

std::string speed_text(const SafeSpeed& speed, UnitSet units) { return reports::safe_speed_text(speed, units); }

// "187 ft/min · 29.8 s per 93 ft stand · limited at 5,700 ft MD (5,036 ft TVD)"
std::string fastest_text(const SafeSpeed& speed, double stand_length_ft, UnitSet units) {
    const std::string ftmin = symbol(units, SPEED);
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return speed_text(speed, units) + " " + ftmin + " \u00B7 " +
                   fixed_text(*reports::stand_seconds(speed, stand_length_ft), 1) + " s per " +
                   setting_and_unit(units, LENGTH, stand_length_ft) + " stand \u00B7 limited at " +
                   place_text(*speed.limiting_point, units);
        case SafeSpeedKind::none:
            return "none: " + setting_and_unit(units, SPEED, circulation::TRIP_SPEED_BOUNDS.lowest) +
                   " already fails at " + place_text(*speed.limiting_point, units);
        case SafeSpeedKind::no_limit:
            return "no limit: nothing to judge against";
        case SafeSpeedKind::thousand_or_more:
            return speed_text(speed, units) + " " + ftmin;
    }
    return {};
}

std::string optional_ppg(const std::optional<double>& ppg, UnitSet units) {
    return ppg ? figure_text(units, DENSITY, *ppg, 2) : std::string();
}

// Whether the point keeps its limits at the entered speed: blank where nothing is judged.
std::string check_text(const circulation::TripPoint& point) {
    if (!point.running_limit_ppg && !point.pulling_limit_ppg) return "";
    if (point.running_fails() && point.pulling_fails()) return "both fail";
    if (point.running_fails()) return "running fails";
    if (point.pulling_fails()) return "pulling fails";
    return "ok";
}

void add_lines(std::vector<std::string>& lines, std::vector<std::string> more) {
    for (std::string& line : more) lines.push_back(std::move(line));
}

// "90 FT/MIN"
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}
std::string upper_speed(const TripSettings& settings, UnitSet units) {
    return upper(setting_and_unit(units, SPEED, settings.speed_ftmin));
}

void add_sections(std::vector<std::string>& lines, const circulation::TripResult& trip, UnitSet units) {
    lines.push_back("SURGE AND SWAB BY SECTION AT " + upper_speed(trip.settings, units));
    const std::string ftmin = symbol(units, SPEED);
    std::vector<std::vector<std::string>> rows{
        {"Section", "MD from\u2013to", "Vd", "Ve", "Qe", "Pressure"},
        {"", symbol(units, LENGTH), ftmin, ftmin, symbol(units, Quantity::flow_rate),
         symbol(units, Quantity::pressure)},
    };
    for (const circulation::TripSection& section : trip.sections) {
        rows.push_back({section.name,
                        depth_text(units, section.top_md_ft) + "\u2013" + depth_text(units, section.bottom_md_ft),
                        grouped_figure_text(units, SPEED, section.displaced_velocity_ftmin, 1),
                        grouped_figure_text(units, SPEED, section.effective_velocity_ftmin, 1),
                        grouped_figure_text(units, Quantity::flow_rate, section.equivalent_flow_gpm, 1),
                        grouped_figure_text(units, Quantity::pressure, section.pressure_psi, 1)});
    }
    add_lines(lines, table_lines(rows, {0}));
}

void add_profile(std::vector<std::string>& lines, const circulation::TripResult& trip, UnitSet units) {
    lines.push_back("RUNNING AND PULLING EMW AT " + upper_speed(trip.settings, units));
    const std::string margin = figure_with_symbol(units, DENSITY, trip.settings.safety_margin_ppg) + " margin.";
    lines.push_back(trip.max_ecd_stand_in_ppg
                        ? "Limits: the maximum ECD of " +
                              figure_with_symbol(units, DENSITY, *trip.max_ecd_stand_in_ppg) +
                              " while running (the window has no fracture gradient), the pore pressure while "
                              "pulling, " +
                              margin
                        : "Limits: the fracture gradient while running, the pore pressure while pulling, " + margin);
    const std::string ft = symbol(units, LENGTH);
    const std::string ppg = symbol(units, DENSITY);
    std::vector<std::vector<std::string>> rows{
        {"MD", "TVD", "Pressure", "Running", "Fracture", "Pulling", "Pore", "Check"},
        {ft, ft, symbol(units, Quantity::pressure), ppg, ppg, ppg, ppg, ""},
    };
    for (const circulation::TripPoint& point : trip.profile) {
        rows.push_back({depth_text(units, point.md_ft), depth_text(units, point.tvd_ft),
                        grouped_figure_text(units, Quantity::pressure, point.pressure_psi, 1),
                        figure_text(units, DENSITY, point.running_emw_ppg, 2), optional_ppg(point.fracture_ppg, units),
                        figure_text(units, DENSITY, point.pulling_emw_ppg, 2), optional_ppg(point.pore_ppg, units),
                        check_text(point)});
    }
    add_lines(lines, table_lines(rows, {7}));
}

void add_fastest(std::vector<std::string>& lines, const circulation::TripResult& trip, UnitSet units) {
    lines.push_back("FASTEST SAFE TRIP");
    const double stand = trip.settings.stand_length_ft;
    add_lines(lines, table_lines({{"Running in", fastest_text(trip.fastest_running, stand, units)},
                                  {"Pulling out", fastest_text(trip.fastest_pulling, stand, units)}},
                                 {0, 1}));
}

std::string limit_md(const SafeSpeed& speed, UnitSet units) {
    return speed.limiting_point ? depth_text(units, speed.limiting_point->md_ft) : std::string();
}

std::string stand_text(const SafeSpeed& speed, double stand_length_ft) {
    const std::optional<double> seconds = reports::stand_seconds(speed, stand_length_ft);
    return seconds ? fixed_text(*seconds, 1) : std::string();
}

void add_schedule(std::vector<std::string>& lines, const TripSettings& settings,
                  const std::vector<circulation::ScheduleRow>& schedule, UnitSet units) {
    lines.push_back("TRIP SCHEDULE \u00B7 BIT DEPTHS EVERY " +
                    upper(setting_and_unit(units, LENGTH, settings.schedule_step_ft)));
    const std::string ft = symbol(units, LENGTH);
    const std::string ftmin = symbol(units, SPEED);
    std::vector<std::vector<std::string>> rows{
        {"Bit MD", "Bit TVD", "Running", "Per stand", "Limited at", "Pulling", "Per stand", "Limited at"},
        {ft, ft, ftmin, "s", ft + " MD", ftmin, "s", ft + " MD"},
    };
    for (const circulation::ScheduleRow& row : schedule) {
        rows.push_back(
            {depth_text(units, row.bit_md_ft), depth_text(units, row.bit_tvd_ft),
             speed_text(row.fastest_running, units), stand_text(row.fastest_running, settings.stand_length_ft),
             limit_md(row.fastest_running, units), speed_text(row.fastest_pulling, units),
             stand_text(row.fastest_pulling, settings.stand_length_ft), limit_md(row.fastest_pulling, units)});
    }
    add_lines(lines, table_lines(rows, {}));
}

}  // namespace

TripBoxes trip_boxes(const TripSettings& settings) {
    TripBoxes boxes;
    for (std::size_t i = 0; i < TRIP_BOX_TEXTS.size(); ++i) {
        boxes.*TRIP_BOX_TEXTS[i] = exact_text(settings.*circulation::TRIP_SETTING_FIELDS[i].member);
    }
    boxes.pipe_end = settings.pipe_end;
    return boxes;
}

TripSettings read_trip_boxes(const TripBoxes& boxes, UnitSet units) {
    TripSettings settings;
    for (std::size_t i = 0; i < TRIP_BOX_TEXTS.size(); ++i) {
        const circulation::TripSettingField& field = circulation::TRIP_SETTING_FIELDS[i];
        const std::optional<double> value = core::read_real(boxes.*TRIP_BOX_TEXTS[i]);
        if (!value) throw core::ValidationError(std::string(field.name) + " must be a valid number.");
        settings.*field.member = *value;
    }
    settings.pipe_end = boxes.pipe_end;
    circulation::check_trip_settings(settings, units);
    return settings;
}

TripSettings project_trip_settings(const std::optional<CirculatingSystem>& project_system) {
    return project_system && project_system->trip ? *project_system->trip : TripSettings{};
}

std::string trip_text(const CirculatingSystem& system, const FormInputs& form, const circulation::TripResult& trip,
                      const std::vector<circulation::ScheduleRow>* schedule, UnitSet units) {
    const TripSettings& settings = trip.settings;
    const std::string ft = symbol(units, LENGTH);
    std::vector<std::string> lines{"TRIP SPEEDS \u00B7 " +
                                       std::string(circulation::rheology_model_label(system.mud.model)) + " \u00B7 " +
                                       figure_with_symbol(units, DENSITY, form.inputs.mud_weight_ppg) +
                                       " \u00B7 bit at " + depth_text(units, trip.bit_md_ft) + " " + ft + " MD, " +
                                       depth_text(units, trip.bit_tvd_ft) + " " + ft + " TVD",
                                   setting_and_unit(units, SPEED, settings.speed_ftmin) + ", peak " +
                                       setting_and_unit(units, SPEED, settings.peak_factor * settings.speed_ftmin) +
                                       " (x " + core::general_text(settings.peak_factor) + ") \u00B7 " +
                                       std::string(circulation::pipe_end_key(settings.pipe_end)) + " end \u00B7 Kc " +
                                       core::general_text(settings.clinging_constant) + " \u00B7 margin " +
                                       figure_with_symbol(units, DENSITY, settings.safety_margin_ppg) + " \u00B7 " +
                                       setting_and_unit(units, LENGTH, settings.stand_length_ft) + " stands",
                                   std::string(circulation::TRIP_CAVEAT), ""};
    add_sections(lines, trip, units);
    lines.push_back("");
    add_profile(lines, trip, units);
    lines.push_back("");
    add_fastest(lines, trip, units);
    if (schedule != nullptr) {
        lines.push_back("");
        add_schedule(lines, settings, *schedule, units);
    }
    return pane_text(lines);
}

std::string trip_json(const circulation::TripResult& trip, const std::vector<circulation::ScheduleRow>* schedule,
                      UnitSet units) {
    core::json::Object object;
    object.emplace_back("sections", sections_json(trip, units));
    object.emplace_back("profile", profile_json(trip, units));
    object.emplace_back(name_in_set(units, SPEED, "fastest_running_ftmin"), speed_json(trip.fastest_running, units));
    object.emplace_back(name_in_set(units, SPEED, "fastest_pulling_ftmin"), speed_json(trip.fastest_pulling, units));
    object.emplace_back("running_limiting_point", limiting_json(trip.fastest_running, units));
    object.emplace_back("pulling_limiting_point", limiting_json(trip.fastest_pulling, units));
    if (schedule != nullptr) {
        object.emplace_back("schedule", schedule_json(*schedule, trip.settings.stand_length_ft, units));
    }
    return core::json::write(core::json::Value(std::move(object)));
}

}  // namespace app
