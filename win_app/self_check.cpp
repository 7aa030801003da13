#include "win_app/self_check.h"

#include <exception>
#include <initializer_list>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "app/names.h"
#include "app/resources.h"
#include "core/core.h"
#include "core/csv.h"
#include "core/paths.h"
#include "core/version.h"
#include "win_app/app.h"
#include "win_app/control_ids.h"
#include "win_app/form.h"
#include "win_app/main_commands.h"
#include "win_app/main_window.h"
#include "win_app/shell.h"
#include "win_app/study_lab_commands.h"
#include "win_app/study_lab_window.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> read_csv(const fs::path& path) { return core::csv_rows(core::read_file(path)); }

bool all_exist(const fs::path& folder, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        std::error_code ignored;
        if (!fs::exists(folder / name, ignored)) return false;
    }
    return true;
}

// Why the check did not pass, for standard error, since the report itself may not be
// writable: the failure that stopped it, or the checks that came out false and the first
// sentence a command failed with ("Cannot write the file …: No space left on device.").
std::string why_not_passed(const core::json::Object& report, const std::string& first_failure) {
    std::string failed;
    for (const auto& [name, value] : report) {
        if (name == "error") return "Orifexa self-check: " + std::get<std::string>(value.variant());
        const bool* passed = std::get_if<bool>(&value.variant());
        if (passed == nullptr || *passed || name == "frozen" || name == "ok") continue;
        failed += (failed.empty() ? "" : ", ") + name;
    }
    std::string text = "Orifexa self-check failed: " + failed + ".";
    if (!first_failure.empty()) text += " " + first_failure;
    return text;
}

fs::path with_suffix(const fs::path& base, std::string_view suffix) {
    fs::path derived = base;
    derived += std::string(suffix);
    return derived;
}

}  // namespace

std::optional<SelfCheckPaths> self_check_paths(std::string_view output_path) {
    const fs::path report = core::utf8_path(output_path);
    if (report.filename().empty()) return std::nullopt;
    const fs::path base = fs::path(report).replace_extension();
    return SelfCheckPaths{report, with_suffix(base, "-project.json"), with_suffix(base, "-export"),
                          with_suffix(base, "-advanced-preview"), with_suffix(base, "-advanced-report")};
}

std::optional<std::string> self_check_output(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != app::SELF_CHECK_SWITCH) continue;
        if (i + 1 < arguments.size()) return arguments[i + 1];
        return core::path_text(fs::current_path() / SELF_CHECK_DEFAULT_REPORT);
    }
    return std::nullopt;
}

std::string failure_text(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const WindowsError& error) {
        return std::string("WindowsError: ") + error.what();
    } catch (const core::ValidationError& error) {
        return std::string("ValidationError: ") + error.what();
    } catch (const fs::filesystem_error& error) {
        return std::string("FileSystemError: ") + error.what();
    } catch (const std::exception& error) {
        return std::string("RuntimeError: ") + error.what();
    } catch (...) {
        return "UnknownError: the self-check stopped on an unexpected failure.";
    }
}

int run_self_check(const std::string& output_path) {
    return run_self_check(output_path, [](bool show) { return create_main_window(show); });
}

int run_self_check(const std::string& output_path, const std::function<HWND(bool)>& make_main_window) {
    const std::optional<SelfCheckPaths> paths = self_check_paths(output_path);
    if (!paths) {
        throw std::invalid_argument("The self-check report path \"" + output_path + "\" names no file.");
    }
    // No one is there to answer a question about unsaved changes.
    app().ask_about_unsaved_changes = false;
    // Nor does it read or touch the user's settings file: its report is in US oilfield units.
    app().keep_recent_projects = false;
    app().document.set_units(core::UnitSet::oilfield);
    core::json::Object report{{"frozen", app::frozen()}, {"version", std::string(core::VERSION)}};
    bool ok = false;
    // As succeeded, keeping the first command's failure so that standard error can say why.
    std::string first_failure;
    const auto passes = [&](auto&& command) {
        try {
            command();
            return true;
        } catch (const std::exception& failure) {
            if (first_failure.empty()) first_failure = failure.what();
            return false;
        }
    };
    try {
        const HWND main_window = make_main_window(false);
        const bool window_created = main_window != nullptr;
        const bool calculated = passes([] { calculate_and_display(); });

        const std::string selected_case = field_text(RESULT_SUMMARY_ID);
        bool known_answer_visible = true;
        for (const std::string_view token : {"0.33134", "484.2", "2,099", "612.4", "10.79"}) {
            known_answer_visible = known_answer_visible && selected_case.find(token) != std::string::npos;
        }
        const bool branding_loaded = app().logo != nullptr;

        const bool project_roundtrip = passes([&] { load_project(save_project(paths->project)); });

        fs::path exported;
        const bool report_exported = passes([&] { exported = export_report_package(paths->export_folder); }) &&
                                     all_exist(exported, {"nozzle-sensitivity.csv", "engineering-report.txt"});

        // Read even when the export failed: a missing CSV stops the whole check.
        const auto rows = read_csv(paths->export_folder / "nozzle-sensitivity.csv");
        const bool csv_verified = rows.size() == 8 && !rows[3].empty() && rows[3][0].starts_with("12/32");

        const bool study_lab_window_created = create_study_lab_window(false) != nullptr;

        const auto stored_cases = [] {
            const std::optional<app::StoredStudy>& stored = app().stored_study;
            return stored ? stored->cases.size() : std::size_t{0};
        };
        const bool graph_dashboard_created = passes([&] { run_study(paths->preview_folder); }) &&
                                             stored_cases() == 35 &&
                                             all_exist(paths->preview_folder, {"sensitivity-dashboard.png"});

        fs::path package;
        const bool word_pdf_reports_created =
            passes([&] { package = export_study_package(paths->study_report).folder; }) &&
            all_exist(package, {"Brevanto-Bit-Hydraulics-Report.docx", "Brevanto-Bit-Hydraulics-Report.pdf",
                                "multi-parameter-sensitivity.csv", "sensitivity-dashboard.png"});

        const std::string window_title = window_text(main_window);
        report.emplace_back("window_created", window_created);
        report.emplace_back("window_title", window_title);
        report.emplace_back("branding_loaded", branding_loaded);
        report.emplace_back("calculated", calculated);
        report.emplace_back("known_answer_visible", known_answer_visible);
        report.emplace_back("project_roundtrip", project_roundtrip);
        report.emplace_back("report_exported", report_exported);
        report.emplace_back("csv_verified", csv_verified);
        report.emplace_back("advanced_window_created", study_lab_window_created);
        report.emplace_back("multi_parameter_cases", static_cast<long long>(stored_cases()));
        report.emplace_back("graph_dashboard_created", graph_dashboard_created);
        report.emplace_back("word_pdf_reports_created", word_pdf_reports_created);

        ok = window_created && calculated && known_answer_visible && branding_loaded && project_roundtrip &&
             report_exported && csv_verified && study_lab_window_created && graph_dashboard_created &&
             word_pdf_reports_created;
        report.emplace_back("ok", ok);

        if (const OwnedWindow* lab = find_owned_window(STUDY_LAB_WINDOW)) DestroyWindow(lab->window);
        DestroyWindow(main_window);
    } catch (...) {
        ok = false;
        report.resize(2);
        report.emplace_back("ok", false);
        report.emplace_back("error", failure_text(std::current_exception()));
    }
    if (!ok) std::cerr << why_not_passed(report, first_failure) << std::endl;
    core::write_text_file(paths->report, core::json::write(core::json::Value(std::move(report))));
    return ok ? 0 : 1;
}

}  // namespace win_app
