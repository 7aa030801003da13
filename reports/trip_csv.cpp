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

// For running or pulling: the speed, its seconds per stand and its limiting point.
void add_speed(std::vector<std::string>& row, const SafeSpeed& speed, double stand_length_ft) {
    row.push_back(safe_speed_key(speed));
    row.push_back(optional_fixed(stand_seconds(speed, stand_length_ft), 1));
    row.push_back(speed.limiting_point ? core::fixed_text(speed.limiting_point->md_ft, 1) : std::string());
    row.push_back(speed.limiting_point ? core::fixed_text(speed.limiting_point->tvd_ft, 1) : std::string());
}

void write_rows(const std::filesystem::path& path, const std::vector<std::vector<std::string>>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace

std::string safe_speed_key(const SafeSpeed& speed) {
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return std::to_string(speed.speed_ftmin);
        case SafeSpeedKind::none:
            return "none";
        case SafeSpeedKind::no_limit:
            return "no limit";
        case SafeSpeedKind::thousand_or_more:
            return "1000 or more";
    }
    return {};
}

std::string safe_speed_text(const SafeSpeed& speed) {
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return core::grouped_integer_text(speed.speed_ftmin);
        case SafeSpeedKind::thousand_or_more:
            return core::grouped_integer_text(circulation::FASTEST_SPEED_SOUGHT_FTMIN) + " or more";
        case SafeSpeedKind::none:
        case SafeSpeedKind::no_limit:
            return safe_speed_key(speed);
    }
    return {};
}

std::optional<double> stand_seconds(const SafeSpeed& speed, double stand_length_ft) {
    if (speed.kind != SafeSpeedKind::speed) return std::nullopt;
    return circulation::seconds_per_stand(stand_length_ft, speed.speed_ftmin);
}

std::vector<std::vector<std::string>> trip_schedule_csv_rows(const std::vector<circulation::ScheduleRow>& schedule,
                                                             double stand_length_ft) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(schedule.size() + 1);
    rows.push_back({"bit_md_ft", "bit_tvd_ft", "fastest_running_ftmin", "running_seconds_per_stand",
                    "running_limit_md_ft", "running_limit_tvd_ft", "fastest_pulling_ftmin", "pulling_seconds_per_stand",
                    "pulling_limit_md_ft", "pulling_limit_tvd_ft"});
    for (const circulation::ScheduleRow& depth : schedule) {
        std::vector<std::string> row{core::fixed_text(depth.bit_md_ft, 1), core::fixed_text(depth.bit_tvd_ft, 1)};
        add_speed(row, depth.fastest_running, stand_length_ft);
        add_speed(row, depth.fastest_pulling, stand_length_ft);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> trip_profile_csv_rows(const circulation::TripResult& trip) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(trip.profile.size() + 1);
    rows.push_back({"speed_ftmin", "md_ft", "tvd_ft", "pressure_psi", "running_emw_ppg", "pulling_emw_ppg", "pore_ppg",
                    "fracture_ppg", "running_limit_ppg", "pulling_limit_ppg"});
    for (const circulation::TripPoint& point : trip.profile) {
        rows.push_back({core::general_text(trip.settings.speed_ftmin), core::fixed_text(point.md_ft, 1),
                        core::fixed_text(point.tvd_ft, 1), core::fixed_text(point.pressure_psi, 1),
                        core::fixed_text(point.running_emw_ppg, 3), core::fixed_text(point.pulling_emw_ppg, 3),
                        optional_fixed(point.pore_ppg, 3), optional_fixed(point.fracture_ppg, 3),
                        optional_fixed(point.running_limit_ppg, 3), optional_fixed(point.pulling_limit_ppg, 3)});
    }
    return rows;
}

void export_trip_schedule_csv(const std::filesystem::path& path, const std::vector<circulation::ScheduleRow>& schedule,
                              double stand_length_ft) {
    write_rows(path, trip_schedule_csv_rows(schedule, stand_length_ft));
}

void export_trip_profile_csv(const std::filesystem::path& path, const circulation::TripResult& trip) {
    write_rows(path, trip_profile_csv_rows(trip));
}

}  // namespace reports
