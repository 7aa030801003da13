// The circulating system's CSV: every section at one flow.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "reports/circulation_report.h"

namespace reports {

namespace {

std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

std::vector<std::string> section_row(double flow_gpm, const circulation::SectionResult& section) {
    return {core::fixed_text(flow_gpm, 1),
            std::string(circulation::section_kind_name(section.kind)),
            section.name,
            optional_fixed(section.top_md_ft, 1),
            optional_fixed(section.bottom_md_ft, 1),
            core::fixed_text(section.length_ft, 1),
            optional_fixed(section.outer_in, 4),
            core::fixed_text(section.inner_in, 4),
            core::fixed_text(section.velocity_ftmin, 1),
            core::fixed_text(section.reynolds, 0),
            optional_fixed(section.friction_factor, 6),
            std::string(circulation::regime_name(section.regime)),
            core::fixed_text(section.loss_psi, 1),
            optional_fixed(section.cci, 2),
            section.cleaning ? std::string(circulation::cleaning_grade_name(*section.cleaning)) : std::string()};
}

}  // namespace

std::vector<std::vector<std::string>> circulation_csv_rows(const circulation::CirculationResult& result) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(result.sections.size() + 1);
    rows.push_back({"flow_gpm", "kind", "section", "top_md_ft", "bottom_md_ft", "length_ft", "outer_in", "inner_in",
                    "velocity_ftmin", "reynolds", "friction_factor", "regime", "loss_psi", "cci", "hole_cleaning"});
    for (const circulation::SectionResult& section : result.sections) {
        rows.push_back(section_row(result.totals.flow_gpm, section));
    }
    return rows;
}

void export_circulation_csv(const std::filesystem::path& path, const circulation::CirculationResult& result) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(circulation_csv_rows(result)));
}

}  // namespace reports
