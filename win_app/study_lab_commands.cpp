#include "win_app/study_lab_commands.h"

#include <stdexcept>
#include <utility>

#include "app/folders.h"
#include "core/paths.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"
#include "win_app/shell.h"
#include "win_app/owned_window.h"
#include "optimiser/optimiser.h"
#include "win_app/control_ids.h"
#include "win_app/study_lab_window.h"

namespace win_app {

namespace fs = std::filesystem;

std::array<std::string*, app::STUDY_BOX_TEXTS.size()> study_box_texts(app::StudyBoxes& boxes) {
    std::array<std::string*, app::STUDY_BOX_TEXTS.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = &(boxes.*app::STUDY_BOX_TEXTS[i]);
    return texts;
}

HWND study_lab_window_handle() {
    const OwnedWindow* const window = find_owned_window(STUDY_LAB_WINDOW);
    return window != nullptr ? window->window : nullptr;
}

HWND study_lab_box_owner() { return box_owner(STUDY_LAB_WINDOW); }

app::StudyBoxes study_boxes() {
    const OwnedWindow& window = open_owned_window(STUDY_LAB_WINDOW);
    app::StudyBoxes boxes;
    const auto texts = study_box_texts(boxes);
    for (const ControlDescription& control : window.description->controls) {
        if (control.text != NO_TEXT) *texts[static_cast<std::size_t>(control.text)] = window.text(control.id);
    }
    return boxes;
}

study::StudyLosses study_losses() {
    const OwnedWindow& window = open_owned_window(STUDY_LAB_WINDOW);
    study::StudyLosses losses;
    if (window.checked(STUDY_SCALED_LOSSES_ID)) {
        losses.source = study::LossesSource::scaled;
        losses.loss_exponent = optimiser::read_loss_exponent(window.text(STUDY_LOSS_EXPONENT_ID));
    } else if (window.checked(STUDY_MODEL_LOSSES_ID)) {
        losses.source = study::LossesSource::circulating_system;
        losses.circulating_system = app().document.project().circulating_system;
    }
    return losses;
}

void show_study_loss_choice(OwnedWindow& window, bool keep_choice) {
    const bool has_system = app().document.project().circulating_system.has_value();
    const bool model_checked = window.checked(STUDY_MODEL_LOSSES_ID);
    if (!keep_choice || (model_checked && !has_system)) {
        window.check(STUDY_ENTERED_LOSSES_ID, true);
        window.check(STUDY_SCALED_LOSSES_ID, false);
        window.check(STUDY_MODEL_LOSSES_ID, false);
    }
    EnableWindow(window.control(STUDY_MODEL_LOSSES_ID), has_system ? TRUE : FALSE);
}

namespace {

// The stored study's dashboard drawn in the window's set into the folder, with its preview and
// summary shown.
void show_study(OwnedWindow& window, app::StoredStudy& stored, const fs::path& folder) {
    const reports::ChartFiles charts = app::draw_study_dashboard(stored, folder, window.units);
    const std::string summary = app::study_summary_text(stored.cases, stored.losses_line(window.units), window.units);
    show_preview(window, charts.preview, STUDY_PREVIEW_WIDTH, STUDY_PREVIEW_HEIGHT, PREVIEW_LOAD_FAILED);
    window.set_text(STUDY_SUMMARY_ID, summary);
}

}  // namespace

void show_stored_study(OwnedWindow& window) {
    if (!app().stored_study || app().stored_study->dashboard_units == window.units) return;
    run_command(window.window, STUDY_FAILED_CAPTION,
                [&] { show_study(window, *app().stored_study, app::preview_folder(app::STUDY_PREVIEW_FOLDER_NAME)); });
}

void run_study(const std::optional<fs::path>& output_folder) {
    failing_as(STUDY_FAILED_CAPTION, [&] {
        const core::EngineeringInputs baseline = read_form().inputs;
        // The boxes are read in their screen order: the ranges, then the choice of losses.
        std::vector<study::SweepSpec> specs =
            app::read_study_boxes(study_boxes(), open_owned_window(STUDY_LAB_WINDOW).units);
        app::StoredStudy study =
            app::run_study(baseline, std::move(specs), study_losses(), app().document.project().circulating_system);

        // The stored study changes here, as a whole, and not before.
        app::StoredStudy& stored = app().stored_study.emplace(std::move(study));
        show_study(open_owned_window(STUDY_LAB_WINDOW), stored,
                   output_folder ? *output_folder : app::preview_folder(app::STUDY_PREVIEW_FOLDER_NAME));
    });
}

app::StudyPackage export_study_package(const std::optional<fs::path>& destination) {
    if (!app().stored_study) run_study();
    return failing_as(EXPORT_FAILED_CAPTION, [&] {
        const std::string project = read_form().project_name;
        const fs::path folder = destination ? fs::absolute(*destination)
                                            : app::create_export_folder(project, app::ExportKind::study_package);
        const OwnedWindow* const window = find_owned_window(STUDY_LAB_WINDOW);
        const core::UnitSet units = window != nullptr ? window->units : app().document.units();
        app::StudyPackage package = app::write_study_package(folder, project, *app().stored_study, units);
        app().report_folder = folder;
        return package;
    });
}

void show_study_package_exported(const app::StudyPackage& package) {
    show_files_saved(
        study_lab_window_handle(), EXPORTED_CAPTION, "Comprehensive report package saved to:", package.folder,
        {{"Word", package.files.word}, {"PDF", package.files.pdf}}, "CSV and graph dashboard are included.");
}

void open_study_report_folder() {
    const std::optional<fs::path>& folder = app().report_folder;
    std::error_code missing;
    if (!folder || !fs::exists(*folder, missing)) {
        throw CommandFailure("Export a report package first.", "No report folder yet", MessageIcon::warning);
    }
    const std::wstring wide_folder = to_wide(core::path_text(*folder));
    const HINSTANCE opened = ShellExecuteW(nullptr, nullptr, wide_folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW reports success with a value above 32.
    if (reinterpret_cast<INT_PTR>(opened) <= 32) {
        throw CommandFailure(
            "The file manager could not be started to open the report folder:\n" + core::path_text(*folder),
            FOLDER_NOT_OPENED_CAPTION, MessageIcon::warning);
    }
}

}  // namespace win_app
