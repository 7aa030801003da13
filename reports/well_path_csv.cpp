// The well path's CSVs: the survey's stations with their positions, and the pressure profile at
// one flow.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "reports/well_path_report.h"

namespace reports {

namespace {

std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

void write_rows(const std::filesystem::path& path, const std::vector<std::vector<std::string>>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace

std::vector<std::vector<std::string>> survey_csv_rows(const circulation::WellPath& path) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(path.stations().size() + 1);
    rows.push_back({"md_ft", "inclination_deg", "azimuth_deg", "tvd_ft", "north_ft", "east_ft", "vertical_section_ft",
                    "dls_deg_100ft"});
    for (const circulation::SurveyedStation& station : path.stations()) {
        const circulation::PathPoint& point = station.point;
        rows.push_back({core::fixed_text(point.md_ft, 2), core::fixed_text(point.inclination_deg, 2),
                        core::fixed_text(point.azimuth_deg, 2), core::fixed_text(point.tvd_ft, 2),
                        core::fixed_text(point.north_ft, 2), core::fixed_text(point.east_ft, 2),
                        core::fixed_text(path.vertical_section_ft(point), 2),
                        core::fixed_text(station.dls_deg_100ft, 2)});
    }
    return rows;
}

void export_survey_csv(const std::filesystem::path& path, const circulation::WellPath& well_path) {
    write_rows(path, survey_csv_rows(well_path));
}

std::vector<std::vector<std::string>> pressure_profile_csv_rows(const circulation::PressureProfile& profile) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(profile.points.size() + 1);
    rows.push_back({"flow_gpm", "md_ft", "tvd_ft", "annular_pressure_psi", "esd_ppg", "ecd_ppg", "pore_ppg",
                    "fracture_ppg", "fracture_margin_ppg", "overbalance_ppg"});
    for (const circulation::ProfilePoint& point : profile.points) {
        rows.push_back({core::fixed_text(profile.flow_gpm, 1), core::fixed_text(point.md_ft, 1),
                        core::fixed_text(point.tvd_ft, 1), core::fixed_text(point.annular_friction_psi, 1),
                        core::fixed_text(point.esd_ppg, 2), core::fixed_text(point.ecd_ppg, 2),
                        optional_fixed(point.pore_ppg, 2), optional_fixed(point.fracture_ppg, 2),
                        optional_fixed(point.fracture_margin_ppg, 2), optional_fixed(point.overbalance_ppg, 2)});
    }
    return rows;
}

void export_pressure_profile_csv(const std::filesystem::path& path, const circulation::PressureProfile& profile) {
    write_rows(path, pressure_profile_csv_rows(profile));
}

}  // namespace reports
