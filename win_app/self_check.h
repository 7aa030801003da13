// The headless self-check: builds the main and study lab windows hidden, drives the main
// window's commands (calculate, save and load, the report package) and the study lab's (a
// study, the Word and PDF package) on the built-in example without a box, writes a JSON verdict
// and gives the exit status. The optimiser and circulating-system windows are not part of it.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view SELF_CHECK_DEFAULT_REPORT = "ui-smoke-test.json";

// The report path and the files and folders derived from it.
struct SelfCheckPaths {
    std::filesystem::path report;          // the output path itself
    std::filesystem::path project;         // base + "-project.json"
    std::filesystem::path export_folder;   // base + "-export"
    std::filesystem::path preview_folder;  // base + "-advanced-preview"
    std::filesystem::path study_report;    // base + "-advanced-report"
};

// The paths for an output path; nullopt when it has no file name part (such as "").
[[nodiscard]] std::optional<SelfCheckPaths> self_check_paths(std::string_view output_path);

// The self-check's output path when the arguments (program name excluded) hold the switch:
// the argument after its first occurrence, or "ui-smoke-test.json" in the working folder
// as an absolute path when the switch comes last. nullopt without the switch.
[[nodiscard]] std::optional<std::string> self_check_output(const std::vector<std::string>& arguments);

// "{kind}: {text}" of a failure that escaped every command.
[[nodiscard]] std::string failure_text(const std::exception_ptr& failure);

// Runs the self-check and writes its report; the exit status, 0 when every check passed.
// Fails (throws) only when the report cannot be written, or when the output path has no
// file name part (std::invalid_argument, before any window is made).
int run_self_check(const std::string& output_path);

// The same with the main window made by create_main_window; tests pass a failing one.
int run_self_check(const std::string& output_path, const std::function<HWND(bool)>& create_main_window);

}  // namespace win_app
