// The quick report package's own files: the nozzle sweep CSV and the plain-text engineering
// report, written by "Export report package" beside a copy of the project file.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/hydraulics.h"

namespace reports {

inline constexpr std::string_view QUICK_PACKAGE_CSV_NAME = "nozzle-sensitivity.csv";
inline constexpr std::string_view QUICK_PACKAGE_REPORT_NAME = "engineering-report.txt";
inline constexpr std::string_view QUICK_PACKAGE_PROJECT_NAME = "project.json";

// The tutorial that accompanies the program, named on the text report.
inline constexpr std::string_view ARTICLE_URL = "https://orifexa.example/docs/bit-hydraulics-tutorial";

// The CSV's bytes: byte-order mark, header and one row per sweep row.
[[nodiscard]] std::string nozzle_sweep_csv(const std::vector<core::NozzleResult>& rows);
// The report's text with "\n" line breaks and none after the last line. A losses note (the
// review's line naming the circulating system the losses come from) follows the review notes.
[[nodiscard]] std::string engineering_report(std::string_view project, const core::EngineeringInputs& inputs,
                                             const core::NozzleResult& result,
                                             const std::vector<core::NozzleResult>& rows, const std::tm& generated,
                                             std::string_view losses_note = {});

// Writes the CSV, creating its folder first.
void write_nozzle_sweep_csv(const std::filesystem::path& path, const std::vector<core::NozzleResult>& rows);
// Writes the report with the platform's line ends; the folder must exist.
void write_engineering_report(const std::filesystem::path& path, std::string_view project,
                              const core::EngineeringInputs& inputs, const core::NozzleResult& result,
                              const std::vector<core::NozzleResult>& rows, const std::tm& generated,
                              std::string_view losses_note = {});

}  // namespace reports
