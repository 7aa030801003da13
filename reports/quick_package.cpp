#include "reports/quick_package.h"

#include <optional>
#include <utility>

#include "core/csv.h"
#include "core/files.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/record_tables.h"
#include "core/time_stamps.h"
#include "core/version.h"
#include "reports/result_texts.h"

namespace reports {

namespace {

constexpr std::string_view NOTICE =
    "Engineering screening and training aid only. Confirm the complete hydraulics model, pump curve, motor limits, "
    "ECD, bit supplier limits and approved drilling program before field use.";

// A CSV column or JSON member of a record's key in the set; one without a unit as it is.
std::string name_in_set(core::UnitSet units, std::string_view key, std::string_view name) {
    const std::optional<core::Quantity> quantity = core::record_quantity(key);
    return quantity ? core::name_in_set(units, *quantity, name) : std::string(name);
}

// A CSV cell of a record's key in the set.
std::string cell_in_set(core::UnitSet units, std::string_view key, double value, int decimals) {
    const std::optional<core::Quantity> quantity = core::record_quantity(key);
    return quantity ? core::figure_text(units, *quantity, value, decimals) : core::fixed_text(value, decimals);
}

// The inputs as EngineeringInputs::to_json writes them, each real named and valued in the set.
core::json::Value inputs_json(const core::EngineeringInputs& inputs, core::UnitSet units) {
    if (units == core::UnitSet::oilfield) return inputs.to_json();
    core::json::Array sizes(inputs.nozzle_sizes_32.begin(), inputs.nozzle_sizes_32.end());
    core::json::Object members;
    members.emplace_back(core::NOZZLE_SIZES_KEY, std::move(sizes));
    for (const core::RealInputField& field : core::REAL_INPUT_FIELDS) {
        const double value = inputs.*field.member;
        const std::optional<core::Quantity> quantity = core::record_quantity(field.key);
        members.emplace_back(name_in_set(units, field.key, field.key),
                             quantity ? core::shown_value(units, *quantity, value) : value);
    }
    return members;
}

}  // namespace

std::string nozzle_sweep_csv(const std::vector<core::NozzleResult>& rows, core::UnitSet units) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header{"configuration", "nozzle_count"};
    for (const core::ResultFigure& figure : core::RESULT_FIGURES) {
        // This file names the velocity after the jet.
        const std::string_view name = figure.key == "velocity_fts" ? "jet_velocity_fts" : figure.key;
        if (figure.csv_decimals != core::NOT_IN_CSV) header.push_back(name_in_set(units, figure.key, name));
    }
    header.push_back(name_in_set(units, core::MAX_FLOW_KEY, core::MAX_FLOW_KEY));
    table.push_back(std::move(header));
    for (const auto& row : rows) {
        std::vector<std::string> cells{row.configuration, std::to_string(row.nozzle_count)};
        for (const core::ResultFigure& figure : core::RESULT_FIGURES) {
            if (figure.csv_decimals == core::NOT_IN_CSV) continue;
            cells.push_back(cell_in_set(units, figure.key, row.*figure.member, figure.csv_decimals));
        }
        cells.push_back(row.max_flow_at_spp_gpm ? cell_in_set(units, core::MAX_FLOW_KEY, *row.max_flow_at_spp_gpm,
                                                              core::MAX_FLOW_CSV_DECIMALS)
                                                : std::string());
        table.push_back(std::move(cells));
    }
    return core::csv_document(table);
}

std::string engineering_report(std::string_view project, const core::EngineeringInputs& inputs,
                               const core::NozzleResult& result, const std::vector<core::NozzleResult>& rows,
                               const std::tm& generated, std::string_view losses_note, core::UnitSet units) {
    std::string text;
    const auto line = [&text](std::string_view content) {
        text += content;
        text += '\n';
    };
    line("BREVANTO ORIFEXA");
    line("Engineering screening report \u00b7 v" + std::string(core::VERSION));
    line(std::string(72, '='));
    line("Project: " + std::string(project));
    line("Generated: " + core::iso_local_time(generated));
    line("Tutorial: " + std::string(ARTICLE_URL));
    line("");
    line("INPUTS");
    line(core::json::write(inputs_json(inputs, units)));
    line("");
    line("SELECTED CASE");
    line(plain_lines(selected_case_text(result, inputs, units)));
    line("");
    line("ENGINEERING REVIEW");
    for (const auto& note : review_notes(result, inputs, units)) line(note);
    if (!losses_note.empty()) line(losses_note);
    line("");
    line("SENSITIVITY");
    // The table ends with its own line end, so an empty line follows it before the separator.
    line(plain_lines(nozzle_sweep_table_text(rows, inputs, units)));
    line("");
    line("NOTICE");
    text += NOTICE;
    return text;
}

void write_nozzle_sweep_csv(const std::filesystem::path& path, const std::vector<core::NozzleResult>& rows,
                            core::UnitSet units) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, nozzle_sweep_csv(rows, units));
}

void write_engineering_report(const std::filesystem::path& path, std::string_view project,
                              const core::EngineeringInputs& inputs, const core::NozzleResult& result,
                              const std::vector<core::NozzleResult>& rows, const std::tm& generated,
                              std::string_view losses_note, core::UnitSet units) {
    core::write_text_file(path, engineering_report(project, inputs, result, rows, generated, losses_note, units));
}

}  // namespace reports
