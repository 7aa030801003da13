// The study CSV: one row per case, the active specs' values, then the result columns, then,
// for losses not as entered, each case's own three losses (and the model's ECD at the bit).
#include <algorithm>
#include <array>
#include <optional>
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

// What the result columns measure; the shares have no unit.
struct ResultQuantity {
    std::string_view key;
    core::Quantity quantity;
};
constexpr std::array<ResultQuantity, 7> RESULT_QUANTITIES{{
    {"tfa_in2", core::Quantity::flow_area},
    {"velocity_fts", core::Quantity::jet_velocity},
    {"nozzle_dp_psi", core::Quantity::pressure},
    {"hhp", core::Quantity::power},
    {"hsi", core::Quantity::power_per_area},
    {"estimated_spp_psi", core::Quantity::pressure},
    {"pressure_margin_psi", core::Quantity::pressure},
}};

std::optional<core::Quantity> result_quantity(std::string_view key) {
    if (key == core::MAX_FLOW_KEY) return core::Quantity::flow_rate;
    for (const ResultQuantity& result : RESULT_QUANTITIES) {
        if (result.key == key) return result.quantity;
    }
    return std::nullopt;
}

// The result columns' names in the set.
std::vector<std::string> result_header(core::UnitSet units) {
    std::vector<std::string> header = core::result_csv_header();
    for (std::string& column : header) {
        if (const auto quantity = result_quantity(column)) column = core::name_in_set(units, *quantity, column);
    }
    return header;
}

// One result's cells in the set: in oilfield core's cells, else each figure with its unit's
// decimals.
std::vector<std::string> result_cells(const core::NozzleResult& result, core::UnitSet units) {
    if (units == core::UnitSet::oilfield) return core::result_csv_cells(result);
    std::vector<std::string> cells;
    for (const core::ResultFigure& figure : core::RESULT_FIGURES) {
        if (figure.csv_decimals == core::NOT_IN_CSV) continue;
        const double value = result.*figure.member;
        const auto quantity = result_quantity(figure.key);
        cells.push_back(quantity ? core::figure_text(units, *quantity, value, figure.csv_decimals)
                                 : core::fixed_text(value, figure.csv_decimals));
    }
    cells.push_back(result.max_flow_at_spp_gpm
                        ? core::figure_text(units, core::Quantity::flow_rate, *result.max_flow_at_spp_gpm,
                                            core::MAX_FLOW_CSV_DECIMALS)
                        : std::string());
    return cells;
}

// A varied value's cell: as the CSV writes a typed value in oilfield (round-trip text), the
// shortest text that reads back in another set.
std::string value_cell(core::UnitSet units, std::string_view key, double value) {
    const auto quantity = study::parameter_quantity(key);
    return units == core::UnitSet::oilfield || !quantity ? core::round_trip_text(value)
                                                         : core::box_text(units, *quantity, value);
}

// A loss or ECD cell: the value as it is in oilfield, the set's figure in another set.
std::string loss_cell(core::UnitSet units, core::Quantity quantity, double value) {
    return units == core::UnitSet::oilfield ? core::round_trip_text(value)
                                            : core::figure_text(units, quantity, value, 0);
}

}  // namespace

void export_study_csv(const std::filesystem::path& path, const std::vector<study::StudyCase>& cases,
                      const std::vector<study::SweepSpec>& specs, core::UnitSet units) {
    const auto keys = active_keys(specs);
    const bool with_losses =
        std::any_of(cases.begin(), cases.end(), [](const study::StudyCase& c) { return c.losses.has_value(); });
    const bool with_ecd = std::any_of(cases.begin(), cases.end(), [](const study::StudyCase& c) {
        return c.losses.has_value() && c.losses->ecd_ppg.has_value();
    });

    std::vector<std::vector<std::string>> rows;
    rows.reserve(cases.size() + 1);
    std::vector<std::string> header{"case"};
    for (const auto& key : keys) {
        const auto quantity = study::parameter_quantity(key);
        header.push_back(quantity ? core::name_in_set(units, *quantity, key) : key);
    }
    header.emplace_back("feasible");
    header.emplace_back("configuration");
    for (std::string& column : result_header(units)) header.push_back(std::move(column));
    if (with_losses) {
        for (const auto column : LOSS_HEADERS)
            header.push_back(core::name_in_set(units, core::Quantity::pressure, column));
    }
    if (with_ecd) header.push_back(core::name_in_set(units, core::Quantity::density, "ecd_ppg"));
    rows.push_back(std::move(header));

    for (const auto& study_case : cases) {
        std::vector<std::string> row{std::to_string(study_case.case_number)};
        // A case without a value for an active key gets an empty cell rather than a failure.
        for (const auto& key : keys) {
            const auto value = study::parameter_value(study_case, key);
            row.push_back(value ? value_cell(units, key, *value) : std::string{});
        }
        row.emplace_back(core::csv_bool(study_case.feasible));
        row.push_back(study_case.result.configuration);
        for (std::string& cell : result_cells(study_case.result, units)) row.push_back(std::move(cell));
        if (with_losses) {
            for (const auto column : LOSS_COLUMNS) {
                row.push_back(study_case.losses
                                  ? loss_cell(units, core::Quantity::pressure, (*study_case.losses).*column)
                                  : std::string{});
            }
        }
        if (with_ecd) {
            const bool has_ecd = study_case.losses && study_case.losses->ecd_ppg;
            row.push_back(has_ecd ? loss_cell(units, core::Quantity::density, *study_case.losses->ecd_ppg)
                                  : std::string{});
        }
        rows.push_back(std::move(row));
    }

    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace reports
