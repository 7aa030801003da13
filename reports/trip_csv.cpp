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
using core::Quantity;
using core::UnitSet;

constexpr Quantity LENGTH = Quantity::length;
constexpr Quantity DENSITY = Quantity::density;
constexpr Quantity SPEED = Quantity::annular_velocity;

// An absent value becomes an empty text rather than being dropped, so the row keeps its cell and
// the later ones stay under their headings.
std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

// The same rule as optional_fixed for a value whose unit follows the set: the value goes in as it
// is held, in its oilfield unit, and figure_text is given the set and the quantity to write it by.
std::string optional_figure(UnitSet units, Quantity quantity, const std::optional<double>& value, int decimals) {
    return value ? core::figure_text(units, quantity, *value, decimals) : std::string();
}

// Whether the speeds keep today's whole ft/min.
bool todays_speeds(UnitSet units) { return core::unit_of(units, SPEED).decimals == core::TODAYS_DECIMALS; }

// For running or pulling: the speed, its seconds per stand and its limiting point.
void add_speed(std::vector<std::string>& row, const SafeSpeed& speed, double stand_length_ft, UnitSet units) {
    // Four cells are pushed whatever the kind of speed, to match the four columns the schedule's
    // header gives each direction. Adding or reordering a cell here needs the same change in that
    // header.
    row.push_back(safe_speed_key(speed, units));
    // Empty beside "none", "no limit" and "1000 or more", since stand_seconds gives a time only
    // for an actual speed.
    row.push_back(optional_fixed(stand_seconds(speed, stand_length_ft), 1));
    // The limiting point is tested on its own, not through the kind of speed. Its MD and TVD are
    // therefore either both written or both empty.
    row.push_back(speed.limiting_point ? core::figure_text(units, LENGTH, speed.limiting_point->md_ft, 1)
                                       : std::string());
    row.push_back(speed.limiting_point ? core::figure_text(units, LENGTH, speed.limiting_point->tvd_ft, 1)
                                       : std::string());
}

// The bound the fastest speed is sought up to, in the set: "1000", "304.8".
std::string sought_text(UnitSet units, bool grouped) {
    const auto sought = static_cast<double>(circulation::FASTEST_SPEED_SOUGHT_FTMIN);
    // Whole ft/min are written from the integer constant itself. The grouped form has the
    // thousands comma and serves the panes and charts, the other goes into the CSV.
    if (todays_speeds(units)) {
        return grouped ? core::grouped_integer_text(circulation::FASTEST_SPEED_SOUGHT_FTMIN)
                       : std::to_string(circulation::FASTEST_SPEED_SOUGHT_FTMIN);
    }
    // This is reached only where the set has speed decimals of its own, so those shape the text
    // and not the 0 passed here: 1000 ft/min reads "304.8" in m/min with one decimal.
    return grouped ? core::grouped_figure_text(units, SPEED, sought, 0) : core::figure_text(units, SPEED, sought, 0);
}

// A bare file name has no parent path, so no folder is created for it. The whole document is built
// as one text before the file is written.
void write_rows(const std::filesystem::path& path, const std::vector<std::vector<std::string>>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace

// The switch names the four kinds and has no default, so a compiler that warns of unhandled
// enumerators points here when a kind is added. The empty text after it covers a value outside
// them.
std::string safe_speed_key(const SafeSpeed& speed, UnitSet units) {
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            // For 187 ft/min this gives "187"; in m/min with one decimal, 187 x 0.3048 = 56.9976
            // gives "57.0".
            return todays_speeds(units) ? std::to_string(speed.speed_ftmin)
                                        : core::figure_text(units, SPEED, speed.speed_ftmin, 0);
        case SafeSpeedKind::none:
            return "none";
        case SafeSpeedKind::no_limit:
            return "no limit";
        case SafeSpeedKind::thousand_or_more:
            return sought_text(units, false) + " or more";
    }
    return {};
}

// Differs from safe_speed_key only in grouping the digits, so the two kinds without a number are
// passed on to it and their words are kept in one place.
std::string safe_speed_text(const SafeSpeed& speed, UnitSet units) {
    switch (speed.kind) {
        case SafeSpeedKind::speed:
            return todays_speeds(units) ? core::grouped_integer_text(speed.speed_ftmin)
                                        : core::grouped_figure_text(units, SPEED, speed.speed_ftmin, 0);
        case SafeSpeedKind::thousand_or_more:
            return sought_text(units, true) + " or more";
        case SafeSpeedKind::none:
        case SafeSpeedKind::no_limit:
            return safe_speed_key(speed, units);
    }
    return {};
}

