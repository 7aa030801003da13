#include "reports/quick_package.h"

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

}  // namespace

std::string nozzle_sweep_csv(const std::vector<core::NozzleResult>& rows) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header{"configuration", "nozzle_count"};
    for (std::string& name : core::result_csv_header()) {
        // This file names the velocity after the jet.
        header.push_back(name == "velocity_fts" ? "jet_velocity_fts" : std::move(name));
    }
    table.push_back(std::move(header));
    for (const auto& row : rows) {
        std::vector<std::string> cells{row.configuration, std::to_string(row.nozzle_count)};
        for (std::string& cell : core::result_csv_cells(row)) cells.push_back(std::move(cell));
        table.push_back(std::move(cells));
    }
    return core::csv_document(table);
}

std::string engineering_report(std::string_view project, const core::EngineeringInputs& inputs,
                               const core::NozzleResult& result, const std::vector<core::NozzleResult>& rows,
                               const std::tm& generated, std::string_view losses_note) {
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
    line(core::json::write(inputs.to_json()));
    line("");
    line("SELECTED CASE");
    line(plain_lines(selected_case_text(result, inputs)));
    line("");
    line("ENGINEERING REVIEW");
    for (const auto& note : core::recommendations(result, inputs)) line(note);
    if (!losses_note.empty()) line(losses_note);
    line("");
    line("SENSITIVITY");
    // The table ends with its own line end, so an empty line follows it before the separator.
    line(plain_lines(nozzle_sweep_table_text(rows, inputs)));
    line("");
    line("NOTICE");
    text += NOTICE;
    return text;
}

void write_nozzle_sweep_csv(const std::filesystem::path& path, const std::vector<core::NozzleResult>& rows) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_file_atomic(path, nozzle_sweep_csv(rows));
}

void write_engineering_report(const std::filesystem::path& path, std::string_view project,
                              const core::EngineeringInputs& inputs, const core::NozzleResult& result,
                              const std::vector<core::NozzleResult>& rows, const std::tm& generated,
                              std::string_view losses_note) {
    core::write_text_file(path, engineering_report(project, inputs, result, rows, generated, losses_note));
}

}  // namespace reports
