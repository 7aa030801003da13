#include "app/trip_run.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/text_table.h"
#include "core/json.h"
#include "core/numbers.h"
#include "reports/trip_report.h"

namespace app {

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

// A whole number of ft/min, or the word for the answer that is not one.
core::json::Value speed_json(const SafeSpeed& speed) {
    if (speed.kind == SafeSpeedKind::speed) return speed.speed_ftmin;
    return reports::safe_speed_key(speed);
}

core::json::Value limiting_json(const SafeSpeed& speed) {
    if (!speed.limiting_point) return nullptr;
    return core::json::Object{{"md_ft", speed.limiting_point->md_ft}, {"tvd_ft", speed.limiting_point->tvd_ft}};
}

core::json::Value sections_json(const circulation::TripResult& trip) {
    core::json::Array sections;
    sections.reserve(trip.sections.size());
    for (const circulation::TripSection& section : trip.sections) {
        sections.emplace_back(core::json::Object{{"name", section.name},
                                                 {"top_md_ft", section.top_md_ft},
                                                 {"bottom_md_ft", section.bottom_md_ft},
                                                 {"effective_velocity_ftmin", section.effective_velocity_ftmin},
                                                 {"equivalent_flow_gpm", section.equivalent_flow_gpm},
                                                 {"pressure_psi", section.pressure_psi}});
    }
    return sections;
}

core::json::Value profile_json(const circulation::TripResult& trip) {
    core::json::Array points;
    points.reserve(trip.profile.size());
    for (const circulation::TripPoint& point : trip.profile) {
        points.emplace_back(core::json::Object{{"md_ft", point.md_ft},
                                               {"tvd_ft", point.tvd_ft},
                                               {"pressure_psi", point.pressure_psi},
                                               {"running_emw_ppg", point.running_emw_ppg},
                                               {"pulling_emw_ppg", point.pulling_emw_ppg},
                                               {"pore_ppg", core::json::optional_real(point.pore_ppg)},
                                               {"fracture_ppg", core::json::optional_real(point.fracture_ppg)}});
    }
    return points;
}

core::json::Value schedule_json(const std::vector<circulation::ScheduleRow>& schedule, double stand_length_ft) {
    core::json::Array rows;
    rows.reserve(schedule.size());
    for (const circulation::ScheduleRow& row : schedule) {
        rows.emplace_back(core::json::Object{
            {"bit_md_ft", row.bit_md_ft},
            {"bit_tvd_ft", row.bit_tvd_ft},
            {"fastest_running_ftmin", speed_json(row.fastest_running)},
            {"fastest_pulling_ftmin", speed_json(row.fastest_pulling)},
            {"running_seconds_per_stand",
             core::json::optional_real(reports::stand_seconds(row.fastest_running, stand_length_ft))},
            {"pulling_seconds_per_stand",
             core::json::optional_real(reports::stand_seconds(row.fastest_pulling, stand_length_ft))},
            {"running_limiting_point", limiting_json(row.fastest_running)},
            {"pulling_limiting_point", limiting_json(row.fastest_pulling)}});
    }
    return rows;
}

// ---- The text --------------------------------------------------------------------------------

std::string depth_text(double ft) { return grouped_fixed_text(ft, 0); }

// A setting as entered, grouped when it is whole: "2,500", "92.5".
std::string setting_text(double value) {
    return value == std::floor(value) ? grouped_fixed_text(value, 0) : core::general_text(value);
}

// "5,700 ft MD (5,036 ft TVD)"
std::string place_text(const circulation::LimitingPoint& point) {
    return depth_text(point.md_ft) + " ft MD (" + depth_text(point.tvd_ft) + " ft TVD)";
}

// "187 ft/min · 29.8 s per 93 ft stand · limited at 5,700 ft MD (5,036 ft TVD)"
std::string fastest_text(const SafeSpeed& speed, double stand_length_ft) {
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return reports::safe_speed_text(speed) + " ft/min \u00B7 " +
                   fixed_text(*reports::stand_seconds(speed, stand_length_ft), 1) + " s per " +
                   setting_text(stand_length_ft) + " ft stand \u00B7 limited at " + place_text(*speed.limiting_point);
        case SafeSpeedKind::none:
            return "none: 1 ft/min already fails at " + place_text(*speed.limiting_point);
        case SafeSpeedKind::no_limit:
            return "no limit: nothing to judge against";
        case SafeSpeedKind::thousand_or_more:
            return reports::safe_speed_text(speed) + " ft/min";
    }
    return {};
}

