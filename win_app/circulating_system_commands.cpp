#include "win_app/circulating_system_commands.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/folders.h"
#include "core/paths.h"
#include "reports/circulation_report.h"
#include "win_app/app.h"
#include "win_app/circulating_system_window.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"
#include "win_app/owned_window.h"
#include "win_app/shell.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

// The window's set, in which its sentences name ranges and its files are written.
core::UnitSet window_units() { return open_owned_window(CIRCULATING_SYSTEM_WINDOW).units; }

// The form and the boxes read, the model run over the chart's flows.
app::CirculationCalculation calculate_from_windows() {
    // The main form first, as the other windows read it before their own boxes.
    const app::FormInputs form = read_form();
    const core::UnitSet units = window_units();
    return app::calculate_circulation(
        form,
        app::read_circulating_system_boxes(circulating_system_window_boxes(),
                                           app().document.project().circulating_system, units),
        units);
}

// The pane and the chart preview of a calculation in the window's set; fails with the
// preview's sentence before the pane changes.
void show_circulation(OwnedWindow& window, const app::CirculationCalculation& calculation, const fs::path& folder) {
    const std::string pane = app::circulation_pane_text(calculation, window.units);
    const reports::ChartFiles files =
        reports::write_circulation_chart_and_preview(folder, app::circulation_chart_data(calculation, window.units));
    show_preview(window, files.preview, reports::CIRCULATION_PREVIEW_WIDTH, reports::CIRCULATION_PREVIEW_HEIGHT,
                 CIRCULATION_PREVIEW_LOAD_FAILED);
    window.set_text(CIRCULATION_RESULT_ID, pane);
}

}  // namespace

std::array<std::string*, static_cast<std::size_t>(CirculatingSystemText::count)> circulating_system_box_texts(
    app::CirculatingSystemBoxes& boxes) {
    std::array<std::string*, static_cast<std::size_t>(CirculatingSystemText::count)> texts{};
    std::size_t at = 0;
    for (std::string& reading : boxes.fann) texts[at++] = &reading;
    texts[at++] = &boxes.surface_length_ft;
    texts[at++] = &boxes.surface_id_in;
    texts[at++] = &boxes.tvd_ft;
    texts[at++] = &boxes.max_ecd_ppg;
    for (app::StringRowTexts& row : boxes.string) {
        for (std::string* text : {&row.name, &row.od_in, &row.id_in, &row.length_ft}) texts[at++] = text;
    }
    for (app::HoleRowTexts& row : boxes.hole) {
        for (std::string* text : {&row.name, &row.id_in, &row.bottom_md_ft}) texts[at++] = text;
    }
    return texts;
}

HWND circulating_system_box_owner() { return box_owner(CIRCULATING_SYSTEM_WINDOW); }

app::CirculatingSystemBoxes circulating_system_window_boxes() {
    const OwnedWindow& window = open_owned_window(CIRCULATING_SYSTEM_WINDOW);
    app::CirculatingSystemBoxes boxes =
        read_box_texts<app::CirculatingSystemBoxes>(window, circulating_system_box_texts);
    for (std::size_t i = 0; i < RHEOLOGY_MODELS.size(); ++i) {
        if (window.checked(RHEOLOGY_BUTTON_IDS[i])) boxes.model = RHEOLOGY_MODELS[i];
    }
    return boxes;
}

void show_circulating_system(OwnedWindow& window, const circulation::CirculatingSystem& system) {
    const app::CirculatingSystemBoxes boxes = app::circulating_system_boxes(system);
    for (std::size_t i = 0; i < RHEOLOGY_MODELS.size(); ++i) {
        window.check(RHEOLOGY_BUTTON_IDS[i], RHEOLOGY_MODELS[i] == boxes.model);
    }
    show_box_texts(window, boxes, circulating_system_box_texts);
}

void store_boxes_system(OwnedWindow& window) {
    circulation::CirculatingSystem system;
    try {
        system = app::read_circulating_system_boxes(circulating_system_window_boxes(),
                                                    app().document.project().circulating_system, window.units);
    } catch (const std::exception& failure) {
        throw CommandFailure(failure.what(), CIRCULATING_SYSTEM_FAILED_CAPTION, MessageIcon::error, window.window);
    }
    app().document.set_circulating_system(system, &window);
}

void calculate_losses(const std::optional<fs::path>& output_folder) {
    app::CirculationCalculation calculation = calculate_from_windows();
    OwnedWindow& window = open_owned_window(CIRCULATING_SYSTEM_WINDOW);
    show_circulation(window, calculation,
                     output_folder ? *output_folder : app::preview_folder(app::CIRCULATION_PREVIEW_FOLDER_NAME));
    // Nothing else changes before this point.
    app().document.set_circulating_system(calculation.system, &window);
    calculation.revision = app().document.revision();
    app().circulation_calculation = std::move(calculation);
}

void use_these_losses() {
    const std::optional<app::CirculationCalculation>& calculation = app().circulation_calculation;
    if (!calculation) {
        throw CommandFailure(std::string(NO_CIRCULATION_TEXT), NO_CIRCULATION_CAPTION, MessageIcon::warning);
    }
    // What the form shows now is the project that counts.
    static_cast<void>(form_texts_into_document());
    if (calculation->revision != app().document.revision()) {
        throw CommandFailure(std::string(app::STALE_CIRCULATION_TEXT), STALE_CIRCULATION_CAPTION, MessageIcon::warning);
    }
    // The losses now come from the circulating system at whatever flow the form has: the main
    // form takes the model's, and no loss texts are written.
    app().document.set_losses_source(app::LossesSource::circulating_system);
    // The calculation is of the project as it stands: the choice of losses is no change of it.
    app().circulation_calculation->revision = app().document.revision();
    calculate_and_display();
}

void show_circulation_in_units(OwnedWindow& window, const app::CirculationCalculation& calculation) {
    try {
        show_circulation(window, calculation, app::preview_folder(app::CIRCULATION_PREVIEW_FOLDER_NAME));
    } catch (const std::exception&) {
        // A change of set is no command with a box to fail in: the pane still follows, and the
        // preview is emptied rather than left in the old set; "Calculate losses" draws it again.
        clear_preview(window);
        window.set_text(CIRCULATION_RESULT_ID, app::circulation_pane_text(calculation, window.units));
    }
}

ExportedCirculationFiles export_circulation_files(const std::optional<fs::path>& destination) {
    const app::CirculationCalculation calculation = calculate_from_windows();
    const fs::path folder =
        destination ? fs::absolute(*destination)
                    : app::create_export_folder(calculation.form.project_name, app::ExportKind::circulating_system);
    ExportedCirculationFiles exported{folder, app::write_circulation_files(folder, calculation, window_units())};
    app().document.set_circulating_system(calculation.system, find_owned_window(CIRCULATING_SYSTEM_WINDOW));
    return exported;
}

void show_circulation_files_exported(const ExportedCirculationFiles& exported) {
    show_files_saved(circulating_system_box_owner(), CIRCULATING_SYSTEM_EXPORTED_CAPTION,
                     "Circulating-system files saved to:", exported.folder,
                     {{"CSV", exported.files.csv}, {"Chart", exported.files.chart}});
}

}  // namespace win_app
