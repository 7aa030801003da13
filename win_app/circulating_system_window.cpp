#include "win_app/circulating_system_window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/circulating_system_lab.h"
#include "app/names.h"
#include "reports/circulation_report.h"
#include "win_app/circulating_system_commands.h"
#include "win_app/control_ids.h"

namespace win_app {

namespace {

// The client width of a window of the main window's size.
constexpr int CLIENT_WIDTH = CIRCULATING_SYSTEM_WIDTH - 14;

struct Column {
    std::string_view heading;
    int x;
    int width;
    std::optional<core::Quantity> quantity{};  // of its heading and boxes, when they have a unit
};
// The string's columns (name, OD, ID, length) and the hole's (name, ID, bottom MD).
constexpr std::array<Column, 4> STRING_COLUMNS{{{"String section", 350, 185},
                                                {"OD (in)", 540, 70, core::Quantity::diameter},
                                                {"ID (in)", 615, 70, core::Quantity::diameter},
                                                {"Length (ft)", 690, 80, core::Quantity::length}}};
constexpr std::array<Column, 3> HOLE_COLUMNS{{{"Hole section", 350, 185},
                                              {"ID (in)", 540, 70, core::Quantity::diameter},
                                              {"Bottom MD (ft)", 615, 100, core::Quantity::length}}};
constexpr int ROW_PITCH = 30;
constexpr int STRING_TOP = 166;
constexpr int HOLE_TOP = 372;

// The reading boxes' speeds as their labels show them, in app::FANN_SPEEDS_RPM's order.
constexpr std::array<std::string_view, app::FANN_SPEEDS_RPM.size()> FANN_LABELS{"600", "300", "200", "100", "6", "3"};

constexpr std::array<std::string_view, 3> MODEL_LABELS{"Herschel\u2013Bulkley (API)", "Power law (API 1995)",
                                                       "Bingham plastic"};

// The rheology buttons, the reading boxes (the first ends the buttons' group) and their labels.
constexpr auto mud_controls() {
    std::array<ControlDescription, 2 + MODEL_LABELS.size() + 2 * FANN_LABELS.size()> rows{};
    std::size_t at = 0;
    rows[at++] = section("MUD", {20, 95, 310, 24});
    for (std::size_t i = 0; i < MODEL_LABELS.size(); ++i) {
        rows[at++] =
            radio(RHEOLOGY_BUTTON_IDS[i], MODEL_LABELS[i], {20, 124 + 26 * static_cast<int>(i), 300, 24}, i == 0);
    }
    rows[at++] = hint("Fann 35 readings (dial degrees) at rpm", {20, 206, 310, 20});
    for (std::size_t i = 0; i < FANN_LABELS.size(); ++i) {
        const int x = 20 + 52 * static_cast<int>(i);
        rows[at++] = label(FANN_LABELS[i], {x + 2, 228, 46, 18});
        rows[at++] = box(fann_box_id(i), {x, 248, 48, 26},
                         static_cast<int>(CirculatingSystemText::fann) + static_cast<int>(i), i == 0 ? WS_GROUP : 0);
    }
    return rows;
}

constexpr auto surface_and_depth_controls() {
    struct Field {
        std::string_view label;
        int id;
        CirculatingSystemText text;
        core::Quantity quantity;
    };
    constexpr std::array<Field, 4> FIELDS{
        {{"Surface length (ft)", SURFACE_LENGTH_ID, CirculatingSystemText::surface_length, core::Quantity::length},
         {"Surface ID (in)", SURFACE_ID_ID, CirculatingSystemText::surface_id, core::Quantity::diameter},
         {"TVD of the bit (ft)", TVD_ID, CirculatingSystemText::tvd, core::Quantity::length},
         {"Maximum ECD (ppg)", MAX_ECD_ID, CirculatingSystemText::max_ecd, core::Quantity::density}}};
    std::array<ControlDescription, 1 + 2 * FIELDS.size()> rows{};
    rows[0] = section("SURFACE AND DEPTH", {20, 292, 310, 24});
    for (std::size_t i = 0; i < FIELDS.size(); ++i) {
        const int top = 322 + 34 * static_cast<int>(i);
        rows[1 + 2 * i] = in_units(label(FIELDS[i].label, {20, top + 4, 175, 22}), FIELDS[i].quantity);
        rows[2 + 2 * i] =
            in_units(box(FIELDS[i].id, {200, top, 120, 26}, static_cast<int>(FIELDS[i].text)), FIELDS[i].quantity);
    }
    return rows;
}

// A table of rows of boxes under its column headings: box (row, column) shows text
// first_text + row * columns + column.
template <std::size_t Columns, std::size_t Rows>
constexpr auto table_controls(const std::array<Column, Columns>& columns, int top, int (*id)(std::size_t, std::size_t),
                              CirculatingSystemText first_text) {
    std::array<ControlDescription, Columns + Rows * Columns> rows{};
    std::size_t at = 0;
    for (const Column& column : columns) {
        rows[at] = label(column.heading, {column.x, top - 20, column.width, 18});
        rows[at++].quantity = column.quantity;
    }
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t c = 0; c < Columns; ++c) {
            rows[at] = box(id(row, c), {columns[c].x, top + ROW_PITCH * static_cast<int>(row), columns[c].width, 26},
                           static_cast<int>(first_text) + static_cast<int>(row * Columns + c));
            rows[at++].quantity = columns[c].quantity;
        }
    }
    return rows;
}

