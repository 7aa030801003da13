#include "win_app/optimiser_commands.h"

#include <stdexcept>
#include <utility>

#include "app/folders.h"
#include "app/optimiser_pane.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "reports/optimiser_report.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"
#include "win_app/shell.h"
#include "win_app/top_level_window.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NOT_OPEN = "The nozzle optimiser window is not open.";

// The optimiser window's state; the commands that use its controls only run while it exists.
OptimiserWindowState& current_optimiser_window() { return open_window_state(app().optimiser_window, NOT_OPEN); }

HWND control_of(const OptimiserWindowState& window, int control_id) {
    return win_app::control_of(window, control_id, NOT_OPEN);
}

const app::StoredOptimisation& stored_optimisation() {
    const std::optional<app::StoredOptimisation>& stored = app().stored_optimisation;
    if (!stored) throw CommandFailure(std::string(NO_OPTIMISATION_TEXT), NO_OPTIMISATION_CAPTION, MessageIcon::warning);
    return *stored;
}

}  // namespace

HWND optimiser_box_owner() {
    const std::optional<OptimiserWindowState>& window = app().optimiser_window;
    return window ? window->window : main_window_handle();
}

app::OptimiserBoxes optimiser_boxes() {
    const OptimiserWindowState& window = current_optimiser_window();
    app::OptimiserBoxes boxes;
    for (std::size_t i = 0; i < app::OPTIMISER_BOXES.size(); ++i) {
        boxes.*app::OPTIMISER_BOXES[i].text = window_text(control_of(window, optimiser_box_id(i)));
    }
    return boxes;
}

app::OptimiserLosses optimiser_losses() {
    const HWND model = control_of(current_optimiser_window(), OPTIMISER_MODEL_LOSSES_ID);
    return SendMessageW(model, BM_GETCHECK, 0, 0) == BST_CHECKED ? app::OptimiserLosses::model
                                                                 : app::OptimiserLosses::scaled;
}

void show_loss_choice(OptimiserWindowState& window, bool keep_choice) {
    const HWND model = control_of(window, OPTIMISER_MODEL_LOSSES_ID);
    const HWND scaled_losses = control_of(window, OPTIMISER_SCALED_LOSSES_ID);
    const bool has_system = app().circulating_system.has_value();
    if (!has_system || !keep_choice || IsWindowEnabled(model) == FALSE) {
        SendMessageW(model, BM_SETCHECK, has_system ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessageW(scaled_losses, BM_SETCHECK, has_system ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    EnableWindow(model, has_system ? TRUE : FALSE);
    EnableWindow(scaled_losses, has_system ? TRUE : FALSE);
}

void optimiser_circulating_system_changed() {
    std::optional<OptimiserWindowState>& window = app().optimiser_window;
    if (!window) return;
    show_loss_choice(*window, true);
    set_window_text(control_of(*window, OPTIMISER_MAX_ECD_ID),
                    app::default_optimiser_boxes(0, app().circulating_system).max_ecd_ppg);
}

void run_optimiser(optimiser::Objective objective, const std::optional<fs::path>& output_folder) {
    // A run that fails leaves no earlier answer for "Use best set" or "Export CSV" to apply.
    app().stored_optimisation.reset();
    // The main form first, as the study lab reads it before its own boxes.
    const core::EngineeringInputs base = read_form().inputs;
    optimiser::OptimiserResult result = optimiser::optimise(
        base, app::read_optimiser_settings(optimiser_boxes(), objective, optimiser_losses(), app().circulating_system));
    OptimiserWindowState& window = current_optimiser_window();
    const HWND preview_control = control_of(window, OPTIMISER_PREVIEW_ID);
    const HWND result_control = control_of(window, OPTIMISER_RESULT_ID);
    const reports::ChartFiles files = reports::write_optimiser_chart_and_preview(
        output_folder ? *output_folder : app::preview_folder(app::OPTIMISER_PREVIEW_FOLDER_NAME), result);
    const std::wstring preview_file = to_wide(core::path_text(files.preview));
    HANDLE image = LoadImageW(nullptr, preview_file.c_str(), IMAGE_BITMAP, scaled(reports::OPTIMISER_PREVIEW_WIDTH),
                              scaled(reports::OPTIMISER_PREVIEW_HEIGHT), LR_LOADFROMFILE);
    if (image == nullptr) throw std::runtime_error(std::string(OPTIMISER_PREVIEW_LOAD_FAILED));

    // Nothing else changes before this point. The new bitmap is shown before the old one goes.
    const app::StoredOptimisation& stored =
        app().stored_optimisation.emplace(app::StoredOptimisation{base, std::move(result)});
    SendMessageW(preview_control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    release_preview(window.preview);
    window.preview = static_cast<HBITMAP>(image);
    set_window_text(result_control, app::optimiser_summary_text(stored.result, stored.base));
}

void use_best_set() {
    show_form_texts(app::with_best_set(form_texts(), app::best_set_texts(stored_optimisation())));
    calculate_and_display();
}

ExportedOptimiserFiles export_optimiser_files(const std::optional<fs::path>& destination) {
    const app::StoredOptimisation& stored = stored_optimisation();
    const std::string project = read_form().project_name;
    const fs::path folder =
        destination ? fs::absolute(*destination) : app::create_export_folder(project, app::ExportKind::optimiser_files);
    return {folder, app::write_optimiser_files(folder, stored.result)};
}

void show_optimiser_files_exported(const ExportedOptimiserFiles& exported) {
    const std::string text = "Nozzle optimiser files saved to:\n" + core::path_text(exported.folder) +
                             "\n\nCSV: " + core::path_text(exported.files.csv.filename()) +
                             "\nChart: " + core::path_text(exported.files.chart.filename());
    message_box(optimiser_box_owner(), text, OPTIMISER_EXPORTED_CAPTION, MessageIcon::information);
}

}  // namespace win_app
