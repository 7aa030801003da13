// The well path's CSVs: the survey's stations with their positions, and the pressure profile at
// one flow.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "reports/well_path_report.h"

namespace reports {

namespace {

std::string optional_figure(const ShownUnit& unit, const std::optional<double>& value, int decimals) {
    return value ? unit.text(*value, decimals) : std::string();
}

void write_rows(const std::filesystem::path& path, const std::vector<std::vector<std::string>>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace

std::vector<std::vector<std::string>> survey_csv_rows(const circulation::WellPath& path, const ShownUnits& units) {
    const ShownUnit& ft = units.length;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(path.stations().size() + 1);
    rows.push_back({ft.name("md_ft"), "inclination_deg", "azimuth_deg", ft.name("tvd_ft"), ft.name("north_ft"),
                    ft.name("east_ft"), ft.name("vertical_section_ft"), units.dog_leg_severity.name("dls_deg_100ft")});
    for (const circulation::SurveyedStation& station : path.stations()) {
        const circulation::PathPoint& point = station.point;
        rows.push_back({ft.text(point.md_ft, 2), core::fixed_text(point.inclination_deg, 2),
                        core::fixed_text(point.azimuth_deg, 2), ft.text(point.tvd_ft, 2), ft.text(point.north_ft, 2),
                        ft.text(point.east_ft, 2), ft.text(path.vertical_section_ft(point), 2),
                        units.dog_leg_severity.text(station.dls_deg_100ft, 2)});
    }
    return rows;
}

void export_survey_csv(const std::filesystem::path& path, const circulation::WellPath& well_path,
                       const ShownUnits& units) {
    write_rows(path, survey_csv_rows(well_path, units));
}

std::vector<std::vector<std::string>> pressure_profile_csv_rows(const circulation::PressureProfile& profile,
                                                                const ShownUnits& units) {
    const ShownUnit& ft = units.length;
    const ShownUnit& ppg = units.density;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(profile.points.size() + 1);
    rows.push_back({units.flow_rate.name("flow_gpm"), ft.name("md_ft"), ft.name("tvd_ft"),
                    units.pressure.name("annular_pressure_psi"), ppg.name("esd_ppg"), ppg.name("ecd_ppg"),
                    ppg.name("pore_ppg"), ppg.name("fracture_ppg"), ppg.name("fracture_margin_ppg"),
                    ppg.name("overbalance_ppg")});
    for (const circulation::ProfilePoint& point : profile.points) {
        rows.push_back({units.flow_rate.text(profile.flow_gpm, 1), ft.text(point.md_ft, 1), ft.text(point.tvd_ft, 1),
                        units.pressure.text(point.annular_friction_psi, 1), ppg.text(point.esd_ppg, 2),
                        ppg.text(point.ecd_ppg, 2), optional_figure(ppg, point.pore_ppg, 2),
                        optional_figure(ppg, point.fracture_ppg, 2), optional_figure(ppg, point.fracture_margin_ppg, 2),
                        optional_figure(ppg, point.overbalance_ppg, 2)});
    }
    return rows;
}

void export_pressure_profile_csv(const std::filesystem::path& path, const circulation::PressureProfile& profile,
                                 const ShownUnits& units) {
    write_rows(path, pressure_profile_csv_rows(profile, units));
}

}  // namespace reports
