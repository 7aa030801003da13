// Chief header of study reporting: the palette (color.h), study CSV and tables, the dashboard,
// the Word and PDF reports and the package that writes them all. Knows nothing of windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circulation/circulation.h"
#include "core/core.h"
#include "core/units.h"
#include "reports/color.h"
#include "study/study.h"

namespace reports {

// A chart's files: the PNG and the 24-bit bitmap a window previews.
struct ChartFiles {
    std::filesystem::path chart;
    std::filesystem::path preview;
};

// The comprehensive package's files, in the order they are written.
struct PackageFiles {
    std::filesystem::path dashboard;
    std::filesystem::path preview;
    std::filesystem::path csv;
    std::filesystem::path word;
    std::filesystem::path pdf;

    [[nodiscard]] std::vector<std::filesystem::path> in_order() const { return {dashboard, preview, csv, word, pdf}; }
};

using Row = std::vector<std::string>;

// What a study's dashboard and reports say beyond its cases: the line naming the losses used
// (the dashboard's subtitle and a line of the reports' summary; empty as entered), and the
// project's circulating system, which the Word and PDF reports show in their "Well and mud"
// table. Without either the files are exactly those of a study without them. The unit set
// they are written in is US oilfield unless told.
struct StudyContext {
    std::string losses_line;
    std::optional<circulation::CirculatingSystem> circulating_system;
    core::UnitSet units = core::UnitSet::oilfield;
};

// Study CSV and shared tables, in the unit set of units: in another set than oilfield the
// CSV's columns are named in the set, its varied values are written exactly in the set and its
// figures with the set's decimals.
void export_study_csv(const std::filesystem::path& path, const std::vector<study::StudyCase>& cases,
                      const std::vector<study::SweepSpec>& specs, core::UnitSet units = core::UnitSet::oilfield);
[[nodiscard]] std::vector<std::pair<std::string, std::string>> input_rows(
    const core::EngineeringInputs& inputs, core::UnitSet units = core::UnitSet::oilfield);
[[nodiscard]] std::vector<Row> case_rows(const std::vector<study::StudyCase>& cases,
                                         const std::vector<study::SweepSpec>& specs,
                                         core::UnitSet units = core::UnitSet::oilfield);
[[nodiscard]] std::string parameter_text(const study::StudyCase& study_case,
                                         core::UnitSet units = core::UnitSet::oilfield);
// A parameter's label in the set: "Circulating flow (L/min)".
[[nodiscard]] std::string parameter_label(std::string_view key, core::UnitSet units);

// Renderer set-up, once at program start, before any window and before the command line.
void setup_chart_renderer();

// The dashboard of one study as drawn: the PNG file's bytes and the preview bitmap's bytes. Written again it gives
// exactly the files of a fresh drawing, so a study is drawn once however often its files are written.
struct DrawnDashboard {
    std::string png;  // sensitivity-dashboard.png
    std::string bmp;  // sensitivity-dashboard.bmp

    [[nodiscard]] bool empty() const { return png.empty(); }
};

// Dashboard: writes sensitivity-dashboard.png and .bmp. When drawn is given, it receives the
// dashboard after both files are written, for a package of the same study later on.
ChartFiles generate_charts(const std::filesystem::path& folder, const std::vector<study::StudyCase>& cases,
                           const std::vector<study::SweepSpec>& specs, DrawnDashboard* drawn = nullptr,
                           const StudyContext& context = {});

void generate_word_report(const std::filesystem::path& path, const std::string& project,
                          const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                          const std::vector<study::StudyCase>& cases, const std::filesystem::path& dashboard,
                          const std::filesystem::path& logo, const StudyContext& context = {});
// The PDF draws the dashboard file; when drawn is given and the file holds exactly its PNG,
// the file is not decoded to check it.
void generate_pdf_report(const std::filesystem::path& path, const std::string& project,
                         const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                         const std::vector<study::StudyCase>& cases, const std::filesystem::path& dashboard,
                         const std::filesystem::path& logo, const DrawnDashboard* drawn = nullptr,
                         const StudyContext& context = {});

// The comprehensive package. Draws the dashboard afresh, unless drawn holds the dashboard
// already drawn for these same cases and specs; its files are then written as they are.
PackageFiles generate_report_package(const std::filesystem::path& folder, const std::string& project,
                                     const core::EngineeringInputs& inputs, const std::vector<study::SweepSpec>& specs,
                                     const std::vector<study::StudyCase>& cases, const std::filesystem::path& logo,
                                     const DrawnDashboard* drawn = nullptr, const StudyContext& context = {});

}  // namespace reports
