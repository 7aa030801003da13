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
struct ResultMeasure {
    std::string_view key;
    Measure measure;
};
constexpr std::array<ResultMeasure, 7> RESULT_MEASURES{{
    {"tfa_in2", Measure::flow_area},
    {"velocity_fts", Measure::jet_velocity},
    {"nozzle_dp_psi", Measure::pressure},
    {"hhp", Measure::power},
    {"hsi", Measure::power_per_area},
    {"estimated_spp_psi", Measure::pressure},
    {"pressure_margin_psi", Measure::pressure},
}};

std::optional<Measure> result_measure(std::string_view key) {
    if (key == core::MAX_FLOW_KEY) return Measure::flow_rate;
    for (const ResultMeasure& result : RESULT_MEASURES) {
        if (result.key == key) return result.measure;
    }
    return std::nullopt;
}

// The result columns' names in the set.
std::vector<std::string> result_header(const UnitTexts& units) {
    std::vector<std::string> header = core::result_csv_header();
    for (std::string& column : header) {
        if (const auto measure = result_measure(column)) column = units.name(*measure, column);
    }
    return header;
}

// One result's cells in the set: in oilfield core's cells, else each figure with its unit's
// decimals.
std::vector<std::string> result_cells(const core::NozzleResult& result, const UnitTexts& units) {
    if (units.oilfield()) return core::result_csv_cells(result);
    std::vector<std::string> cells;
    for (const core::ResultFigure& figure : core::RESULT_FIGURES) {
        if (figure.csv_decimals == core::NOT_IN_CSV) continue;
        const double value = result.*figure.member;
        const auto measure = result_measure(figure.key);
        cells.push_back(measure ? units.figure(*measure, value, figure.csv_decimals)
                                : core::fixed_text(value, figure.csv_decimals));
    }
    cells.push_back(result.max_flow_at_spp_gpm
                        ? units.figure(Measure::flow_rate, *result.max_flow_at_spp_gpm, core::MAX_FLOW_CSV_DECIMALS)
                        : std::string());
    return cells;
}

// A loss or ECD cell: the value as it is in oilfield, the set's figure in another set.
std::string loss_cell(const UnitTexts& units, Measure measure, double value) {
    return units.oilfield() ? core::round_trip_text(value) : units.figure(measure, value, 0);
}

}  // namespace

void export_study_csv(const std::filesystem::path& path, const std::vector<study::StudyCase>& cases,
                      const std::vector<study::SweepSpec>& specs, const UnitTexts& units) {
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
        const auto measure = parameter_measure(key);
        header.push_back(measure ? units.name(*measure, key) : key);
    }
    header.emplace_back("feasible");
    header.emplace_back("configuration");
    for (std::string& column : result_header(units)) header.push_back(std::move(column));
    if (with_losses) {
        for (const auto column : LOSS_HEADERS) header.push_back(units.name(Measure::pressure, column));
    }
    if (with_ecd) header.push_back(units.name(Measure::density, "ecd_ppg"));
    rows.push_back(std::move(header));

    for (const auto& study_case : cases) {
        std::vector<std::string> row{std::to_string(study_case.case_number)};
        // A case without a value for an active key gets an empty cell rather than a failure.
        for (const auto& key : keys) {
            const auto value = study::parameter_value(study_case, key);
            const auto measure = parameter_measure(key);
            row.push_back(!value    ? std::string{}
                          : measure ? units.exact_figure(*measure, *value)
                                    : core::round_trip_text(*value));
        }
        row.emplace_back(core::csv_bool(study_case.feasible));
        row.push_back(study_case.result.configuration);
        for (std::string& cell : result_cells(study_case.result, units)) row.push_back(std::move(cell));
        if (with_losses) {
            for (const auto column : LOSS_COLUMNS) {
                row.push_back(study_case.losses ? loss_cell(units, Measure::pressure, (*study_case.losses).*column)
                                                : std::string{});
            }
        }
        if (with_ecd) {
            const bool has_ecd = study_case.losses && study_case.losses->ecd_ppg;
            row.push_back(has_ecd ? loss_cell(units, Measure::density, *study_case.losses->ecd_ppg) : std::string{});
        }
        rows.push_back(std::move(row));
    }

    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, core::csv_document(rows));
}

}  // namespace reports