constexpr int string_id(std::size_t row, std::size_t column) { return string_box_id(row, column); }
constexpr int hole_id(std::size_t row, std::size_t column) { return hole_box_id(row, column); }

constexpr auto CONTROLS =
    join(mud_controls(), surface_and_depth_controls(),
         std::array{section("STRING AND HOLE", {350, 95, 420, 24}),
                    hint("Top down; blank rows are skipped. A blank TVD is the bit's MD.", {350, 121, 420, 20})},
         table_controls<4, circulation::MAX_STRING_SECTIONS>(STRING_COLUMNS, STRING_TOP, string_id,
                                                             CirculatingSystemText::string_rows),
         table_controls<3, circulation::MAX_HOLE_SECTIONS>(HOLE_COLUMNS, HOLE_TOP, hole_id,
                                                           CirculatingSystemText::hole_rows),
         std::array{button(CALCULATE_LOSSES_ID, "Calculate losses", {20, 470, 150, 36}),
                    button(USE_LOSSES_ID, "Use these losses", {180, 470, 150, 36}),
                    button(EXPORT_CIRCULATION_ID, "Export CSV", {20, 514, 110, 32}),
                    button(CLOSE_CIRCULATION_ID, "Close", {140, 514, 80, 32}),
                    hint("Losses are computed at the main form's flow and mud weight; the SPP uses its nozzles and "
                         "motor differential. \"Use these losses\" writes the surface, drillstring/BHA and annular "
                         "losses into the main form and recalculates.",
                         {20, 562, 310, 110}),
                    section("SPP AND ECD AGAINST FLOW", {790, 95, 420, 24}),
                    preview(CIRCULATION_PREVIEW_ID, "",
                            {790, 124, reports::CIRCULATION_PREVIEW_WIDTH, reports::CIRCULATION_PREVIEW_HEIGHT}),
                    section("LOSSES AT THE MAIN FORM'S FLOW", {350, 496, 860, 24}),
                    pane(CIRCULATION_RESULT_ID, ControlKind::table, CIRCULATION_READY_TEXT, {350, 524, 860, 302})});
static_assert(ids_within(CONTROLS, CIRCULATING_SYSTEM_FIRST_ID, CIRCULATING_SYSTEM_LAST_ID),
              "the circulating-system window's IDs are its own");

