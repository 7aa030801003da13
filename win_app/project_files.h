// The program's version constants, the folders under the user's Documents folder, safe file
// names, the package time stamp and the project file: its JSON text, its writer and the
// "Save project" and "Load" commands.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/hydraulics.h"
#include "core/paths.h"

namespace win_app {

inline constexpr std::string_view VERSION = "2.1.0";
// The `app` member of every project file and the main window's title.
inline constexpr std::string_view APP_TITLE = "Brevanto - Orifexa v2.1.0";
static_assert(APP_TITLE.ends_with(VERSION), "the title carries the version text");
// The tutorial that accompanies the program, named on the text report.
inline constexpr std::string_view ARTICLE_URL = "https://orifexa.example/docs/bit-hydraulics-tutorial";

// Paths hold UTF-8 inside the program (core/paths.h).
using core::path_text;
using core::utf8_path;

// Keeps ASCII letters, digits, ".", "_", "-" and inner spaces (as "-"), at most 80 characters,
// so the result is a plain file name that can never leave its folder.
[[nodiscard]] std::string _safe_name(std::string_view value);

// The local clock now, and its two written forms: "20260829-140509" for folder names and
// "2026-08-29T14:05:09" for the report's "Generated:" line.
[[nodiscard]] std::tm local_now();
[[nodiscard]] std::string package_time_stamp(const std::tm& time);
[[nodiscard]] std::string package_time_stamp();
[[nodiscard]] std::string iso_local_time(const std::tm& time);

// The user's home folder (HOME, or the account's folder; USERPROFILE on Windows).
[[nodiscard]] std::filesystem::path home_directory();
// home/Documents/Brevanto Bit Hydraulics Projects and .../Reports; neither is created here.
[[nodiscard]] std::filesystem::path projects_directory();
[[nodiscard]] std::filesystem::path reports_directory();

// The project file's text: app, project_name, the two sweep bounds and the inputs.
[[nodiscard]] std::string project_json(const core::EngineeringInputs& inputs, long long minimum, long long maximum,
                                       std::string_view project_name);
// Writes a project file, creating its folder first; an earlier file is replaced atomically.
void write_project(const std::filesystem::path& path, const core::EngineeringInputs& inputs, long long minimum,
                   long long maximum, std::string_view project_name);

// The thirteen field texts (IDs 100 to 112 in order) that a project file puts into the form.
// `fallback_name` stands in for a missing project_name. Throws std::runtime_error with a
// sentence for the user ("'inputs'" for a missing member) and changes nothing.
using ProjectFieldTexts = std::array<std::string, 13>;
[[nodiscard]] ProjectFieldTexts _project_field_texts(std::string_view json_text, std::string_view fallback_name);

// A project file larger than this cannot be one of ours and is refused before it is read.
inline constexpr std::uintmax_t MAXIMUM_PROJECT_FILE_BYTES = 1024 * 1024;

// Reads a project file and gives its thirteen field texts; fails as _project_field_texts
// does, or with a sentence for a file that is missing or too large.
[[nodiscard]] ProjectFieldTexts read_project_file(const std::filesystem::path& path, std::string_view fallback_name);
// What "Load" tells the user about a failure: its text and the hint to match a saved project.
[[nodiscard]] std::string load_failure_text(std::string_view failure);

// "Save project": the path written, or nullopt on failure (shown when show_message is on).
std::optional<std::filesystem::path> save_project(bool show_message = true,
                                                  const std::optional<std::filesystem::path>& destination = std::nullopt);
// "Load": finds the project by the name in the form unless a source is given.
bool load_project(bool show_message = true, const std::optional<std::filesystem::path>& source = std::nullopt);

}  // namespace win_app
