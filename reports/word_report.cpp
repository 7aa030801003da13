// The Word study report: title block, executive summary, inputs, swept ranges, the
// dashboard, the ten best cases and the complete case table, closed by a notice; for a project
// with a circulating system, its "Well and mud" table after that.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "reports/docx/document.h"
#include "reports/image_file.h"
#include "reports/report_text.h"
#include "reports/reports.h"
#include "reports/xml_text.h"

namespace reports {
namespace {

namespace docx = reports::docx;

constexpr double MARGIN_IN = 0.55;
constexpr double LOGO_WIDTH_IN = 3.2;
constexpr double DASHBOARD_WIDTH_IN = 9.8;
constexpr double TABLE_TEXT_PT = 7.5;
// 9.9 inches lie between the margins of the landscape letter page.
constexpr double CASE_COLUMN_IN = 0.55;
constexpr double CASE_TABLE_WIDTH_IN = 9.9;

void set_up_page(docx::Section& section) {
    section.orientation = docx::Orientation::landscape;
    std::swap(section.page_width_twips, section.page_height_twips);
    const auto margin = static_cast<long long>(MARGIN_IN * docx::TWIPS_PER_INCH + 0.5);
    section.top_margin_twips = margin;
    section.bottom_margin_twips = margin;
    section.left_margin_twips = margin;
    section.right_margin_twips = margin;
}

std::string summary_sentence(const study::StudySummary& summary, core::UnitSet units) {
    const std::string best = "Case " + std::to_string(summary.best_case_number) + " at " +
                             core::figure_text(units, core::Quantity::power_per_area, summary.best_hsi, 2) + " " +
                             std::string(core::unit_of(units, core::Quantity::power_per_area).symbol) + " with " +
                             core::figure_text(units, core::Quantity::pressure, summary.best_margin_psi, 0) + " " +
                             std::string(core::unit_of(units, core::Quantity::pressure).symbol) + " pressure margin.";
    const std::string evaluated = "The study evaluated " + std::to_string(summary.case_count) + " combinations. ";
    // The best of all cases stands in when none is feasible, and is not called feasible.
    if (summary.feasible_count == 0) {
        return evaluated + "No case remained within the entered standpipe-pressure limit; the highest-HSI case was " +
               best;
    }
    return evaluated + std::to_string(summary.feasible_count) +
           " cases remained within the entered standpipe-pressure limit and " +
           std::to_string(summary.infeasible_count) + " exceeded it. The highest-HSI feasible case was " + best;
}

std::vector<Row> input_table(const core::EngineeringInputs& inputs, core::UnitSet units) {
    std::vector<Row> rows{{"Input", "Value"}};
    for (const auto& [label, value] : input_rows(inputs, units)) rows.push_back({label, value});
    return rows;
}

std::vector<Row> ranked_table(const std::vector<study::StudyCase>& cases, core::UnitSet units) {
    std::vector<Row> rows{{"Case", "Varied parameters", "HSI", "Estimated SPP", "Margin"}};
    const std::string pressure_unit = " " + std::string(core::unit_of(units, core::Quantity::pressure).symbol);
    for (const study::StudyCase& c : study::ranked_cases(cases, 10)) {
        rows.push_back(
            {std::to_string(c.case_number), parameter_text(c, units),
             core::figure_text(units, core::Quantity::power_per_area, c.result.hsi, 2),
             core::figure_text(units, core::Quantity::pressure, c.result.estimated_spp_psi, 0) + pressure_unit,
             core::figure_text(units, core::Quantity::pressure, c.result.pressure_margin_psi, 0) + pressure_unit});
    }
    return rows;
}

// The case column stays narrow; the other columns share the rest of the text width.
std::vector<double> case_table_widths(std::size_t columns) {
    std::vector<double> widths{CASE_COLUMN_IN};
    const double other = (CASE_TABLE_WIDTH_IN - CASE_COLUMN_IN) / static_cast<double>(columns - 1);
    widths.resize(columns, other);
    return widths;
}

}  // namespace

void generate_word_report(const std::filesystem::path& path, const std::string& project,
                          const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                          const std::vector<study::StudyCase>& cases, const std::filesystem::path& dashboard,
                          const std::filesystem::path& logo, const StudyContext& context) {
    const study::StudySummary summary = study::study_summary(cases);
    const std::string shown_project = xml_clean(project);
    const core::UnitSet units = context.units;

    docx::Document document;
    set_up_page(document.section());

    if (std::filesystem::is_regular_file(logo)) {
        document.add_picture(read_image_file(logo), LOGO_WIDTH_IN).alignment = docx::Alignment::center;
    }
    document.add_paragraph(std::string(REPORT_TITLE), docx::STYLE_TITLE).alignment = docx::Alignment::center;
    document.add_paragraph("Project: " + shown_project + " \u00b7 Brevanto Orifexa", docx::STYLE_SUBTITLE);

    document.add_paragraph(std::string(SUMMARY_HEADING), docx::STYLE_HEADING_1);
    document.add_paragraph(summary_sentence(summary, units));
    if (!context.losses_line.empty()) document.add_paragraph(context.losses_line);

    document.add_paragraph(std::string(INPUTS_HEADING), docx::STYLE_HEADING_1);
    document.add_table(input_table(inputs, units), docx::STYLE_LIGHT_SHADING_ACCENT_1, {2.6, 2.4}).keep_together = true;

    document.add_paragraph(std::string(DEFINITIONS_HEADING), docx::STYLE_HEADING_1);
    for (const study::SweepSpec* spec : study::active_specs(specs)) {
        document.add_paragraph(
            parameter_label(spec->parameter, units) + ": " + values_text(spec->values, units, spec->parameter),
            docx::STYLE_LIST_BULLET);
    }

    document.add_page_break();
    document.add_paragraph(std::string(GRAPHS_HEADING), docx::STYLE_HEADING_1);
    document.add_picture(read_image_file(dashboard), DASHBOARD_WIDTH_IN).alignment = docx::Alignment::center;

    document.add_paragraph(summary.feasible_count == 0 ? "Ranked cases (none feasible)" : "Ranked feasible cases",
                           docx::STYLE_HEADING_1);
    document.add_table(ranked_table(cases, units), docx::STYLE_LIGHT_SHADING_ACCENT_1, {0.7, 4.9, 1.1, 1.6, 1.6})
        .keep_together = true;

    document.add_page_break();
    document.add_paragraph(std::string(CASE_TABLE_HEADING), docx::STYLE_HEADING_1);
    const std::vector<Row> table_rows = case_rows(cases, specs, units);
    document.add_table(table_rows, docx::STYLE_TABLE_GRID, case_table_widths(table_rows.front().size()));

    for (docx::Block& block : document.body()) {
        auto* table = std::get_if<docx::Table>(&block);
        if (table == nullptr) continue;
        for (auto& row : table->rows) {
            for (docx::Paragraph& cell : row) {
                for (docx::Run& run : cell.runs) run.size_pt = TABLE_TEXT_PT;
            }
        }
    }

    document.add_paragraph(std::string(NOTICE_HEADING), docx::STYLE_HEADING_1);
    document.add_paragraph(std::string(NOTICE));

    if (context.circulating_system) {
        document.add_paragraph(std::string(WELL_AND_MUD_HEADING), docx::STYLE_HEADING_1);
        std::vector<Row> rows{{"Item", "Value"}};
        for (auto& [item, value] : well_and_mud_rows(*context.circulating_system, units)) {
            rows.push_back({std::move(item), xml_clean(value)});
        }
        docx::Table& table = document.add_table(rows, docx::STYLE_LIGHT_SHADING_ACCENT_1, {3.0, 6.9});
        table.keep_together = true;
        for (auto& row : table.rows) {
            for (docx::Paragraph& cell : row) {
                for (docx::Run& run : cell.runs) run.size_pt = TABLE_TEXT_PT;
            }
        }
    }

    document.core_properties().title = document_title(shown_project);
    document.core_properties().author = std::string(REPORT_AUTHOR);

    document.save(path);
}

}  // namespace reports
