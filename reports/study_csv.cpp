// The study CSV: one row per case, the active specs' values, then the result columns, then,
// for losses not as entered, each case's own three losses (and the model's ECD at the bit).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/record_tables.h"
#include "reports/reports.h"

namespace reports {

namespace {

std::vector<std::string> active_keys(const std::vector<study::SweepSpec>& specs) {
    std::vector<std::string> keys;
    for (const study::SweepSpec* spec : study::active_specs(specs)) keys.push_back(spec->parameter);
    return keys;
}

constexpr std::array<double optimiser::FlowLosses::*, 3> LOSS_COLUMNS{&optimiser::FlowLosses::surface_loss_psi,
                                                                      &optimiser::FlowLosses::drillstring_loss_psi,
                                                                      &optimiser::FlowLosses::annular_loss_psi};
constexpr std::array<std::string_view, 3> LOSS_HEADERS{"surface_loss_psi", "drillstring_loss_psi", "annular_loss_psi"};

}  // namespace

void export_study_csv(const std::filesystem::path& path, const std::vector<study::StudyCase>& cases,
                      const std::vector<study::SweepSpec>& specs) {
    const auto keys = active_keys(specs);
    const bool with_losses =
        std::any_of(cases.begin(), cases.end(), [](const study::StudyCase& c) { return c.losses.has_value(); });
    const bool with_ecd = std::any_of(cases.begin(), cases.end(), [](const study::StudyCase& c) {
        return c.losses.has_value() && c.losses->ecd_ppg.has_value();
    });

    std::vector<std::vector<std::string>> rows;
    rows.reserve(cases.size() + 1);
    std::vector<std::string> header{"case"};
    header.insert(header.end(), keys.begin(), keys.end());
    header.emplace_back("feasible");
    header.emplace_back("configuration");
    for (std::string& column : core::result_csv_header()) header.push_back(std::move(column));
    if (with_losses) header.insert(header.end(), LOSS_HEADERS.begin(), LOSS_HEADERS.end());
    if (with_ecd) header.emplace_back("ecd_ppg");
    rows.push_back(std::move(header));

    for (const auto& study_case : cases) {
        std::vector<std::string> row{std::to_string(study_case.case_number)};
        // A case without a value for an active key gets an empty cell rather than a failure.
        for (const auto& key : keys) {
            const auto value = study::parameter_value(study_case, key);
            row.push_back(value ? core::round_trip_text(*value) : std::string{});
        }
        row.emplace_back(core::csv_bool(study_case.feasible));
        row.push_back(study_case.result.configuration);
        for (std::string& cell : core::result_csv_cells(study_case.result)) row.push_back(std::move(cell));
        if (with_losses) {
            for (const auto column : LOSS_COLUMNS) {
                row.push_back(study_case.losses ? core::round_trip_text((*study_case.losses).*column) : std::string{});
            }
        }
        if (with_ecd) {
            const bool has_ecd = study_case.losses && study_case.losses->ecd_ppg;
            row.push_back(has_ecd ? core::round_trip_text(*study_case.losses->ecd_ppg) : std::string{});
        }
        rows.push_back(std::move(row));
    }

    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace reports
