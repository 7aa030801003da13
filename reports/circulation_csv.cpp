// The circulating system's CSV: every section at one flow.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/exact_ratio.h"
#include "reports/circulation_report.h"

namespace reports {

namespace {

std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

std::string figure(double oilfield_value, const CsvColumnUnit& unit) {
    return core::fixed_text(core::times(oilfield_value, unit.factor), unit.decimals);
}
std::string optional_figure(const std::optional<double>& oilfield_value, const CsvColumnUnit& unit) {
    return oilfield_value ? figure(*oilfield_value, unit) : std::string();
}

std::vector<std::string> section_row(double flow_gpm, const circulation::SectionResult& section,
                                     const CirculationCsvUnits& units) {
    return {figure(flow_gpm, units.flow),
            std::string(circulation::section_kind_name(section.kind)),
            section.name,
            optional_figure(section.top_md_ft, units.top_md),
            optional_figure(section.bottom_md_ft, units.bottom_md),
            figure(section.length_ft, units.length),
            optional_figure(section.outer_in, units.outer),
            figure(section.inner_in, units.inner),
            figure(section.velocity_ftmin, units.velocity),
            core::fixed_text(section.reynolds, 0),
            optional_fixed(section.friction_factor, 6),
            std::string(circulation::regime_name(section.regime)),
            figure(section.loss_psi, units.loss),
            optional_fixed(section.cci, 2),
            section.cleaning ? std::string(circulation::cleaning_grade_name(*section.cleaning)) : std::string()};
}

}  // namespace

std::vector<std::vector<std::string>> circulation_csv_rows(const circulation::CirculationResult& result,
                                                           const CirculationCsvUnits& units) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(result.sections.size() + 1);
    rows.push_back({units.flow.name, "kind", "section", units.top_md.name, units.bottom_md.name, units.length.name,
                    units.outer.name, units.inner.name, units.velocity.name, "reynolds", "friction_factor", "regime",
                    units.loss.name, "cci", "hole_cleaning"});
    for (const circulation::SectionResult& section : result.sections) {
        rows.push_back(section_row(result.totals.flow_gpm, section, units));
    }
    return rows;
}

void export_circulation_csv(const std::filesystem::path& path, const circulation::CirculationResult& result,
                            const CirculationCsvUnits& units) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(circulation_csv_rows(result, units)));
}

}  // namespace reports