std::string optional_ppg(const std::optional<double>& ppg) { return ppg ? fixed_text(*ppg, 2) : std::string(); }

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

std::string upper_speed(const TripSettings& settings) { return setting_text(settings.speed_ftmin) + " FT/MIN"; }

void add_sections(std::vector<std::string>& lines, const circulation::TripResult& trip) {
    lines.push_back("SURGE AND SWAB BY SECTION AT " + upper_speed(trip.settings));
    std::vector<std::vector<std::string>> rows{
        {"Section", "MD from\u2013to", "Vd", "Ve", "Qe", "Pressure"},
        {"", "ft", "ft/min", "ft/min", "gpm", "psi"},
    };
    for (const circulation::TripSection& section : trip.sections) {
        rows.push_back({section.name, depth_text(section.top_md_ft) + "\u2013" + depth_text(section.bottom_md_ft),
                        grouped_fixed_text(section.displaced_velocity_ftmin, 1),
                        grouped_fixed_text(section.effective_velocity_ftmin, 1),
                        grouped_fixed_text(section.equivalent_flow_gpm, 1),
                        grouped_fixed_text(section.pressure_psi, 1)});
    }
    add_lines(lines, table_lines(rows, {0}));
}

void add_profile(std::vector<std::string>& lines, const circulation::TripResult& trip) {
    lines.push_back("RUNNING AND PULLING EMW AT " + upper_speed(trip.settings));
    const std::string margin = core::general_text(trip.settings.safety_margin_ppg) + " ppg margin.";
    lines.push_back(trip.max_ecd_stand_in_ppg
                        ? "Limits: the maximum ECD of " + core::general_text(*trip.max_ecd_stand_in_ppg) +
                              " ppg while running (the window has no fracture gradient), the pore pressure while "
                              "pulling, " +
                              margin
                        : "Limits: the fracture gradient while running, the pore pressure while pulling, " + margin);
    std::vector<std::vector<std::string>> rows{
        {"MD", "TVD", "Pressure", "Running", "Fracture", "Pulling", "Pore", "Check"},
        {"ft", "ft", "psi", "ppg", "ppg", "ppg", "ppg", ""},
    };
    for (const circulation::TripPoint& point : trip.profile) {
        rows.push_back({depth_text(point.md_ft), depth_text(point.tvd_ft), grouped_fixed_text(point.pressure_psi, 1),
                        fixed_text(point.running_emw_ppg, 2), optional_ppg(point.fracture_ppg),
                        fixed_text(point.pulling_emw_ppg, 2), optional_ppg(point.pore_ppg), check_text(point)});
    }
    add_lines(lines, table_lines(rows, {7}));
}

void add_fastest(std::vector<std::string>& lines, const circulation::TripResult& trip) {
    lines.push_back("FASTEST SAFE TRIP");
    const double stand = trip.settings.stand_length_ft;
    add_lines(lines, table_lines({{"Running in", fastest_text(trip.fastest_running, stand)},
                                  {"Pulling out", fastest_text(trip.fastest_pulling, stand)}},
                                 {0, 1}));
}

std::string limit_md(const SafeSpeed& speed) {
    return speed.limiting_point ? depth_text(speed.limiting_point->md_ft) : std::string();
}

std::string stand_text(const SafeSpeed& speed, double stand_length_ft) {
    const std::optional<double> seconds = reports::stand_seconds(speed, stand_length_ft);
    return seconds ? fixed_text(*seconds, 1) : std::string();
}

