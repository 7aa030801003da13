// The comprehensive report package: dashboard and preview, study CSV, Word and PDF
// reports, written in that order into one folder. The dashboard is drawn once: the PDF
// carries the PNG's compressed rows as they are, without decoding the file just written.
#include <filesystem>
#include <vector>

#include "core/files.h"
#include "reports/dashboard.h"
#include "reports/reports.h"

namespace reports {

PackageFiles generate_report_package(const std::filesystem::path& folder, const std::string& project,
                                     const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                                     const std::vector<study::StudyCase>& cases, const std::filesystem::path& logo,
                                     const DrawnDashboard* drawn, const StudyContext& context) {
    core::create_folders(folder);
    DrawnDashboard fresh;
    if (drawn == nullptr || drawn->empty()) {
        fresh = draw_dashboard(cases, specs, context.losses_line, context.units);
        drawn = &fresh;
    }
    const ChartFiles charts = write_dashboard(folder, *drawn);
    PackageFiles files{charts.chart, charts.preview, folder / "multi-parameter-sensitivity.csv",
                       folder / "Brevanto-Bit-Hydraulics-Report.docx", folder / "Brevanto-Bit-Hydraulics-Report.pdf"};
    export_study_csv(files.csv, cases, specs, context.units);
    generate_word_report(files.word, project, inputs, specs, cases, files.dashboard, logo, context);
    generate_pdf_report(files.pdf, project, inputs, specs, cases, files.dashboard, logo, drawn, context);
    return files;
}

}  // namespace reports
