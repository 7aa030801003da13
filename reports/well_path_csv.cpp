// The well path's CSVs: the survey's stations with their positions, and the pressure profile at
// one flow.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "reports/well_path_report.h"

namespace reports {

namespace {

using core::Quantity;
using core::UnitSet;

// Turns a surveyed path or a pressure profile into CSV text. For each, a row builder makes the
// header and the cells in the chosen unit set, and an export function passes the finished rows to
// write_rows. Headings go through core::name_in_set and figures through core::figure_text with the
// same quantity, so the two must change together. Cells are matched to headings by position alone;
// an absent optional figure therefore becomes an empty cell, which keeps the later columns in
// place.
std::string optional_figure(UnitSet units, Quantity quantity, const std::optional<double>& value, int decimals) {
    return value ? core::figure_text(units, quantity, *value, decimals) : std::string();
}

// A bare file name such as "survey.csv" has no parent path, so no folder is made for it; otherwise
// the folder must exist before the file is written.
void write_rows(const std::filesystem::path& path, const std::vector<std::vector<std::string>>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace

std::vector<std::vector<std::string>> survey_csv_rows(const circulation::WellPath& path, UnitSet units) {
    const auto length = [&](std::string_view name) { return core::name_in_set(units, Quantity::length, name); };
    const auto ft = [&](double value) { return core::figure_text(units, Quantity::length, value, 2); };
    std::vector<std::vector<std::string>> rows;
    // One more than the stations, for the header: 3 stations make 4 rows.
    rows.reserve(path.stations().size() + 1);
    rows.push_back({length("md_ft"), "inclination_deg", "azimuth_deg", length("tvd_ft"), length("north_ft"),
                    length("east_ft"), length("vertical_section_ft"),
                    core::name_in_set(units, Quantity::dog_leg_severity, "dls_deg_100ft")});
    for (const circulation::SurveyedStation& station : path.stations()) {
        const circulation::PathPoint& point = station.point;
        // The two angles go through fixed_text, not the unit set, which is why their headings are
        // plain literals. The vertical section is not held in the point; the path works it out for
        // each one.
        rows.push_back({ft(point.md_ft), core::fixed_text(point.inclination_deg, 2),
                        core::fixed_text(point.azimuth_deg, 2), ft(point.tvd_ft), ft(point.north_ft), ft(point.east_ft),
                        ft(path.vertical_section_ft(point)),
                        core::figure_text(units, Quantity::dog_leg_severity, station.dls_deg_100ft, 2)});
    }
    return rows;
}

void export_survey_csv(const std::filesystem::path& path, const circulation::WellPath& well_path, UnitSet units) {
    write_rows(path, survey_csv_rows(well_path, units));
}

std::vector<std::vector<std::string>> pressure_profile_csv_rows(const circulation::PressureProfile& profile,
                                                                UnitSet units) {
    const auto length = [&](std::string_view name) { return core::name_in_set(units, Quantity::length, name); };
    const auto density = [&](std::string_view name) { return core::name_in_set(units, Quantity::density, name); };
    // Depths have one decimal here, against two in the survey's rows.
    const auto ft = [&](double value) { return core::figure_text(units, Quantity::length, value, 1); };
    const auto ppg = [&](double value) { return core::figure_text(units, Quantity::density, value, 2); };
    // Used for the four columns that depend on the pressure window; ESD and ECD are plain numbers
    // and always give a figure.
    const auto optional_ppg = [&](const std::optional<double>& value) {
        return optional_figure(units, Quantity::density, value, 2);
    };
    std::vector<std::vector<std::string>> rows;
    rows.reserve(profile.points.size() + 1);
    rows.push_back({core::name_in_set(units, Quantity::flow_rate, "flow_gpm"), length("md_ft"), length("tvd_ft"),
                    core::name_in_set(units, Quantity::pressure, "annular_pressure_psi"), density("esd_ppg"),
                    density("ecd_ppg"), density("pore_ppg"), density("fracture_ppg"), density("fracture_margin_ppg"),
                    density("overbalance_ppg")});
    for (const circulation::ProfilePoint& point : profile.points) {
        // The flow belongs to the profile, not the point, so the same figure is repeated in every
        // row.
        rows.push_back({core::figure_text(units, Quantity::flow_rate, profile.flow_gpm, 1), ft(point.md_ft),
                        ft(point.tvd_ft), core::figure_text(units, Quantity::pressure, point.annular_friction_psi, 1),
                        ppg(point.esd_ppg), ppg(point.ecd_ppg), optional_ppg(point.pore_ppg),
                        optional_ppg(point.fracture_ppg), optional_ppg(point.fracture_margin_ppg),
                        optional_ppg(point.overbalance_ppg)});
    }
    return rows;
}

void export_pressure_profile_csv(const std::filesystem::path& path, const circulation::PressureProfile& profile,
                                 UnitSet units) {
    write_rows(path, pressure_profile_csv_rows(profile, units));
}

}  // namespace reports
