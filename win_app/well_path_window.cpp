#include "win_app/well_path_window.h"

#include <array>

#include "app/circulating_system_lab.h"
#include "app/names.h"
#include "app/survey_text.h"
#include "reports/well_path_report.h"
#include "win_app/control_ids.h"
#include "win_app/well_path_commands.h"

namespace win_app {

namespace {

// The client width of a window of the main window's size.
constexpr int CLIENT_WIDTH = WELL_PATH_WIDTH - 14;

constexpr int BOXES_X = 20;
constexpr int BOXES_WIDTH = 270;
constexpr int PATH_X = 310;    // the vertical section and the stations
constexpr int WINDOW_X = 780;  // the pressure window and the profile
constexpr int CHART_TOP = 124;
constexpr int PANE_TOP = 480;
constexpr int PANE_HEIGHT = 346;

using RowsInSet = std::optional<std::string> (*)(core::UnitSet from, core::UnitSet to, std::string_view text);

// "TVD (ft) · EMW (ppg)" in a set: its two units.
std::optional<std::string> window_columns_in_set(core::UnitSet, core::UnitSet to, std::string_view columns) {
    return core::text_in_set(to, core::Quantity::density, core::text_in_set(to, core::Quantity::length, columns));
}

// A paste box under its heading and the hint that names its columns, both in the window's set.
constexpr std::array<ControlDescription, 3> paste_rows(std::string_view heading, ControlDescription columns, int top,
                                                       int height, int id, WellPathText text, RowsInSet rows_in_set) {
    columns.place = {BOXES_X, top + 24, BOXES_WIDTH, 20};
    return {section(heading, {BOXES_X, top, BOXES_WIDTH, 24}), columns,
            in_units(paste_box(id, {BOXES_X, top + 46, BOXES_WIDTH, height}, static_cast<int>(text)), rows_in_set)};
}

constexpr auto CONTROLS = join(
    paste_rows("SURVEY",
               in_units(hint("MD (ft) \u00B7 inclination (\u00B0) \u00B7 azimuth (\u00B0)", {}), core::Quantity::length),
               95, 240, SURVEY_BOX_ID, WellPathText::survey, app::survey_text_in_set),
    paste_rows("PORE PRESSURE", in_units(hint("TVD (ft) \u00B7 EMW (ppg)", {}), window_columns_in_set), 391, 90,
               PORE_PRESSURE_BOX_ID, WellPathText::pore, app::window_points_text_in_set),
    paste_rows("FRACTURE GRADIENT", in_units(hint("TVD (ft) \u00B7 EMW (ppg)", {}), window_columns_in_set), 537, 90,
               FRACTURE_GRADIENT_BOX_ID, WellPathText::fracture, app::window_points_text_in_set),
    std::array{
        button(CALCULATE_WELL_PATH_ID, "Calculate", {BOXES_X, 686, 150, 36}),
        button(EXPORT_WELL_PATH_ID, "Export CSV", {BOXES_X, 730, 110, 32}),
        button(CLOSE_WELL_PATH_ID, "Close", {BOXES_X + 120, 730, 80, 32}),
        hint("Figures separated by tabs, commas, semicolons or spaces; a header row is skipped.",
             {BOXES_X, 776, BOXES_WIDTH, 50}),
        section("VERTICAL SECTION AND PLAN VIEW", {PATH_X, 95, reports::WELL_PATH_PREVIEW_WIDTH, 24}),
        preview(WELL_PATH_PREVIEW_ID, "",
                {PATH_X, CHART_TOP, reports::WELL_PATH_PREVIEW_WIDTH, reports::WELL_PATH_PREVIEW_HEIGHT}),
        section("STATIONS", {PATH_X, 452, reports::WELL_PATH_PREVIEW_WIDTH, 24}),
        pane(STATIONS_PANE_ID, ControlKind::table, STATIONS_READY_TEXT,
             {PATH_X, PANE_TOP, reports::WELL_PATH_PREVIEW_WIDTH, PANE_HEIGHT}),
        section("PRESSURE WINDOW OVER DEPTH", {WINDOW_X, 95, reports::PRESSURE_WINDOW_PREVIEW_WIDTH, 24}),
        preview(PRESSURE_WINDOW_PREVIEW_ID, "",
                {WINDOW_X, CHART_TOP, reports::PRESSURE_WINDOW_PREVIEW_WIDTH, reports::PRESSURE_WINDOW_PREVIEW_HEIGHT}),
        section("PRESSURE PROFILE AT THE MAIN FORM'S FLOW",
                {WINDOW_X, 452, reports::PRESSURE_WINDOW_PREVIEW_WIDTH, 24}),
        pane(PROFILE_PANE_ID, ControlKind::table, PROFILE_READY_TEXT,
             {WINDOW_X, PANE_TOP, reports::PRESSURE_WINDOW_PREVIEW_WIDTH, PANE_HEIGHT})});
static_assert(ids_within(CONTROLS, WELL_PATH_FIRST_ID, WELL_PATH_LAST_ID), "the well-path window's IDs are its own");

constexpr std::array<CommandDescription, 3> COMMANDS{{
    {CALCULATE_WELL_PATH_ID, WELL_PATH_FAILED_CAPTION, [] { calculate_well_path(); }},
    {EXPORT_WELL_PATH_ID, WELL_PATH_FAILED_CAPTION, [] { show_well_path_files_exported(export_well_path_files()); }},
    {CLOSE_WELL_PATH_ID, {}, nullptr},
}};
static_assert(ids_within(COMMANDS, WELL_PATH_FIRST_ID, WELL_PATH_LAST_ID), "the well-path window's IDs are its own");

// A new window shows the project's survey and pressure window; nothing is calculated.
void opened(OwnedWindow& window) {
    show_well_path(window, app::system_or_example(app().document.project().circulating_system));
}

// A system that another command gave the project (Load, Reset, the circulating-system window)
// replaces what the boxes show, and what the panes and charts show belonged to the well before.
// A change of unit set draws the panes and charts again in it (the scaffold has shown the boxes
// in it).
void project_changed(OwnedWindow& window, const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::units)) show_well_path_in_units(window);
    if (!change.touches(app::ProjectPart::circulating_system) || change.made_by(&window)) return;
    clear_preview(window);
    window.set_text(STATIONS_PANE_ID, STATIONS_READY_TEXT);
    window.set_text(PROFILE_PANE_ID, PROFILE_READY_TEXT);
    app().well_path_shown.reset();
    show_well_path(window, app::system_or_example(app().document.project().circulating_system));
}

// "Save project" with the window open saves what its boxes show.
void commit(OwnedWindow& window) { store_boxes_well_path(window); }

void closed() { app().well_path_shown.reset(); }

}  // namespace

const WindowDescription WELL_PATH_WINDOW{
    .class_name = WELL_PATH_CLASS_NAME,
    .title = app::WELL_PATH_TITLE,
    .closed_text = "The well-path window is not open.",
    .width = WELL_PATH_WIDTH,
    .height = WELL_PATH_HEIGHT,
    .header = {"WELL PATH",
               "Directional survey \u00B7 pore pressure and fracture gradient \u00B7 the ECD against the window at "
               "every depth",
               760, CLIENT_WIDTH},
    .controls = CONTROLS,
    .commands = COMMANDS,
    .preview_id = WELL_PATH_PREVIEW_ID,
    .opened = opened,
    .project_changed = project_changed,
    .commit = commit,
    .closed = closed,
};

HWND create_well_path_window(bool show) { return show_or_create_owned_window(WELL_PATH_WINDOW, show); }

}  // namespace win_app
