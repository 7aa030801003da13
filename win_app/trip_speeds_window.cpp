#include "win_app/trip_speeds_window.h"

#include <array>
#include <string>

#include "app/names.h"
#include "app/trip_run.h"
#include "reports/trip_report.h"
#include "win_app/control_ids.h"
#include "win_app/trip_speeds_commands.h"

namespace win_app {

namespace {

// The client width of a window of the main window's size.
constexpr int CLIENT_WIDTH = TRIP_SPEEDS_WIDTH - 14;

// The boxes' labels, in the order of circulation::TRIP_SETTING_FIELDS.
constexpr std::array<std::string_view, circulation::TRIP_SETTING_FIELDS.size()> BOX_LABELS{
    "Trip speed (ft/min)", "Clinging constant Kc", "Peak / average speed",
    "Stand length (ft)",   "Safety margin (ppg)",  "Schedule step (ft)"};
// Where each box's row stands: the speed above the pipe's end, the others below it.
constexpr std::array<int, circulation::TRIP_SETTING_FIELDS.size()> BOX_TOPS{124, 246, 280, 314, 348, 382};

// The settings column: the boxes with their labels and the pipe's end as two radio buttons
// after the speed; the clinging constant's box ends the buttons' group.
constexpr auto settings_controls() {
    std::array<ControlDescription, 2 + 2 * BOX_LABELS.size() + 3> rows{};
    std::size_t at = 0;
    rows[at++] = section("TRIP SETTINGS", {20, 95, 310, 24});
    for (std::size_t i = 0; i < BOX_LABELS.size(); ++i) {
        const int top = BOX_TOPS[i];
        ControlDescription caption = label(BOX_LABELS[i], {20, top + 4, 175, 22});
        ControlDescription typed = box(trip_box_id(i), {200, top, 120, 26}, static_cast<int>(i), i == 1 ? WS_GROUP : 0);
        caption.quantity = typed.quantity = circulation::TRIP_SETTING_FIELDS[i].quantity;
        rows[at++] = caption;
        rows[at++] = typed;
        if (i == 0) {
            rows[at++] = label("Pipe end", {20, 164, 175, 22});
            rows[at++] = radio(PIPE_CLOSED_ID, "Closed (float valve or plugged bit)", {20, 188, 310, 24}, true);
            rows[at++] = radio(PIPE_OPEN_ID, "Open", {20, 214, 310, 24}, false);
        }
    }
    rows[at++] = hint(
        "Clinging constant 0 to 1 (0.45); peak over average speed 1 to 3 (1.5); a schedule row every "
        "step from the bit up.",
        {20, 412, 310, 58});
    return rows;
}

constexpr auto CONTROLS = join(
    settings_controls(),
    std::array{button(CALCULATE_TRIP_ID, "Calculate", {20, 476, 150, 36}),
               button(EXPORT_TRIP_ID, "Export CSV", {20, 520, 110, 32}),
               button(CLOSE_TRIP_ID, "Close", {140, 520, 80, 32}),
               hint("The well, its path, its pressure window and its mud are the circulating system's (the example "
                    "well when the project has none); the mud weight is the main form's. Pump off: the pressure of "
                    "each annular section is the friction of the mud the moving pipe displaces, with the mud that "
                    "clings to it.",
                    {20, 568, 310, 150}),
               section("SURGE AND SWAB EMW \u00B7 FASTEST SAFE SPEEDS BY BIT DEPTH", {350, 95, 866, 24}),
               preview(TRIP_PREVIEW_ID, "", {350, 124, reports::TRIP_PREVIEW_WIDTH, reports::TRIP_PREVIEW_HEIGHT}),
               section("THE TRIP AT THE ENTERED SPEED AND THE SCHEDULE", {350, 466, 866, 24}),
               pane(TRIP_RESULT_ID, ControlKind::table, TRIP_READY_TEXT, {350, 494, 866, 332})});
static_assert(ids_within(CONTROLS, TRIP_SPEEDS_FIRST_ID, TRIP_SPEEDS_LAST_ID),
              "the trip-speeds window's IDs are its own");

constexpr std::array<CommandDescription, 3> COMMANDS{{
    {CALCULATE_TRIP_ID, TRIP_SPEEDS_FAILED_CAPTION, [] { calculate_trip_speeds(); }},
    {EXPORT_TRIP_ID, TRIP_SPEEDS_FAILED_CAPTION, [] { show_trip_files_exported(export_trip_files()); }},
    {CLOSE_TRIP_ID, {}, nullptr},
}};
static_assert(ids_within(COMMANDS, TRIP_SPEEDS_FIRST_ID, TRIP_SPEEDS_LAST_ID),
              "the trip-speeds window's IDs are its own");

// A new window shows the project's settings, or the defaults; nothing is calculated.
void opened(OwnedWindow& window) {
    show_trip_settings(window, app::project_trip_settings(app().document.project().circulating_system));
}

// Another well (Load, Reset, the circulating-system window) makes the calculation shown one of
// a well the project no longer has; settings another command gave the project replace the
// boxes.
// A change of unit set draws the pane and the charts again in it (the scaffold has shown the
// boxes in it).
void project_changed(OwnedWindow& window, const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::units)) show_trip_in_units(window);
    if (change.made_by(&window)) return;
    if (change.touches(app::ProjectPart::circulating_system)) {
        clear_preview(window);
        window.set_text(TRIP_RESULT_ID, TRIP_READY_TEXT);
        app().trip_shown.reset();
    }
    if (change.touches(app::ProjectPart::trip)) {
        show_trip_settings(window, app::project_trip_settings(app().document.project().circulating_system));
    }
}

// "Save project" with the window open saves the settings its boxes show.
void commit(OwnedWindow& window) { store_boxes_settings(window); }

void closed() { app().trip_shown.reset(); }

}  // namespace

const WindowDescription TRIP_SPEEDS_WINDOW{
    .class_name = TRIP_SPEEDS_CLASS_NAME,
    .title = app::TRIP_SPEEDS_TITLE,
    .closed_text = "The trip-speeds window is not open.",
    .width = TRIP_SPEEDS_WIDTH,
    .height = TRIP_SPEEDS_HEIGHT,
    .header = {"TRIP SPEEDS",
               "Surge and swab inside the pressure window \u00B7 the fastest safe trip at every bit depth", 760,
               CLIENT_WIDTH},
    .controls = CONTROLS,
    .commands = COMMANDS,
    .preview_id = TRIP_PREVIEW_ID,
    .opened = opened,
    .project_changed = project_changed,
    .commit = commit,
    .closed = closed,
};

HWND create_trip_speeds_window(bool show) { return show_or_create_owned_window(TRIP_SPEEDS_WINDOW, show); }

}  // namespace win_app
