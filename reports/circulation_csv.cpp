// The circulating system's CSV: every section at one flow.
#include <optional>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/units.h"
#include "reports/circulation_report.h"

namespace reports {

namespace {

std::string optional_fixed(const std::optional<double>& value, int decimals) {
    return value ? core::fixed_text(*value, decimals) : std::string();
}

using core::Quantity;

// A figure of a column with a unit: today's decimals in oilfield, the set's in the others.
std::string figure(core::UnitSet units, Quantity quantity, double oilfield_value, int todays_decimals) {
    return core::figure_text(units, quantity, oilfield_value, todays_decimals);
}
std::string optional_figure(core::UnitSet units, Quantity quantity, const std::optional<double>& oilfield_value,
                            int todays_decimals) {
    return oilfield_value ? figure(units, quantity, *oilfield_value, todays_decimals) : std::string();
}

std::vector<std::string> section_row(double flow_gpm, const circulation::SectionResult& section, core::UnitSet units) {
    return {figure(units, Quantity::flow_rate, flow_gpm, 1),
            std::string(circulation::section_kind_name(section.kind)),
            section.name,
            optional_figure(units, Quantity::length, section.top_md_ft, 1),
            optional_figure(units, Quantity::length, section.bottom_md_ft, 1),
            figure(units, Quantity::length, section.length_ft, 1),
            optional_figure(units, Quantity::diameter, section.outer_in, 4),
            figure(units, Quantity::diameter, section.inner_in, 4),
            figure(units, Quantity::annular_velocity, section.velocity_ftmin, 1),
            core::fixed_text(section.reynolds, 0),
            optional_fixed(section.friction_factor, 6),
            std::string(circulation::regime_name(section.regime)),
            figure(units, Quantity::pressure, section.loss_psi, 1),
            optional_fixed(section.cci, 2),
            section.cleaning ? std::string(circulation::cleaning_grade_name(*section.cleaning)) : std::string()};
}

}  // namespace

std::vector<std::vector<std::string>> circulation_csv_rows(const circulation::CirculationResult& result,
                                                           core::UnitSet units) {
    const auto name = [units](Quantity quantity, std::string_view oilfield_name) {
        return core::name_in_set(units, quantity, oilfield_name);
    };
    std::vector<std::vector<std::string>> rows;
    rows.reserve(result.sections.size() + 1);
    rows.push_back({name(Quantity::flow_rate, "flow_gpm"), "kind", "section", name(Quantity::length, "top_md_ft"),
                    name(Quantity::length, "bottom_md_ft"), name(Quantity::length, "length_ft"),
                    name(Quantity::diameter, "outer_in"), name(Quantity::diameter, "inner_in"),
                    name(Quantity::annular_velocity, "velocity_ftmin"), "reynolds", "friction_factor", "regime",
                    name(Quantity::pressure, "loss_psi"), "cci", "hole_cleaning"});
    for (const circulation::SectionResult& section : result.sections) {
        rows.push_back(section_row(result.totals.flow_gpm, section, units));
    }
    return rows;
}

void export_circulation_csv(const std::filesystem::path& path, const circulation::CirculationResult& result,
                            core::UnitSet units) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(circulation_csv_rows(result, units)));
}

}  // namespace reports
