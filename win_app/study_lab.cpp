#include "win_app/study_lab.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <utility>

#include "reports/reports.h"
#include "win_app/form.h"
#include "win_app/project_files.h"
#include "win_app/shell.h"

namespace win_app {

namespace fs = std::filesystem;

HWND ADV_WINDOW = nullptr;
core::EngineeringInputs ADV_INPUTS{};
std::vector<study::SweepSpec> ADV_SPECS;
std::vector<study::StudyCase> ADV_CASES;
reports::DrawnDashboard ADV_DASHBOARD;
HBITMAP ADV_PREVIEW_BITMAP = nullptr;
std::optional<fs::path> ADV_REPORT_FOLDER;

namespace {

constexpr std::string_view MIDDLE_DOT = " \u00B7 ";

// A control of the study window; the commands only run while that window exists.
HWND adv_control(int control_id) {
    const auto found = ADV_HANDLES.find(control_id);
    if (found == ADV_HANDLES.end() || found->second == nullptr) {
        throw std::runtime_error("The study window is not open.");
    }
    return found->second;
}

// Failures are owned by the study window, else by the main window, else by none.
HWND failure_owner() {
    if (ADV_WINDOW != nullptr) return ADV_WINDOW;
    const auto main = HANDLES.find(std::string("main"));
    return main == HANDLES.end() ? nullptr : main->second;
}

const fs::path& path_for(const reports::PathMap& paths, std::string_view key) {
    for (const auto& [name, path] : paths) {
        if (name == key) return path;
    }
    throw std::runtime_error("The report writer gave no " + std::string(key) + " file.");
}

// Shows the new preview, and only then lets the old bitmap go.
void show_preview(HWND preview_control, HBITMAP bitmap) {
    SendMessageW(preview_control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    _release_advanced_preview();
    ADV_PREVIEW_BITMAP = bitmap;
}

std::string parameters_text(const study::StudyCase& study_case) {
    std::string text;
    for (const auto& [key, value] : study_case.parameters) {
        if (!text.empty()) text += ", ";
        text += key + "=" + core::general_text(value);
    }
    return text;
}

}  // namespace

fs::path _default_preview_folder() {
    const char* temp = std::getenv("TEMP");
    const fs::path parent = (temp != nullptr && *temp != '\0') ? utf8_path(temp) : fs::current_path();
    return parent / ADV_PREVIEW_FOLDER_NAME;
}

std::vector<study::SweepSpec> read_range_texts(const RangeTexts& texts) {
    std::vector<study::SweepSpec> specs;
    for (std::size_t i = 0; i < ADVANCED_FIELDS.size(); ++i) {
        const AdvancedField& field = ADVANCED_FIELDS[i];
        const std::string_view range = _trimmed(texts[i]);
        if (range.empty()) continue;  // the baseline's value holds for every case
        specs.push_back({std::string(field.parameter), study::parse_range(range, field.minimum, field.maximum)});
    }
    return specs;
}

std::vector<study::SweepSpec> _read_advanced_specs() {
    RangeTexts texts;
    for (std::size_t i = 0; i < ADVANCED_FIELDS.size(); ++i) {
        texts[i] = _get_text(adv_control(ADVANCED_FIELDS[i].control_id));
    }
    return read_range_texts(texts);
}

std::string _advanced_summary(const std::vector<study::StudyCase>& cases) {
    const study::StudySummary summary = study::study_summary(cases);
    std::string text = "STUDY COMPLETE";
    text += MIDDLE_DOT;
    text += std::to_string(summary.case_count) + " CASES";
    text += MIDDLE_DOT;
    text += std::to_string(summary.feasible_count) + " FEASIBLE";
    text += MIDDLE_DOT;
    text += std::to_string(summary.infeasible_count) + " ABOVE SPP LIMIT\r\n";
    text += "SPP RANGE " + core::grouped_fixed_text(summary.minimum_spp_psi, 0) + "\u2013" +
            core::grouped_fixed_text(summary.maximum_spp_psi, 0) + " psi";
    text += MIDDLE_DOT;
    text += "BEST FEASIBLE HSI " + core::fixed_text(summary.best_hsi, 2) + " hp/in\u00B2\r\n";
    text += "\r\n";
    text += "TOP FEASIBLE CASES";
    for (const study::StudyCase& ranked : study::ranked_cases(cases, 5)) {
        text += "\r\nCase " + std::to_string(ranked.case_number) + ": " + parameters_text(ranked) +
                " | HSI " + core::fixed_text(ranked.result.hsi, 2) +
                " | SPP " + core::grouped_fixed_text(ranked.result.estimated_spp_psi, 0) +
                " psi | Margin " + core::grouped_fixed_text(ranked.result.pressure_margin_psi, 0) + " psi";
    }
    return text;
}

void _release_advanced_preview() {
    if (ADV_PREVIEW_BITMAP != nullptr) {
        DeleteObject(ADV_PREVIEW_BITMAP);
        ADV_PREVIEW_BITMAP = nullptr;
    }
}

bool run_advanced_study(bool show_errors, const std::optional<fs::path>& output_folder) {
    try {
        const core::EngineeringInputs baseline = _read_inputs().inputs;
        std::vector<study::SweepSpec> specs = _read_advanced_specs();
        std::vector<study::StudyCase> cases = study::run_study(baseline, specs, ADV_MAXIMUM_CASES);

        // The stored study changes here, all three parts together, and not before.
        ADV_INPUTS = baseline;
        ADV_SPECS = std::move(specs);
        ADV_CASES = std::move(cases);
        ADV_DASHBOARD = {};

        const fs::path folder = output_folder ? *output_folder : _default_preview_folder();
        const reports::PathMap charts = reports::generate_charts(folder, ADV_CASES, ADV_SPECS, &ADV_DASHBOARD);
        // Look the controls up before loading, so a missing window never strands a bitmap.
        const HWND preview_control = adv_control(ADV_PREVIEW_ID);
        const HWND summary_control = adv_control(ADV_SUMMARY_ID);
        const std::wstring preview_file = to_wide(path_text(path_for(charts, "preview")));
        HANDLE image = LoadImageW(nullptr, preview_file.c_str(), IMAGE_BITMAP, ADV_PREVIEW_WIDTH,
                                  ADV_PREVIEW_HEIGHT, LR_LOADFROMFILE);
        if (image == nullptr) throw std::runtime_error(std::string(PREVIEW_LOAD_FAILED));
        show_preview(preview_control, static_cast<HBITMAP>(image));
        _set_text(summary_control, _advanced_summary(ADV_CASES));
        return true;
    } catch (const std::exception& failure) {
        if (show_errors) message_box(failure_owner(), failure.what(), STUDY_FAILED_CAPTION, MessageIcon::error);
        return false;
    }
}

std::optional<fs::path> export_advanced_package(bool show_message, const std::optional<fs::path>& destination) {
    if (ADV_CASES.empty() && !run_advanced_study(show_message)) return std::nullopt;
    try {
        const std::string project = _read_inputs().project_name;
        const fs::path folder = fs::absolute(
            destination ? *destination
                        : reports_directory() / utf8_path(_safe_name(project) + "-multi-parameter-" +
                                                               package_time_stamp()));
        const fs::path logo = resource_path("assets/brevanto-logo.jpg");
        const reports::PathMap files =
            reports::generate_report_package(folder, project, ADV_INPUTS, ADV_SPECS, ADV_CASES, logo, &ADV_DASHBOARD);
        ADV_REPORT_FOLDER = folder;
        if (show_message) {
            const std::string text = "Comprehensive report package saved to:\n" + path_text(folder) +
                                     "\n\nWord: " + path_text(path_for(files, "word").filename()) +
                                     "\nPDF: " + path_text(path_for(files, "pdf").filename()) +
                                     "\nCSV and graph dashboard are included.";
            message_box(ADV_WINDOW, text, EXPORTED_CAPTION, MessageIcon::information);
        }
        return folder;
    } catch (const std::exception& failure) {
        if (show_message) message_box(failure_owner(), failure.what(), EXPORT_FAILED_CAPTION, MessageIcon::error);
        return std::nullopt;
    }
}

void open_advanced_report_folder() {
    std::error_code missing;
    if (ADV_REPORT_FOLDER && fs::exists(*ADV_REPORT_FOLDER, missing)) {
        const std::wstring folder = to_wide(path_text(*ADV_REPORT_FOLDER));
        ShellExecuteW(nullptr, nullptr, folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    message_box(ADV_WINDOW, "Export a report package first.", "No report folder yet", MessageIcon::warning);
}

}  // namespace win_app
