// The comprehensive report package: dashboard and preview, study CSV, Word and PDF
// reports, written in that order into one folder. The dashboard is drawn once: the PDF
// carries the PNG's compressed rows as they are, without decoding the file just written.
#include <filesystem>
#include <vector>

#include "core/files.h"
#include "reports/dashboard.h"
#include "reports/reports.h"

namespace reports {

PathMap generate_report_package(const std::filesystem::path& folder, const std::string& project,
                                const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                                const std::vector<study::StudyCase>& cases, const std::filesystem::path& logo,
                                const DrawnDashboard* drawn) {
    core::create_folders(folder);
    DrawnDashboard fresh;
    if (drawn == nullptr || drawn->empty()) {
        fresh = draw_dashboard(cases, specs);
        drawn = &fresh;
    }
    PathMap paths = write_dashboard(folder, *drawn);
    std::filesystem::path dashboard;
    for (const auto& [key, path] : paths) {
        if (key == "dashboard") dashboard = path;
    }
    const std::filesystem::path csv = folder / "multi-parameter-sensitivity.csv";
    export_study_csv(csv, cases, specs);
    paths.emplace_back("csv", csv);
    const std::filesystem::path word = folder / "Brevanto-Bit-Hydraulics-Report.docx";
    generate_word_report(word, project, inputs, specs, cases, dashboard, logo);
    paths.emplace_back("word", word);
    const std::filesystem::path pdf = folder / "Brevanto-Bit-Hydraulics-Report.pdf";
    generate_pdf_report(pdf, project, inputs, specs, cases, dashboard, logo, drawn);
    paths.emplace_back("pdf", pdf);
    return paths;
}

}  // namespace reports