void add_schedule(std::vector<std::string>& lines, const TripSettings& settings,
                  const std::vector<circulation::ScheduleRow>& schedule) {
    lines.push_back("TRIP SCHEDULE \u00B7 BIT DEPTHS EVERY " + setting_text(settings.schedule_step_ft) + " FT");
    std::vector<std::vector<std::string>> rows{
        {"Bit MD", "Bit TVD", "Running", "Per stand", "Limited at", "Pulling", "Per stand", "Limited at"},
        {"ft", "ft", "ft/min", "s", "ft MD", "ft/min", "s", "ft MD"},
    };
    for (const circulation::ScheduleRow& row : schedule) {
        rows.push_back({depth_text(row.bit_md_ft), depth_text(row.bit_tvd_ft),
                        reports::safe_speed_text(row.fastest_running),
                        stand_text(row.fastest_running, settings.stand_length_ft), limit_md(row.fastest_running),
                        reports::safe_speed_text(row.fastest_pulling),
                        stand_text(row.fastest_pulling, settings.stand_length_ft), limit_md(row.fastest_pulling)});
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

TripSettings read_trip_boxes(const TripBoxes& boxes) {
    TripSettings settings;
    for (std::size_t i = 0; i < TRIP_BOX_TEXTS.size(); ++i) {
        const circulation::TripSettingField& field = circulation::TRIP_SETTING_FIELDS[i];
        const std::optional<double> value = core::read_real(boxes.*TRIP_BOX_TEXTS[i]);
        if (!value) throw core::ValidationError(std::string(field.name) + " must be a valid number.");
        settings.*field.member = *value;
    }
    settings.pipe_end = boxes.pipe_end;
    circulation::check_trip_settings(settings);
    return settings;
}

TripSettings project_trip_settings(const std::optional<CirculatingSystem>& project_system) {
    return project_system && project_system->trip ? *project_system->trip : TripSettings{};
}

std::string trip_text(const CirculatingSystem& system, const FormInputs& form, const circulation::TripResult& trip,
                      const std::vector<circulation::ScheduleRow>* schedule) {
    const TripSettings& settings = trip.settings;
    std::vector<std::string> lines{
        "TRIP SPEEDS \u00B7 " + std::string(circulation::rheology_model_label(system.mud.model)) + " \u00B7 " +
            core::general_text(form.inputs.mud_weight_ppg) + " ppg \u00B7 bit at " + depth_text(trip.bit_md_ft) +
            " ft MD, " + depth_text(trip.bit_tvd_ft) + " ft TVD",
        setting_text(settings.speed_ftmin) + " ft/min, peak " +
            setting_text(settings.peak_factor * settings.speed_ftmin) + " ft/min (x " +
            core::general_text(settings.peak_factor) + ") \u00B7 " +
            std::string(circulation::pipe_end_key(settings.pipe_end)) + " end \u00B7 Kc " +
            core::general_text(settings.clinging_constant) + " \u00B7 margin " +
            core::general_text(settings.safety_margin_ppg) + " ppg \u00B7 " + setting_text(settings.stand_length_ft) +
            " ft stands",
        std::string(circulation::TRIP_CAVEAT), ""};
    add_sections(lines, trip);
    lines.push_back("");
    add_profile(lines, trip);
    lines.push_back("");
    add_fastest(lines, trip);
    if (schedule != nullptr) {
        lines.push_back("");
        add_schedule(lines, settings, *schedule);
    }
    return pane_text(lines);
}

std::string trip_json(const circulation::TripResult& trip, const std::vector<circulation::ScheduleRow>* schedule) {
    core::json::Object object;
    object.emplace_back("sections", sections_json(trip));
    object.emplace_back("profile", profile_json(trip));
    object.emplace_back("fastest_running_ftmin", speed_json(trip.fastest_running));
    object.emplace_back("fastest_pulling_ftmin", speed_json(trip.fastest_pulling));
    object.emplace_back("running_limiting_point", limiting_json(trip.fastest_running));
    object.emplace_back("pulling_limiting_point", limiting_json(trip.fastest_pulling));
    if (schedule != nullptr) object.emplace_back("schedule", schedule_json(*schedule, trip.settings.stand_length_ft));
    return core::json::write(core::json::Value(std::move(object)));
}

}  // namespace app
