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
#include "win_app/optimiser_window.h"
#include "win_app/owned_window.h"
#include "win_app/shell.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

// The stored optimisation, when there is one and the project is the one it was computed from;
// else a warning that says which.
app::StoredOptimisation& current_optimisation() {
    std::optional<app::StoredOptimisation>& stored = app().stored_optimisation;
    if (!stored) throw CommandFailure(std::string(NO_OPTIMISATION_TEXT), NO_OPTIMISATION_CAPTION, MessageIcon::warning);
    // What the form shows now is the project that counts.
    static_cast<void>(form_texts_into_document());
    if (stored->revision != app().document.revision()) {
        throw CommandFailure(std::string(app::STALE_OPTIMISATION_TEXT), STALE_OPTIMISATION_CAPTION,
                             MessageIcon::warning);
    }
    return *stored;
}

}  // namespace

HWND optimiser_box_owner() { return box_owner(OPTIMISER_WINDOW); }

std::array<std::string*, app::OPTIMISER_BOXES.size()> optimiser_box_texts(app::OptimiserBoxes& boxes) {
    std::array<std::string*, app::OPTIMISER_BOXES.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = &(boxes.*app::OPTIMISER_BOXES[i].text);
    return texts;
}

app::OptimiserBoxes optimiser_boxes() {
    // As typed: the optimiser reads them in the window's set itself, so that its sentences name
    // the set's units and bounds and a range's steps are counted where they were typed.
    const OwnedWindow& window = open_owned_window(OPTIMISER_WINDOW);
    app::OptimiserBoxes boxes;
    const auto texts = optimiser_box_texts(boxes);
    for (const ControlDescription& control : window.description->controls) {
        if (control.text != NO_TEXT) *texts[static_cast<std::size_t>(control.text)] = window.text(control.id);
    }
    return boxes;
}

app::OptimiserLosses optimiser_losses() {
    return open_owned_window(OPTIMISER_WINDOW).checked(OPTIMISER_MODEL_LOSSES_ID) ? app::OptimiserLosses::model
                                                                                  : app::OptimiserLosses::scaled;
}

void show_loss_choice(OwnedWindow& window, bool keep_choice) {
    const HWND model = window.control(OPTIMISER_MODEL_LOSSES_ID);
    const HWND scaled_losses = window.control(OPTIMISER_SCALED_LOSSES_ID);
    const bool has_system = app().document.project().circulating_system.has_value();
    if (!has_system || !keep_choice || IsWindowEnabled(model) == FALSE) {
        window.check(OPTIMISER_MODEL_LOSSES_ID, has_system);
        window.check(OPTIMISER_SCALED_LOSSES_ID, !has_system);
    }
    EnableWindow(model, has_system ? TRUE : FALSE);
    EnableWindow(scaled_losses, has_system ? TRUE : FALSE);
}

void show_stored_optimisation(OwnedWindow& window) {
    std::optional<app::StoredOptimisation>& stored = app().stored_optimisation;
    if (stored && stored->revision == app().document.revision() && !stored->preview.empty()) {
        try {
            if (stored->preview_units != window.units) {
                stored->preview = reports::write_optimiser_chart_and_preview(stored->preview.parent_path(),
                                                                             stored->result, window.units)
                                      .preview;
                stored->preview_units = window.units;
            }
            show_preview(window, stored->preview, reports::OPTIMISER_PREVIEW_WIDTH, reports::OPTIMISER_PREVIEW_HEIGHT,
                         OPTIMISER_PREVIEW_LOAD_FAILED);
            window.set_text(OPTIMISER_RESULT_ID,
                            app::optimiser_summary_text(stored->result, stored->base, window.units));
            return;
        } catch (const std::exception&) {
            // A preview that has gone from TEMP shows as no result; the result itself stays.
        }
    }
    clear_preview(window);
    window.set_text(OPTIMISER_RESULT_ID, OPTIMISER_READY_TEXT);
}

namespace {

void run_and_show(optimiser::Objective objective, const std::optional<fs::path>& output_folder) {
    // The main form first, as the study lab reads it before its own boxes.
    const core::EngineeringInputs base = read_form().inputs;
    OwnedWindow& window = open_owned_window(OPTIMISER_WINDOW);
    const core::UnitSet units = window.units;
    optimiser::OptimiserResult result =
        optimiser::optimise(base,
                            app::read_optimiser_settings(optimiser_boxes(), objective, optimiser_losses(),
                                                         app().document.project().circulating_system, units),
                            units);
    const reports::ChartFiles files = reports::write_optimiser_chart_and_preview(
        output_folder ? *output_folder : app::preview_folder(app::OPTIMISER_PREVIEW_FOLDER_NAME), result, units);
    std::string pane = app::optimiser_summary_text(result, base, units);
    show_preview(window, files.preview, reports::OPTIMISER_PREVIEW_WIDTH, reports::OPTIMISER_PREVIEW_HEIGHT,
                 OPTIMISER_PREVIEW_LOAD_FAILED);
    // Nothing else changes before this point.
    app().stored_optimisation.emplace(
        app::StoredOptimisation{base, std::move(result), app().document.revision(), files.preview, units});
    window.set_text(OPTIMISER_RESULT_ID, pane);
}

}  // namespace

void run_optimiser(optimiser::Objective objective, const std::optional<fs::path>& output_folder) {
    // A run that fails leaves no earlier answer for "Use best set" or "Export CSV" to apply, and
    // shows none: the table and chart belonged to the run before.
    app().stored_optimisation.reset();
    try {
        run_and_show(objective, output_folder);
    } catch (...) {
        if (OwnedWindow* const window = find_owned_window(OPTIMISER_WINDOW)) show_stored_optimisation(*window);
        throw;
    }
}

void use_best_set() {
    app::StoredOptimisation& stored = current_optimisation();
    const app::FormTexts& now = app().document.project().form;
    app::FormTexts form = app::with_best_set(now, app::best_set_texts(stored));
    const bool model = stored.result.losses_from_model();
    if (model) {
        // With the model's losses the form takes them from the circulating system at its flow.
        form.surface_loss = now.surface_loss;
        form.drillstring_loss = now.drillstring_loss;
        form.annular_loss = now.annular_loss;
    }
    // What is written is the optimisation's own answer: its result stays the present one.
    const bool changes_form = form != now;
    const bool changes_source =
        model && app().document.project().losses_source != app::LossesSource::circulating_system;
    stored.revision = app().document.revision() + (changes_form ? 1 : 0) + (changes_source ? 1 : 0);
    app().document.set_form(form);
    if (model) app().document.set_losses_source(app::LossesSource::circulating_system);
    calculate_and_display();
}

ExportedOptimiserFiles export_optimiser_files(const std::optional<fs::path>& destination) {
    const app::StoredOptimisation& stored = current_optimisation();
    const std::string project = read_form().project_name;
    const fs::path folder =
        destination ? fs::absolute(*destination) : app::create_export_folder(project, app::ExportKind::optimiser_files);
    // The set the windows show, the optimiser's among them.
    return {folder, app::write_optimiser_files(folder, stored.result, app().document.units())};
}

void show_optimiser_files_exported(const ExportedOptimiserFiles& exported) {
    show_files_saved(optimiser_box_owner(), OPTIMISER_EXPORTED_CAPTION,
                     "Nozzle optimiser files saved to:", exported.folder,
                     {{"CSV", exported.files.csv}, {"Chart", exported.files.chart}});
}

}  // namespace win_app
