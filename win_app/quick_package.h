// The quick report package: the nozzle-size sensitivity CSV, the plain-text engineering
// report and a copy of the project file, written by "Export report package".
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hydraulics.h"

namespace win_app {

inline constexpr std::string_view PACKAGE_CSV_NAME = "nozzle-sensitivity.csv";
inline constexpr std::string_view PACKAGE_REPORT_NAME = "engineering-report.txt";
inline constexpr std::string_view PACKAGE_PROJECT_NAME = "project.json";

// The CSV's bytes: byte-order mark, header and one row per sweep row.
[[nodiscard]] std::string sensitivity_csv(const std::vector<core::NozzleResult>& rows);
// The report's text with "\n" line breaks and none after the last line.
[[nodiscard]] std::string engineering_report(std::string_view project, const core::EngineeringInputs& inputs,
                                             const core::NozzleResult& result,
                                             const std::vector<core::NozzleResult>& rows, const std::tm& generated);

// Writes the CSV, creating its folder first.
void write_csv(const std::filesystem::path& path, const std::vector<core::NozzleResult>& rows);
// Writes the report with the platform's line ends; the folder must exist.
void write_report(const std::filesystem::path& path, std::string_view project, const core::EngineeringInputs& inputs,
                  const core::NozzleResult& result, const std::vector<core::NozzleResult>& rows);

// "Export report package": recalculates, then writes the three files into the destination or
// a time-stamped folder under the reports folder. The folder, or nullopt on failure.
std::optional<std::filesystem::path> export_package(
    bool show_message = true, const std::optional<std::filesystem::path>& destination = std::nullopt);

}  // namespace win_app