constexpr std::array<CommandDescription, 4> COMMANDS{{
    {CALCULATE_LOSSES_ID, CIRCULATING_SYSTEM_FAILED_CAPTION, [] { calculate_losses(); }},
    {USE_LOSSES_ID, CIRCULATING_SYSTEM_FAILED_CAPTION, use_these_losses},
    {EXPORT_CIRCULATION_ID, CIRCULATING_SYSTEM_FAILED_CAPTION,
     [] { show_circulation_files_exported(export_circulation_files()); }},
    {CLOSE_CIRCULATION_ID, {}, nullptr},
}};
static_assert(ids_within(COMMANDS, CIRCULATING_SYSTEM_FIRST_ID, CIRCULATING_SYSTEM_LAST_ID),
              "the circulating-system window's IDs are its own");

// A new window shows the project's system, or the example well; nothing is calculated.
void opened(OwnedWindow& window) {
    show_circulating_system(window, app::system_or_example(app().document.project().circulating_system));
}

// A change of set redraws the pane and the chart from the last calculation: the numbers stay.
// A system that another command gave the project (Load, Reset) replaces what the window shows,
// and what it calculated belonged to the system it showed before.
void project_changed(OwnedWindow& window, const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::units) && app().circulation_calculation) {
        show_circulation_in_units(window, *app().circulation_calculation);
    }
    if (!change.touches(app::ProjectPart::circulating_system) || change.made_by(&window)) return;
    app().circulation_calculation.reset();
    clear_preview(window);
    window.set_text(CIRCULATION_RESULT_ID, CIRCULATION_READY_TEXT);
    show_circulating_system(window, app::system_or_example(app().document.project().circulating_system));
}

// Room left between the main form's fields and this window.
constexpr int BESIDE_GAP = 8;

// Beside the main window rather than over it, at the main window's top: entirely to its right
// where the work area has room, else just right of the form's loss fields and maximum SPP, whose
// figures "Use these losses" changes, so that they stay in view, else as far right as the work
// area allows (a screen narrower than the two windows' sum of width cannot show both).
POINT beside_main_window(int width, int height) {
    const MainWindowState& main = app().main_window;
    RECT work{};
    RECT main_rect{};
    if (main.window == nullptr || SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) == FALSE ||
        GetWindowRect(main.window, &main_rect) == FALSE) {
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    }
    LONG fields_right = main_rect.left;
    for (const int id : {SURFACE_LOSS_ID, DRILLSTRING_LOSS_ID, MOTOR_LOSS_ID, ANNULAR_LOSS_ID, MAX_SPP_ID}) {
        RECT field{};
        const auto found = main.controls.find(id);
        if (found != main.controls.end() && GetWindowRect(found->second, &field) != FALSE) {
            fields_right = std::max(fields_right, field.right);
        }
    }
    const LONG rightmost = work.right - width;
    const LONG left =
        main_rect.right <= rightmost ? main_rect.right : std::min<LONG>(fields_right + BESIDE_GAP, rightmost);
    const LONG top = std::min<LONG>(main_rect.top, work.bottom - height);
    return {std::max(left, work.left), std::max(top, work.top)};
}

// "Save project" with the window open saves what its boxes show.
void commit(OwnedWindow& window) { store_boxes_system(window); }

// The project's system stays; the calculation goes with the window that showed it.
void closed() { app().circulation_calculation.reset(); }

}  // namespace

const WindowDescription CIRCULATING_SYSTEM_WINDOW{
    .class_name = CIRCULATING_SYSTEM_CLASS_NAME,
    .title = app::CIRCULATING_SYSTEM_TITLE,
    .closed_text = "The circulating-system window is not open.",
    .width = CIRCULATING_SYSTEM_WIDTH,
    .height = CIRCULATING_SYSTEM_HEIGHT,
    .header = {"CIRCULATING SYSTEM",
               "Well and mud \u00B7 losses from the rheology \u00B7 ECD and hole cleaning \u00B7 SPP and ECD "
               "against flow",
               760, CLIENT_WIDTH},
    .controls = CONTROLS,
    .commands = COMMANDS,
    .preview_id = CIRCULATION_PREVIEW_ID,
    .place = beside_main_window,
    .opened = opened,
    .project_changed = project_changed,
    .commit = commit,
    .closed = closed,
};

HWND create_circulating_system_window(bool show) {
    return show_or_create_owned_window(CIRCULATING_SYSTEM_WINDOW, show);
}

}  // namespace win_app