std::optional<double> stand_seconds(const SafeSpeed& speed, double stand_length_ft) {
    // The numeric field is used only for the kind that is a speed. "1000 or more" gives no time
    // either, because it states a bound and not the speed itself.
    if (speed.kind != SafeSpeedKind::speed) return std::nullopt;
    return circulation::seconds_per_stand(stand_length_ft, speed.speed_ftmin);
}

// Rows follow the order of the schedule as it is given; nothing is sorted here. An empty schedule
// gives the header alone.
std::vector<std::vector<std::string>> trip_schedule_csv_rows(const std::vector<circulation::ScheduleRow>& schedule,
                                                             double stand_length_ft, UnitSet units) {
    const auto length = [&](std::string_view name) { return core::name_in_set(units, LENGTH, name); };
    const auto speed = [&](std::string_view name) { return core::name_in_set(units, SPEED, name); };
    std::vector<std::vector<std::string>> rows;
    rows.reserve(schedule.size() + 1);
    // Ten columns: two for the bit, then four for running and four for pulling, in the order
    // add_speed pushes them. The two columns of seconds keep their names in every set, as time is
    // not converted.
    rows.push_back({length("bit_md_ft"), length("bit_tvd_ft"), speed("fastest_running_ftmin"),
                    "running_seconds_per_stand", length("running_limit_md_ft"), length("running_limit_tvd_ft"),
                    speed("fastest_pulling_ftmin"), "pulling_seconds_per_stand", length("pulling_limit_md_ft"),
                    length("pulling_limit_tvd_ft")});
    for (const circulation::ScheduleRow& depth : schedule) {
        std::vector<std::string> row{core::figure_text(units, LENGTH, depth.bit_md_ft, 1),
                                     core::figure_text(units, LENGTH, depth.bit_tvd_ft, 1)};
        // Running must come before pulling, as in the header: add_speed does not label its cells,
        // so swapped calls would put each speed under the other's heading.
        add_speed(row, depth.fastest_running, stand_length_ft, units);
        add_speed(row, depth.fastest_pulling, stand_length_ft, units);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> trip_profile_csv_rows(const circulation::TripResult& trip, UnitSet units) {
    const auto length = [&](std::string_view name) { return core::name_in_set(units, LENGTH, name); };
    const auto density = [&](std::string_view name) { return core::name_in_set(units, DENSITY, name); };
    const auto ft = [&](double value) { return core::figure_text(units, LENGTH, value, 1); };
    // Takes an optional, unlike ft above, so a point without a pore pressure, fracture gradient or
    // limit still yields a cell, an empty one.
    const auto ppg = [&](const std::optional<double>& value) { return optional_figure(units, DENSITY, value, 3); };
    // The entered speed is the same for the whole profile, so its text is made once and repeated
    // in each row.
    const std::string speed = todays_speeds(units) ? core::general_text(trip.settings.speed_ftmin)
                                                   : core::figure_text(units, SPEED, trip.settings.speed_ftmin, 0);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(trip.profile.size() + 1);
    rows.push_back({core::name_in_set(units, SPEED, "speed_ftmin"), length("md_ft"), length("tvd_ft"),
                    core::name_in_set(units, Quantity::pressure, "pressure_psi"), density("running_emw_ppg"),
                    density("pulling_emw_ppg"), density("pore_ppg"), density("fracture_ppg"),
                    density("running_limit_ppg"), density("pulling_limit_ppg")});
    for (const circulation::TripPoint& point : trip.profile) {
        // The ten cells stand in the order of the ten headings above; nothing but position ties a
        // value to its column.
        rows.push_back({speed, ft(point.md_ft), ft(point.tvd_ft),
                        core::figure_text(units, Quantity::pressure, point.pressure_psi, 1), ppg(point.running_emw_ppg),
                        ppg(point.pulling_emw_ppg), ppg(point.pore_ppg), ppg(point.fracture_ppg),
                        ppg(point.running_limit_ppg), ppg(point.pulling_limit_ppg)});
    }
    return rows;
}

void export_trip_schedule_csv(const std::filesystem::path& path, const std::vector<circulation::ScheduleRow>& schedule,
                              double stand_length_ft, UnitSet units) {
    write_rows(path, trip_schedule_csv_rows(schedule, stand_length_ft, units));
}

void export_trip_profile_csv(const std::filesystem::path& path, const circulation::TripResult& trip, UnitSet units) {
    write_rows(path, trip_profile_csv_rows(trip, units));
}

}  // namespace reports
