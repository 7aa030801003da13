/*
 * Works the well path and the pressure profile from the main form and the paste boxes, then shows
 * them, exports them or stores the pasted survey and pressure window in the project. The
 * calculation runs on the system the boxes make, before the project has it, and the project is
 * written only after the display or the export has succeeded. A shown result stays in
 * App::well_path_shown with its folder, so a change of unit set redraws it without reading the
 * boxes again. Writes carry the window as origin; without it project_changed would clear the
 * result just shown.
 */
#include "win_app/well_path_commands.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/circulating_system_lab.h"
#include "app/folders.h"
#include "reports/well_path_report.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/control_ids.h"
#include "win_app/form.h"
#include "win_app/owned_window.h"
#include "win_app/shell.h"
#include "win_app/well_path_window.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

// What the boxes give the project (none: nothing), and the calculation on the well they make.
struct WellPathRun {
    // Empty means that the calculation ran on the example well and that the project is left
    // unwritten, so the example does not become the project's own.
    std::optional<circulation::CirculatingSystem> given;
    app::WellPathCalculation calculation;
};

// The boxes read in the window's set: what they give the project.
std::optional<circulation::CirculatingSystem> boxes_system() {
    const app::WellPathBoxes boxes = well_path_window_boxes();
    // The project's present system goes in with the texts, since the boxes hold only its survey,
    // pore pressure and fracture gradient.
    return app::read_well_path_boxes(boxes, app().document.project().circulating_system,
                                     open_owned_window(WELL_PATH_WINDOW).units);
}

// The form and the boxes read, the path and the profile worked.
WellPathRun calculate_from_windows() {
    // The main form first, as the other windows read it before their own boxes.
    const app::FormInputs form = read_form();
    std::optional<circulation::CirculatingSystem> given = boxes_system();
    // Takes the system just read, not the project's, so a freshly pasted survey counts in this
    // calculation although the document does not have it yet.
    app::WellPathCalculation calculation =
        app::calculate_well_path(form, app::system_or_example(given), open_owned_window(WELL_PATH_WINDOW).units);
    // The system is moved only now, after the calculation above has used it.
    return {std::move(given), std::move(calculation)};
}

// Both charts drawn in the window's set into the folder and shown, then both panes; nothing
// changes when a chart does not load.
void show_calculation(OwnedWindow& window, const app::WellPathCalculation& calculation, const fs::path& folder) {
    // One copy of the set serves both panes and both charts, so they agree in their units.
    const core::UnitSet units = window.units;
    const std::string stations = app::stations_pane_text(calculation, units);
    const std::string profile = app::profile_pane_text(calculation, units);
    const reports::ChartFiles path_chart =
        reports::write_well_path_chart_and_preview(folder, app::well_path_chart_data(calculation), units);
    const reports::ChartFiles window_chart =
        reports::write_pressure_window_chart_and_preview(folder, app::pressure_window_chart_data(calculation), units);
    // Both previews go in one call after both files are written; loading them one by one could
    // leave a new path chart beside an old pressure window.
    show_previews(window,
                  {{WELL_PATH_PREVIEW_ID, path_chart.preview, reports::WELL_PATH_PREVIEW_WIDTH,
                    reports::WELL_PATH_PREVIEW_HEIGHT},
                   {PRESSURE_WINDOW_PREVIEW_ID, window_chart.preview, reports::PRESSURE_WINDOW_PREVIEW_WIDTH,
                    reports::PRESSURE_WINDOW_PREVIEW_HEIGHT}},
                  WELL_PATH_PREVIEW_LOAD_FAILED);
    window.set_text(STATIONS_PANE_ID, stations);
    window.set_text(PROFILE_PANE_ID, profile);
}

// With nothing given the document is not called at all, so a project without a system stays
// without one.
void give(const std::optional<circulation::CirculatingSystem>& given, const OwnedWindow* window) {
    if (given) app().document.set_circulating_system(*given, window);
}

}  // namespace

// The order follows WellPathText: pore is 1, so entry 1 points to boxes.pore, and count, being 3,
// sizes the array. A new box needs its enumerator before count and its pointer at the same
// position.
std::array<std::string*, static_cast<std::size_t>(WellPathText::count)> well_path_box_texts(app::WellPathBoxes& boxes) {
    return {&boxes.survey, &boxes.pore, &boxes.fracture};
}

HWND well_path_box_owner() { return box_owner(WELL_PATH_WINDOW); }

app::WellPathBoxes well_path_window_boxes() {
    return read_box_texts<app::WellPathBoxes>(open_owned_window(WELL_PATH_WINDOW), well_path_box_texts);
}

void show_well_path(OwnedWindow& window, const circulation::CirculatingSystem& system) {
    // Written in window.units, the set boxes_system reads them back in; the two must match or the
    // figures would change their meaning.
    show_box_texts(window, app::well_path_boxes(system, window.units), well_path_box_texts);
}

void show_well_path_in_units(OwnedWindow& window) {
    if (!app().well_path_shown) return;
    show_calculation(window, app().well_path_shown->calculation, app().well_path_shown->preview_folder);
}

void store_boxes_well_path(OwnedWindow& window) {
    std::optional<circulation::CirculatingSystem> given;
    try {
        // Fails before the project is touched; the exception's text is kept and only the caption,
        // icon and owner are added.
        given = boxes_system();
    } catch (const std::exception& failure) {
        throw CommandFailure(failure.what(), WELL_PATH_FAILED_CAPTION, MessageIcon::error, window.window);
    }
    give(given, &window);
}

void calculate_well_path(const std::optional<fs::path>& output_folder) {
    WellPathRun run = calculate_from_windows();
    OwnedWindow& window = open_owned_window(WELL_PATH_WINDOW);
    const fs::path folder = output_folder ? *output_folder : app::preview_folder(app::WELL_PATH_PREVIEW_FOLDER_NAME);
    show_calculation(window, run.calculation, folder);
    // Nothing else changes before this point.
    app().well_path_shown = ShownCalculation<app::WellPathCalculation>{std::move(run.calculation), folder};
    // Only run.calculation was moved from above, so run.given is still whole here.
    give(run.given, &window);
}

ExportedWellPathFiles export_well_path_files(const std::optional<fs::path>& destination) {
    const WellPathRun run = calculate_from_windows();
    // A given destination is made absolute, so the folder reported to the user does not depend on
    // the working directory.
    const fs::path folder =
        destination ? fs::absolute(*destination)
                    : app::create_export_folder(run.calculation.form.project_name, app::ExportKind::well_path);
    ExportedWellPathFiles exported{
        folder, app::write_well_path_files(folder, run.calculation, open_owned_window(WELL_PATH_WINDOW).units)};
    // Comes after the files are written, so a failed export does not change the project. The shown
    // result and the previews are not touched by an export.
    give(run.given, find_owned_window(WELL_PATH_WINDOW));
    return exported;
}

void show_well_path_files_exported(const ExportedWellPathFiles& exported) {
    show_files_saved(well_path_box_owner(), WELL_PATH_EXPORTED_CAPTION, "Well-path files saved to:", exported.folder,
                     {{"Survey", exported.files.survey_csv},
                      {"Pressure profile", exported.files.profile_csv},
                      {"Well path chart", exported.files.well_path_chart},
                      {"Pressure window chart", exported.files.pressure_window_chart}});
}

}  // namespace win_app
