// The trip speeds' CSVs: the schedule, and the judged points at the entered speed; and the
// words for the fastest speeds.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "reports/trip_report.h"

namespace reports {

namespace {

using circulation::SafeSpeed;
using circulation::SafeSpeedKind;

std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

std::string optional_figure(const ShownUnit& unit, const std::optional<double>& value, int decimals) {
    return value ? unit.text(*value, decimals) : std::string();
}

// For running or pulling: the speed, its seconds per stand and its limiting point.
void add_speed(std::vector<std::string>& row, const SafeSpeed& speed, double stand_length_ft, const ShownUnits& units) {
    row.push_back(safe_speed_key(speed, units.speed));
    row.push_back(optional_fixed(stand_seconds(speed, stand_length_ft), 1));
    row.push_back(speed.limiting_point ? units.length.text(speed.limiting_point->md_ft, 1) : std::string());
    row.push_back(speed.limiting_point ? units.length.text(speed.limiting_point->tvd_ft, 1) : std::string());
}

// The bound the fastest speed is sought up to, in the unit: "1000", "304.8".
std::string sought_text(const ShownUnit& unit, bool grouped) {
    const auto sought = static_cast<double>(circulation::FASTEST_SPEED_SOUGHT_FTMIN);
    if (unit.decimals == TODAYS_FIGURE_DECIMALS) {
        return grouped ? core::grouped_integer_text(circulation::FASTEST_SPEED_SOUGHT_FTMIN)
                       : std::to_string(circulation::FASTEST_SPEED_SOUGHT_FTMIN);
    }
    return grouped ? unit.grouped_text(sought, 0) : unit.text(sought, 0);
}

void write_rows(const std::filesystem::path& path, const std::vector<std::vector<std::string>>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace

std::string safe_speed_key(const SafeSpeed& speed, const ShownUnit& unit) {
    const bool todays = unit.decimals == TODAYS_FIGURE_DECIMALS;
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return todays ? std::to_string(speed.speed_ftmin) : unit.text(speed.speed_ftmin, 0);
        case SafeSpeedKind::none:
            return "none";
        case SafeSpeedKind::no_limit:
            return "no limit";
        case SafeSpeedKind::thousand_or_more:
            return sought_text(unit, false) + " or more";
    }
    return {};
}

std::string safe_speed_text(const SafeSpeed& speed, const ShownUnit& unit) {
    const bool todays = unit.decimals == TODAYS_FIGURE_DECIMALS;
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return todays ? core::grouped_integer_text(speed.speed_ftmin) : unit.grouped_text(speed.speed_ftmin, 0);
        case SafeSpeedKind::thousand_or_more:
            return sought_text(unit, true) + " or more";
        case SafeSpeedKind::none:
        case SafeSpeedKind::no_limit:
            return safe_speed_key(speed, unit);
    }
    return {};
}

std::optional<double> stand_seconds(const SafeSpeed& speed, double stand_length_ft) {
    if (speed.kind != SafeSpeedKind::speed) return std::nullopt;
    return circulation::seconds_per_stand(stand_length_ft, speed.speed_ftmin);
}

std::vector<std::vector<std::string>> trip_schedule_csv_rows(const std::vector<circulation::ScheduleRow>& schedule,
                                                             double stand_length_ft, const ShownUnits& units) {
    const ShownUnit& ft = units.length;
    const ShownUnit& ftmin = units.speed;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(schedule.size() + 1);
    rows.push_back({ft.name("bit_md_ft"), ft.name("bit_tvd_ft"), ftmin.name("fastest_running_ftmin"),
                    "running_seconds_per_stand", ft.name("running_limit_md_ft"), ft.name("running_limit_tvd_ft"),
                    ftmin.name("fastest_pulling_ftmin"), "pulling_seconds_per_stand", ft.name("pulling_limit_md_ft"),
                    ft.name("pulling_limit_tvd_ft")});
    for (const circulation::ScheduleRow& depth : schedule) {
        std::vector<std::string> row{ft.text(depth.bit_md_ft, 1), ft.text(depth.bit_tvd_ft, 1)};
        add_speed(row, depth.fastest_running, stand_length_ft, units);
        add_speed(row, depth.fastest_pulling, stand_length_ft, units);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> trip_profile_csv_rows(const circulation::TripResult& trip,
                                                            const ShownUnits& units) {
    const ShownUnit& ft = units.length;
    const ShownUnit& ppg = units.density;
    const ShownUnit& ftmin = units.speed;
    const std::string speed = ftmin.decimals == TODAYS_FIGURE_DECIMALS ? core::general_text(trip.settings.speed_ftmin)
                                                                       : ftmin.text(trip.settings.speed_ftmin, 0);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(trip.profile.size() + 1);
    rows.push_back({ftmin.name("speed_ftmin"), ft.name("md_ft"), ft.name("tvd_ft"), units.pressure.name("pressure_psi"),
                    ppg.name("running_emw_ppg"), ppg.name("pulling_emw_ppg"), ppg.name("pore_ppg"),
                    ppg.name("fracture_ppg"), ppg.name("running_limit_ppg"), ppg.name("pulling_limit_ppg")});
    for (const circulation::TripPoint& point : trip.profile) {
        rows.push_back({speed, ft.text(point.md_ft, 1), ft.text(point.tvd_ft, 1),
                        units.pressure.text(point.pressure_psi, 1), ppg.text(point.running_emw_ppg, 3),
                        ppg.text(point.pulling_emw_ppg, 3), optional_figure(ppg, point.pore_ppg, 3),
                        optional_figure(ppg, point.fracture_ppg, 3), optional_figure(ppg, point.running_limit_ppg, 3),
                        optional_figure(ppg, point.pulling_limit_ppg, 3)});
    }
    return rows;
}

void export_trip_schedule_csv(const std::filesystem::path& path, const std::vector<circulation::ScheduleRow>& schedule,
                              double stand_length_ft, const ShownUnits& units) {
    write_rows(path, trip_schedule_csv_rows(schedule, stand_length_ft, units));
}

void export_trip_profile_csv(const std::filesystem::path& path, const circulation::TripResult& trip,
                             const ShownUnits& units) {
    write_rows(path, trip_profile_csv_rows(trip, units));
}

}  // namespace reports
