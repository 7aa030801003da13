/*
 * Turns the trip-speeds window's boxes and the main form into a calculated trip, then shows it,
 * exports it or stores its settings in the project. Calculating and exporting share one reading
 * step; only calculating draws into the window and keeps its result in App::trip_shown, from which
 * the pane and charts are redrawn after a change of unit set. Both write to the project last, so a
 * failure on the way leaves it as it was. The writes name the window as their origin, by which
 * project_changed leaves its boxes and result alone.
 */
#include "win_app/trip_speeds_commands.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/circulating_system_lab.h"
#include "app/folders.h"
#include "reports/trip_report.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"
#include "win_app/owned_window.h"
#include "win_app/shell.h"
#include "win_app/trip_speeds_window.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

// The boxes read, as the project takes them; their sentences name the bounds in the window's set.
circulation::TripSettings boxes_settings() {
    // The unit set comes from the same window as the texts, so the figures are read in the units
    // they are shown in.
    return app::read_trip_boxes(trip_window_boxes(), open_owned_window(TRIP_SPEEDS_WINDOW).units);
}

// The chart preview drawn in the window's set into the folder and shown, then the pane;
// nothing changes when the preview does not load.
void show_calculation(OwnedWindow& window, const app::TripCalculation& calculation, const fs::path& folder) {
    // The text is formatted before a file is written or a control touched, so a failure here
    // leaves the window and the folder as they were.
    const std::string pane = app::trip_pane_text(calculation, window.units);
    const reports::ChartFiles files = app::write_trip_preview(folder, calculation, window.units);
    show_preview(window, files.preview, reports::TRIP_PREVIEW_WIDTH, reports::TRIP_PREVIEW_HEIGHT,
                 TRIP_PREVIEW_LOAD_FAILED);
    window.set_text(TRIP_RESULT_ID, pane);
}

// The main form and the boxes read, the trip and its schedule calculated on the project's well.
app::TripCalculation calculate_from_windows() {
    // The main form first, as the other windows read it before their own boxes.
    const app::FormInputs form = read_form();
    const circulation::TripSettings settings = boxes_settings();
    return app::calculate_trip(form, app::system_or_example(app().document.project().circulating_system), settings,
                               open_owned_window(TRIP_SPEEDS_WINDOW).units);
}

void give_settings_to_project(const circulation::TripSettings& settings, const void* origin) {
    app().document.set_circulating_system(
        app::with_trip_settings(app().document.project().circulating_system, settings), origin);
}

}  // namespace

// The position ties a text to its box: entry 1 is the clinging constant, as in BOX_LABELS and
// BOX_TOPS, so a new order here must be made there too. The pointers lead into the caller's boxes
// and hold only while that object lives.
std::array<std::string*, circulation::TRIP_SETTING_FIELDS.size()> trip_box_texts(app::TripBoxes& boxes) {
    return {&boxes.speed_ftmin,     &boxes.clinging_constant, &boxes.peak_factor,
            &boxes.stand_length_ft, &boxes.safety_margin_ppg, &boxes.schedule_step_ft};
}

app::TripBoxes trip_window_boxes() {
    const OwnedWindow& window = open_owned_window(TRIP_SPEEDS_WINDOW);
    app::TripBoxes boxes = read_box_texts<app::TripBoxes>(window, trip_box_texts);
    // With neither button checked, pipe_end keeps the value it came with; with only the second
    // checked, i = 1 gives PipeEnd::open.
    for (std::size_t i = 0; i < PIPE_ENDS.size(); ++i) {
        if (window.checked(PIPE_END_BUTTON_IDS[i])) boxes.pipe_end = PIPE_ENDS[i];
    }
    return boxes;
}

void show_trip_settings(OwnedWindow& window, const circulation::TripSettings& settings) {
    const app::TripBoxes boxes = app::trip_boxes(settings);
    // Both buttons are written, so an earlier choice does not stay: for an open end, i = 0 clears
    // PIPE_CLOSED_ID and i = 1 checks PIPE_OPEN_ID.
    for (std::size_t i = 0; i < PIPE_ENDS.size(); ++i)
        window.check(PIPE_END_BUTTON_IDS[i], PIPE_ENDS[i] == boxes.pipe_end);
    show_box_texts(window, boxes, trip_box_texts);
}

void store_boxes_settings(OwnedWindow& window) {
    circulation::TripSettings settings;
    // Only the reading is caught and given this window's caption; a failure while the project is
    // written passes on unchanged.
    try {
        settings = boxes_settings();
    } catch (const std::exception& failure) {
        throw CommandFailure(failure.what(), TRIP_SPEEDS_FAILED_CAPTION, MessageIcon::error, window.window);
    }
    give_settings_to_project(settings, &window);
}

void show_trip_in_units(OwnedWindow& window) {
    if (!app().trip_shown) return;
    show_calculation(window, app().trip_shown->calculation, app().trip_shown->preview_folder);
}

void calculate_trip_speeds(const std::optional<fs::path>& output_folder) {
    app::TripCalculation calculation = calculate_from_windows();
    OwnedWindow& window = open_owned_window(TRIP_SPEEDS_WINDOW);
    const fs::path folder = output_folder ? *output_folder : app::preview_folder(app::TRIP_PREVIEW_FOLDER_NAME);
    show_calculation(window, calculation, folder);
    // Nothing else changes before this point.
    const circulation::TripSettings settings = calculation.trip.settings;
    // The settings are copied out beforehand because the calculation must not be read after this
    // move. The folder is kept so that a redraw writes to the same place.
    app().trip_shown = ShownCalculation<app::TripCalculation>{std::move(calculation), folder};
    give_settings_to_project(settings, &window);
}

ExportedTripFiles export_trip_files(const std::optional<fs::path>& destination) {
    const app::TripCalculation calculation = calculate_from_windows();
    // The folder is made after the calculation has succeeded, so input that does not read leaves
    // no empty folder behind.
    const fs::path folder =
        destination ? fs::absolute(*destination)
                    : app::create_export_folder(calculation.form.project_name, app::ExportKind::trip_speeds);
    ExportedTripFiles exported{folder,
                               app::write_trip_files(folder, calculation, open_owned_window(TRIP_SPEEDS_WINDOW).units)};
    give_settings_to_project(calculation.trip.settings, find_owned_window(TRIP_SPEEDS_WINDOW));
    return exported;
}

void show_trip_files_exported(const ExportedTripFiles& exported) {
    show_files_saved(box_owner(TRIP_SPEEDS_WINDOW), TRIP_SPEEDS_EXPORTED_CAPTION,
                     "Trip-speed files saved to:", exported.folder,
                     {{"Schedule", exported.files.schedule_csv},
                      {"Profile", exported.files.profile_csv},
                      {"EMW chart", exported.files.emw_chart},
                      {"Speeds chart", exported.files.speeds_chart}});
}

}  // namespace win_app
