// The PDF study report: title block, executive summary, inputs, swept ranges, the
// dashboard and the complete case table with its header on every page, closed by a notice; for
// a project with a circulating system, its "Well and mud" table after that.
#include "reports/pdf_report.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "reports/chart/raster.h"
#include "reports/pdf/doc_template.h"
#include "reports/pdf/flowables.h"
#include "reports/report_text.h"
#include "reports/reports.h"
#include "reports/xml_text.h"

namespace reports {
namespace {

constexpr double INCH = 72.0;
constexpr pdf::PageSetup PAGE{pdf::A4_LONG_SIDE, pdf::A4_SHORT_SIDE, 36.0, 36.0, 30.0, 30.0};
const Color RULE = parse_color("#b6c6d0");

struct ReportStyles {
    pdf::ParagraphStyle title;
    pdf::ParagraphStyle heading;
    pdf::ParagraphStyle project_line;
    pdf::ParagraphStyle body;
};

ReportStyles report_styles() {
    const pdf::StandardStyles& standard = pdf::standard_styles();
    ReportStyles styles{standard.title, standard.heading2, standard.heading3, standard.body_text};
    styles.title.text_color = parse_color(NAVY);
    styles.title.font_size = 22.0;
    styles.title.leading = 26.0;
    styles.title.alignment = pdf::Alignment::center;
    styles.heading.text_color = parse_color(CYAN);
    styles.heading.space_before = 10.0;
    styles.heading.space_after = 6.0;
    return styles;
}

std::string summary_markup(const study::StudySummary& summary, core::UnitSet units) {
    const std::string best = "Case " + std::to_string(summary.best_case_number) + ", " +
                             core::figure_text(units, core::Quantity::power_per_area, summary.best_hsi, 2) + " " +
                             std::string(core::unit_of(units, core::Quantity::power_per_area).symbol) + ", with " +
                             core::figure_text(units, core::Quantity::pressure, summary.best_margin_psi, 0) + " " +
                             std::string(core::unit_of(units, core::Quantity::pressure).symbol) + " margin.";
    const std::string evaluated =
        "The study evaluated <b>" + std::to_string(summary.case_count) + "</b> combinations. ";
    // The best of all cases stands in when none is feasible, and is not called feasible.
    if (summary.feasible_count == 0) {
        return evaluated +
               "No case remained within the entered SPP limit. Highest-HSI result, above the limit: " + best;
    }
    return evaluated + std::to_string(summary.feasible_count) + " cases remained within the entered SPP limit and " +
           std::to_string(summary.infeasible_count) + " exceeded it. Highest-HSI feasible result: " + best;
}

pdf::Table input_table(const core::EngineeringInputs& inputs, core::UnitSet units) {
    pdf::Table table;
    table.rows.push_back({"Input", "Value"});
    for (const auto& [label, value] : input_rows(inputs, units)) table.rows.push_back({label, value});
    table.column_widths = {2.5 * INCH, 2.2 * INCH};
    table.style = {
        pdf::Background{{0, 0, -1, 0}, parse_color(NAVY)},
        pdf::TextColor{{0, 0, -1, 0}, WHITE},
        pdf::Grid{{0, 0, -1, -1}, 0.35, RULE},
        pdf::FontSize{{0, 0, -1, -1}, 8.0},
        pdf::Background{{0, 1, -1, -1}, parse_color(PALE)},
    };
    return table;
}

pdf::Table case_table(const std::vector<study::StudyCase>& cases, const std::vector<study::SweepSpec>& specs,
                      core::UnitSet units) {
    pdf::Table table;
    table.rows = case_rows(cases, specs, units);
    table.column_widths.assign(table.rows.front().size(), 0.72 * INCH);
    table.column_widths.front() = 0.35 * INCH;
    table.repeat_rows = 1;
    table.style = {
        pdf::Background{{0, 0, -1, 0}, parse_color(NAVY)},
        pdf::TextColor{{0, 0, -1, 0}, WHITE},
        pdf::Grid{{0, 0, -1, -1}, 0.25, RULE},
        pdf::FontSize{{0, 0, -1, -1}, 5.8},
        pdf::Valign{{0, 0, -1, -1}, pdf::VerticalAlignment::middle},
        pdf::RowBackgrounds{{0, 1, -1, -1}, {WHITE, parse_color(PALE)}},
    };
    return table;
}

pdf::Table well_and_mud_table(const circulation::CirculatingSystem& system, core::UnitSet units) {
    pdf::Table table;
    table.rows.push_back({"Item", "Value"});
    for (const auto& [item, value] : well_and_mud_rows(system, units)) table.rows.push_back({item, xml_clean(value)});
    table.column_widths = {2.6 * INCH, 7.5 * INCH};
    table.style = {
        pdf::Background{{0, 0, -1, 0}, parse_color(NAVY)},
        pdf::TextColor{{0, 0, -1, 0}, WHITE},
        pdf::Grid{{0, 0, -1, -1}, 0.35, RULE},
        pdf::FontSize{{0, 0, -1, -1}, 8.0},
        pdf::Background{{0, 1, -1, -1}, parse_color(PALE)},
    };
    return table;
}

}  // namespace

void draw_page_footer(pdf::Canvas& canvas, const pdf::DocTemplate& doc) {
    canvas.save_state();
    canvas.set_font("Helvetica", 7.0);
    canvas.set_fill_color(parse_color(GRAY));
    canvas.draw_string(36.0, 18.0, "Brevanto \u00b7 Orifexa \u00b7 Engineering screening aid");
    canvas.draw_right_string(doc.page().width - 36.0, 18.0, "Page " + std::to_string(doc.page_number()));
    canvas.restore_state();
}

void generate_pdf_report(const std::filesystem::path& path, const std::string& project,
                         const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                         const std::vector<study::StudyCase>& cases, const std::filesystem::path& dashboard,
                         const std::filesystem::path& logo, const DrawnDashboard* drawn, const StudyContext& context) {
    const study::StudySummary summary = study::study_summary(cases);
    const std::string shown_project = xml_clean(project);
    const ReportStyles styles = report_styles();
    const core::UnitSet units = context.units;

    std::vector<pdf::Flowable> story;
    if (std::filesystem::is_regular_file(logo)) story.push_back(pdf::Image{logo, 3.3 * INCH, 1.0 * INCH});
    story.push_back(pdf::Paragraph{std::string(REPORT_TITLE), styles.title});
    story.push_back(pdf::Paragraph{"Project: " + xml_escape(shown_project), styles.project_line});
    story.push_back(pdf::Spacer{8.0});
    story.push_back(pdf::Paragraph{std::string(SUMMARY_HEADING), styles.heading});
    story.push_back(pdf::Paragraph{summary_markup(summary, units), styles.body});
    if (!context.losses_line.empty()) story.push_back(pdf::Paragraph{xml_escape(context.losses_line), styles.body});
    story.push_back(pdf::Paragraph{std::string(INPUTS_HEADING), styles.heading});
    story.push_back(input_table(inputs, units));
    story.push_back(pdf::Paragraph{std::string(DEFINITIONS_HEADING), styles.heading});
    for (const study::SweepSpec* spec : study::active_specs(specs)) {
        story.push_back(pdf::Paragraph{"\u2022 <b>" + xml_escape(parameter_label(spec->parameter, units)) + ":</b> " +
                                           values_text(spec->values, units, spec->parameter),
                                       styles.body});
    }
    story.push_back(pdf::PageBreak{});
    story.push_back(pdf::Paragraph{std::string(GRAPHS_HEADING), styles.heading});
    pdf::Image dashboard_image{dashboard, 10.1 * INCH, 6.15 * INCH};
    if (drawn != nullptr && !drawn->empty()) dashboard_image.known = pdf::KnownImage{drawn->png};
    story.push_back(std::move(dashboard_image));
    story.push_back(pdf::PageBreak{});
    story.push_back(pdf::Paragraph{std::string(CASE_TABLE_HEADING), styles.heading});
    story.push_back(case_table(cases, specs, units));
    story.push_back(pdf::Spacer{10.0});
    story.push_back(pdf::Paragraph{std::string(NOTICE_HEADING), styles.heading});
    story.push_back(pdf::Paragraph{std::string(NOTICE), styles.body});
    if (context.circulating_system) {
        story.push_back(pdf::Paragraph{std::string(WELL_AND_MUD_HEADING), styles.heading});
        story.push_back(well_and_mud_table(*context.circulating_system, units));
    }

    pdf::DocTemplate doc(PAGE, document_title(shown_project), std::string(REPORT_AUTHOR));
    doc.build_file(path, story, draw_page_footer);
}

}  // namespace reports
